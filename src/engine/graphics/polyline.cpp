/*
 * Turns a path of points into a triangle mesh with a width and colour that run from one end to the
 * other. The setters only store their input and call Changed(), which drops the mesh; the next
 * Draw() builds it again and later ones reuse it. BuildMesh() walks the path once, laying a quad
 * for each segment and a fan for each bend and round cap.
 */
#include "engine/graphics/polyline.h"

#include <cmath>
#include <numbers>

namespace tumbo {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kRadiansPerSlice = kPi / 8;

Vec2 Rotated(Vec2 v, float radians) { return v * std::cos(radians) + Vec2{-v.y, v.x} * std::sin(radians); }

// Fills the wedge that `spoke` sweeps around the centre: a round cap, or the outside of a bend.
void AddFan(std::vector<Corner>& mesh, Corner centre, Vec2 spoke, float radians) {
  // A half turn takes eight slices. An angle of zero takes none, so rim() never divides by zero.
  const int slices = static_cast<int>(std::ceil(std::abs(radians) / kRadiansPerSlice));
  const auto rim = [&](int i) {
    return Corner{centre.position + Rotated(spoke, radians * i / slices), {centre.uv.x, 1}, centre.color};
  };
  for (int i = 0; i < slices; ++i) mesh.insert(mesh.end(), {centre, rim(i), rim(i + 1)});
}

}  // namespace

void Polyline::SetStyle(Style style) {
  look = std::move(style);
  // This changes the texture itself, and a later style does not switch it back.
  if (look.texture && look.tiled) look.texture->repeats = true;
  Changed();
}

void Polyline::SetPoints(std::vector<Vec2> points) {
  path = std::move(points);
  Changed();
}

void Polyline::AddPoint(Vec2 point) {
  path.push_back(point);
  Changed();
}

// An empty mesh is the sign that it must be rebuilt, so whatever alters the path or the style has
// to end here.
void Polyline::Changed() {
  mesh.clear();
  ++changes;
}

void Polyline::Draw(DrawList& list, const Rect&) const {
  if (path.empty()) return;
  if (mesh.empty()) BuildMesh();
  list.Triangles(look.texture, mesh);
}

void Polyline::BuildMesh() const {
  float length = 0;
  for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);

  struct Station {
    Corner centre;
    float radius;
    Corner Side(Vec2 normal, float side) const {
      return {centre.position + normal * (radius * side), {centre.uv.x, 0.5f + side / 2}, centre.color};
    }
  };
  const auto station = [&](Vec2 point, float along) {
    const float t = length > 0 ? along / length : 0;
    const float u = look.tiled && look.startWidth > 0 ? along / look.startWidth : t;
    return Station{{point, {u, 0.5f}, Mix(look.startColor, look.endColor, t)},
                   glm::mix(look.startWidth, look.endWidth, t) / 2};
  };

  Station from = station(path[0], 0);
  std::optional<Vec2> lastNormal;
  float along = 0;
  for (const Vec2& point : path) {
    const Vec2 step = point - from.centre.position;
    // Repeated points have no direction to normalise. `from` stays put, so tiny steps add up until
    // they count; the first point is skipped here too.
    if (glm::length(step) < 1e-6f) continue;
    const Vec2 normal = glm::normalize(Vec2{-step.y, step.x});
    if (lastNormal) {
      // The signed angle between the two normals, positive for a turn to the left. Right then up
      // gives a quarter turn.
      const float bend = std::atan2(lastNormal->x * normal.y - lastNormal->y * normal.x, glm::dot(*lastNormal, normal));
      // Normals point left of the line, so a left turn has its gap on the right, and the spoke is
      // negated to fill that side.
      AddFan(mesh, from.centre, *lastNormal * (bend > 0 ? -from.radius : from.radius), bend);
    } else if (look.roundCaps) {
      // Half a turn onward from the left normal sweeps behind the start; the closing cap begins at
      // the right side and so sweeps ahead of the end.
      AddFan(mesh, from.centre, normal * from.radius, kPi);
    }
    const Station to = station(point, along += glm::length(step));
    mesh.insert(mesh.end(), {from.Side(normal, 1), from.Side(normal, -1), to.Side(normal, -1), from.Side(normal, 1),
                             to.Side(normal, -1), to.Side(normal, 1)});
    from = to;
    lastNormal = normal;
  }
  // A line that never left its first point is a dot.
  if (look.roundCaps)
    AddFan(mesh, from.centre, -lastNormal.value_or(Vec2{0, 1}) * from.radius, lastNormal ? kPi : 2 * kPi);
}

}  // namespace tumbo
