/*
 * Turns shapes into one flat run of screen-space vertices, cut up into batches that the GPU can
 * draw with a few textures bound. Boxes become quads and quads become triangles; each corner goes
 * through `transform`, is cut by the active clips and is then emitted with its tint. Batches index
 * into the vertices by position, so the two grow and are cleared together. A frame begins with
 * Clear, and each PushClip needs its PopClip.
 */
#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tumbo {
namespace {

uint8_t Byte(float channel) { return static_cast<uint8_t>((channel > 0 ? std::min(channel, 1.f) : 0) * 255 + 0.5f); }

}  // namespace

// Has to run before the corners are emitted, since a new batch starts at the present end of
// `points`. A texture already bound is looked for first, so only a fifth different one splits a
// full batch.
int DrawList::Bind(const TextureRef& texture) {
  const auto startBatch = [&] { runs.push_back({pass, maskDepth, {}, static_cast<int>(points.size()), 0}); };
  if (runs.empty() || runs.back().pass != pass || runs.back().maskDepth != maskDepth) startBatch();
  if (!texture) return -1;
  const auto& bound = runs.back().textures;
  const auto slot = std::ranges::find(bound, texture, &Binding::texture);
  if (slot != bound.end()) return static_cast<int>(slot - bound.begin());
  if (bound.size() == kTexturesPerBatch) startBatch();
  runs.back().textures.push_back({texture, texture->version()});
  return static_cast<int>(runs.back().textures.size()) - 1;
}

void DrawList::Emit(const Corner& onScreen, float slot, Blend blend) {
  const Color c = onScreen.color * tint;
  // Zero coverage under premultiplied blending leaves what lies beneath at full strength, so the
  // colour is added to it.
  const float coverage = blend == Blend::Additive ? 0 : c.a;
  const std::array color{Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(coverage)};
  points.push_back({onScreen.position.x, onScreen.position.y, onScreen.uv.x, 1 - onScreen.uv.y, slot, color});
}

void DrawList::Triangles(const TextureRef& texture, std::span<const Corner> corners, Blend blend) {
  const auto slot = static_cast<float>(Bind(texture));
  const auto placed = [&](const Corner& corner) {
    return Corner{transform * corner.position, corner.uv, corner.color};
  };
  if (edges.empty()) {
    for (const Corner& corner : corners) Emit(placed(corner), slot, blend);
  } else {
    for (size_t first = 0; first + 2 < corners.size(); first += 3) {
      polygon = {placed(corners[first]), placed(corners[first + 1]), placed(corners[first + 2])};
      Cut();
      // Cutting by straight edges keeps the polygon convex, so a fan from its first corner fills
      // it: 5 corners give 3 triangles. One cut away entirely emits nothing.
      for (size_t i = 2; i < polygon.size(); ++i) {
        for (const size_t corner : {size_t{0}, i - 1, i}) Emit(polygon[corner], slot, blend);
      }
    }
  }
  runs.back().count = static_cast<int>(points.size()) - runs.back().first;
}

void DrawList::Cut() {
  for (const Edge& edge : edges) {
    if (std::ranges::all_of(polygon, [&](const Corner& corner) { return edge.Depth(corner.position) >= 0; })) continue;
    kept.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
      const Corner &a = polygon[i], &b = polygon[(i + 1) % polygon.size()];
      const float depthA = edge.Depth(a.position), depthB = edge.Depth(b.position);
      if (depthA >= 0) kept.push_back(a);
      if ((depthA >= 0) == (depthB >= 0)) continue;
      // The depths lie on opposite sides here, so the divisor is never zero. Depths of 3 and -1
      // put the new corner 0.75 of the way from a to b.
      const float t = depthA / (depthA - depthB);
      kept.push_back({glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), Mix(a.color, b.color, t)});
    }
    polygon.swap(kept);
  }
}

