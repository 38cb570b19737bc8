/*
 * Smooths strokes and supplies the easing step that cameras, drips and part colours share.
 * SmoothStroke lays a cubic curve between each two points, Flatten splits it into straight pieces,
 * and WithoutStraightCorners drops the corners that don't show.
 */
#include "games/paint/engine/smoothing.h"

#include <array>

#include "engine/scene/clock.h"

namespace tumbo::Vandrel::Crayvane::Logic {
namespace {

constexpr float kTangentScale = 0.3f;
// World units; less than a pixel.
constexpr float kTolerance = 0.006f;
// At most 2^5 = 32 pieces for each curve.
constexpr int kDeepestSplit = 5;

using Cubic = std::array<Vec2, 4>;

// A zero vector stays zero, as normalizing it would divide by zero; points that coincide thus do
// no harm.
Vec2 Direction(Vec2 v) { return v == Vec2() ? v : glm::normalize(v); }

float DistanceToSegment(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 direction = Direction(to - from);
  return glm::distance(point,
                       from + direction * glm::clamp(glm::dot(point - from, direction), 0.f, glm::distance(from, to)));
}

void Flatten(const Cubic& curve, int depth, std::vector<Vec2>& line) {
  const auto& [a, b, c, d] = curve;
  if (depth == kDeepestSplit || std::max(DistanceToSegment(b, a, d), DistanceToSegment(c, a, d)) < kTolerance) {
    // Only the end is added, so the caller has to supply the start.
    return line.push_back(d);
  }
  // Halves the curve: with x at 0, 1, 3 and 4, left is 1.25, right 2.75 and middle 2.
  const Vec2 left = (a + 2.f * b + c) / 4.f, right = (b + 2.f * c + d) / 4.f, middle = (left + right) / 2.f;
  Flatten({a, (a + b) / 2.f, left, middle}, depth + 1, line);
  Flatten({middle, right, (c + d) / 2.f, d}, depth + 1, line);
}

// Every corner is drawn again in every frame, and most of a scribble is straight.
std::vector<Vec2> WithoutStraightCorners(const std::vector<Vec2>& line) {
  std::vector<Vec2> corners{line.front()};
  size_t kept = 0;
  for (size_t end = 2; end < line.size(); ++end) {
    for (size_t between = kept + 1; between < end; ++between) {
      // If a skipped corner lies off the new chord, the one before its end is kept: (0,0), (1,0),
      // (2,0), (2,1) loses only (1,0).
      if (DistanceToSegment(line[between], line[kept], line[end]) >= kTolerance)
        corners.push_back(line[kept = end - 1]);
      if (kept == end - 1) break;
    }
  }
  corners.push_back(line.back());
  return corners;
}

}  // namespace

std::vector<Vec2> SmoothStroke(std::span<const Vec2> points) {
  if (points.size() < 2) return {};
  const auto tangent = [&](size_t i) {
    // Runs from the point before to the point after, so both curves that meet at a point share its
    // direction and leave no kink.
    return Direction(points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1]);
  };
  std::vector<Vec2> line{points.front()};
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vec2 from = points[i], to = points[i + 1];
    const float reach = kTangentScale * glm::distance(from, to);
    Flatten({from, from + tangent(i) * reach, to - tangent(i + 1) * reach, to}, 0, line);
  }
  return WithoutStraightCorners(line);
}

// Capped at 1, so a slow frame lands on the goal instead of overshooting: 10 times 0.25 s gives 1,
// not 2.5.
float FollowShare(float speed) { return glm::clamp(speed * DeltaTime(), 0.f, 1.f); }

}  // namespace tumbo::Vandrel::Crayvane::Logic
