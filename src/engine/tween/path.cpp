/*
 * Moves a node along a smooth curve at a pace set by distance. When the delay is over, Begin
 * samples the curve into a table of places and their distances from the start. Show looks places
 * up in that table, so uneven gaps between the points do not change the speed.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/motion.h"

namespace tumbo::tween {
namespace {

constexpr int kStepsPerSpan = 16;

// Runs from `b` to `c`; their neighbours `a` and `d` set the tangents.
Vec2 CatmullRom(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
  return b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a)));
}

class Journey final : public Motion {
 public:
  Journey(Handle<Node> node, std::vector<Vec2> points, float seconds, PathStyle style)
      : Motion(node, seconds), node(node), points(std::move(points)), style(style) {}

 private:
  struct Milestone {
    float distance;
    Vec2 place;
  };

  void Begin() override {
    const Vec2 here = style.world ? node->worldPosition() : node->localPosition();
    if (relative) {
      for (Vec2& point : points) point += here;
    }
    // The node's own place comes first unless the path already starts there, so there is at least
    // one point from here on.
    if (points.empty() || points.front() != here) points.insert(points.begin(), here);

    const int last = static_cast<int>(points.size()) - 1;
    // Past the ends the outermost point repeats, which gives the first and last span their missing
    // neighbour.
    const auto point = [&](int index) { return points[std::clamp(index, 0, last)]; };
    road = {{0, here}};
    for (int i = 1; i <= last * kStepsPerSpan; ++i) {
      // With three points `last` is 2 and there are 32 steps; step 20 is span 1 at t 0.25. The
      // final step has t 0 in span `last`, which is exactly the last point.
      const int span = i / kStepsPerSpan;
      const float t = static_cast<float>(i % kStepsPerSpan) / kStepsPerSpan;
      const Vec2 place = CatmullRom(point(span - 1), point(span), point(span + 1), point(span + 2), t);
      road.push_back({road.back().distance + glm::distance(road.back().place, place), place});
    }
  }

  Vec2 At(float share) const {
    const float distance = std::max(share, 0.f) * road.back().distance;
    // Strictly further on, so the division below does not meet zero even where points coincide.
    // Among 0, 3 and 7, distance 4 lies a quarter of the way from 3 to 7.
    const auto next = std::ranges::upper_bound(road, distance, {}, &Milestone::distance);
    if (next == road.end()) return road.back().place;
    const Milestone& passed = next[-1];
    return glm::mix(passed.place, next->place, (distance - passed.distance) / (next->distance - passed.distance));
  }

  void Show(double time) override {
    const float share = Eased(ease, Progress(time));
    const Vec2 place = At(share);
    style.world ? node->SetWorldPosition(place) : node->SetLocalPosition(place);
    if (style.lookAhead <= 0) return;
    const Vec2 heading = At(share + style.lookAhead) - place;
    if (heading != Vec2()) node->rotation.z = glm::degrees(std::atan2(heading.y, heading.x));
  }

  Handle<Node> node;
  std::vector<Vec2> points;
  PathStyle style;
  std::vector<Milestone> road;
};

}  // namespace

Tween Path(Handle<Node> node, std::vector<Vec2> points, float seconds, PathStyle style) {
  return StartMotion<Journey>(node, std::move(points), seconds, style);
}

}  // namespace tumbo::tween