void DrawList::PushClip(Rect box, float cornerRadius) {
  constexpr int kEdgesPerCorner = 5;
  clipStarts.push_back(edges.size());
  const auto toLocal = transform.Inverse();
  // A transform squashed flat has no inside. This edge has a depth of -1 everywhere and so cuts
  // away everything, while PopClip still finds its start.
  if (!toLocal) return edges.push_back({{}, 1});

  const float radius = std::min(cornerRadius, std::min(box.size.x, box.size.y) / 2);
  const int count = radius > 0 ? 4 * kEdgesPerCorner : 4;
  for (int i = 0; i < count; ++i) {
    const float angle = glm::radians(360.f * i / count);
    const Vec2 out{std::cos(angle), std::sin(angle)};
    // How far the box extends in this direction: half sizes of 50 and 20 with a radius of 10 give
    // 50 sideways and 20 upwards.
    const float reach = glm::dot(glm::abs(out), box.size / 2.f - radius) + radius;
    // The edge is carried into screen space, because corners are cut after they have been
    // transformed.
    const Vec2 inward{-glm::dot(out, toLocal->x), -glm::dot(out, toLocal->y)};
    edges.push_back({inward, glm::dot(out, toLocal->origin - box.center()) - reach});
  }
}

void DrawList::PopClip() {
  edges.resize(clipStarts.back());
  clipStarts.pop_back();
}

bool DrawList::CoversScreen(const TextureRef& texture, const std::array<Corner, 4>& c, Blend blend) const {
  if (texture || blend != Blend::Normal || pass != Pass::Paint || maskDepth != 0 || !edges.empty()) return false;
  if (tint.a < 1 || std::ranges::any_of(c, [](const Corner& corner) { return corner.color.a < 1; })) return false;
  std::array<Vec2, 4> at;
  for (size_t i = 0; i < 4; ++i) at[i] = transform * c[i].position;
  Vec2 low = at[0], high = at[0];
  float twiceArea = 0;
  for (size_t i = 0; i < 4; ++i) {
    low = glm::min(low, at[i]);
    high = glm::max(high, at[i]);
    const Vec2 a = at[i], b = at[(i + 1) % 4];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // A quad as large as its bounds is the whole of that rectangle, turned by no more than right angles.
  const Vec2 bounds = high - low;
  constexpr float kSlack = 1.f / 64;
  // A square turned by 45 degrees fills only half its bounds and fails here. The slack forgives
  // rounding in the corners.
  return low.x <= 0 && low.y <= 0 && high.x >= extent.x && high.y >= extent.y &&
         std::abs(twiceArea) / 2 >= bounds.x * bounds.y - kSlack * (bounds.x + bounds.y);
}

void DrawList::Quad(const TextureRef& texture, const std::array<Corner, 4>& c, Blend blend) {
  // What an opaque sheet over the whole screen hides is left out: nothing of it shows, and its pictures can go.
  if (CoversScreen(texture, c, blend)) {
    // Noted before the batches are cleared, so that covered() can still name these pictures.
    for (const Batch& batch : runs) {
      for (const Binding& binding : batch.textures) {
        if (std::ranges::find(hidden, binding.texture, &Binding::texture) == hidden.end()) hidden.push_back(binding);
      }
    }
    points.clear();
    runs.clear();
  }
  Triangles(texture, std::array{c[0], c[1], c[2], c[0], c[2], c[3]}, blend);
}

void DrawList::Box(const TextureRef& texture, Rect box, Rect area, Color color) {
  const Vec2 pixels = texture ? texture->size() : Vec2{1, 1};
  const auto corner = [&](Vec2 at) { return Corner{box.At(at), area.At(at) / pixels, color}; };
  Quad(texture, {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

// Flipped to match the emitted corners: the bottom 25 rows of a picture 100 high start at a v of
// 0.75.
void DrawList::ShowsOnly(const TextureRef& texture, Rect area) {
  if (!texture) return;
  const Vec2 pixels = texture->size();
  // The corners' v runs from the top.
  shownParts.push_back({texture, {{area.min.x / pixels.x, 1 - area.max().y / pixels.y}, area.size / pixels}});
}

void DrawList::Clear(Vec2 size, Color background) {
  extent = size;
  clearColor = background;
  points.clear();
  runs.clear();
  hidden.clear();
  shownParts.clear();
  edges.clear();
  clipStarts.clear();
  maskDepth = 0;
}

bool DrawList::SamePicture(const DrawList& other) const {
  // Equal batches imply equally many vertices, since the last batch ends where `points` does, so
  // the comparison stays inside both arrays. Batches also compare texture versions, so changed
  // pixels count as another picture.
  return extent == other.extent && clearColor == other.clearColor && runs == other.runs &&
         (points.empty() || std::memcmp(points.data(), other.points.data(), points.size() * sizeof(Vertex)) == 0);
}

}  // namespace tumbo
