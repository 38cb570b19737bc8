/*
 * Swings a node's position, scale or rotation around its resting value and brings it back. The
 * entry points turn strength, length and vibrato into a list of fading offsets, and Wobble walks
 * through that list as time passes, adding the current offset to rest. Wobbles on the same value
 * share one resting place, which lasts as long as one of them holds it.
 */
#include <cmath>
#include <map>

#include "engine/scene/random.h"
#include "engine/tween/motion.h"

namespace tumbo::tween {
namespace {

// Where each wobbling value belongs. Toddlers tap twice, and the second punch must not take a mid-swing place for home.
struct RestingPlaces {
  std::map<const void*, std::weak_ptr<Vec3>> byValue;

  std::shared_ptr<Vec3> Of(const void* value, Vec3 now) {
    // Places that no wobble holds any more go first, so a value that has settled or been moved
    // since is measured afresh.
    std::erase_if(byValue, [](const auto& entry) { return entry.second.expired(); });
    auto rest = byValue[value].lock();
    if (!rest) byValue[value] = rest = std::make_shared<Vec3>(now);
    return rest;
  }
};

Vec3 Widened(Vec2 value) { return {value, 0}; }
Vec3 Widened(Vec3 value) { return value; }

// Swings a value through a list of offsets and back to rest.
template <class T>
class Wobble final : public Motion {
 public:
  Wobble(Handle<Node> node, T Node::* field, float seconds, std::vector<T> swings)
      : Motion(node, seconds), node(node), field(field), stops(std::move(swings)) {
    // A zero offset at both ends makes the motion start and finish at rest.
    stops.insert(stops.begin(), T());
    stops.emplace_back();
  }

 private:
  void Show(double time) override {
    T& value = (*node).*field;
    if (!rest) rest = Get<RestingPlaces>().Of(&value, Widened(value));
    const float along = Progress(time) * static_cast<float>(stops.size() - 1);
    // At full progress `along` is the last index, so the swing stays one short of it to keep
    // `swing + 1` in range. With 5 stops and progress 0.625, `along` is 2.5: halfway from stop 2
    // to stop 3, eased within that swing alone.
    const size_t swing = std::min(static_cast<size_t>(along), stops.size() - 2);
    value = T(*rest) + glm::mix(stops[swing], stops[swing + 1], Eased(ease, along - static_cast<float>(swing)));
    if (time < 0 || time >= duration) rest.reset();
  }

  void Kill() override {
    Motion::Kill();
    rest.reset();
  }

  Handle<Node> node;
  T Node::* field;
  std::vector<T> stops;
  std::shared_ptr<Vec3> rest;
};

// The swings before the one that ends at rest, each weaker than the last.
template <class Direction>
auto DyingSwings(float seconds, int vibrato, Direction direction) {
  // At least 2, so that one swing is left. Vibrato 10 over 0.5 seconds gives a count of 5 and four
  // offsets, weighted 1, 0.8, 0.6 and 0.4.
  const int count = std::max(static_cast<int>(static_cast<float>(vibrato) * seconds), 2);
  std::vector<decltype(direction(0))> swings;
  for (int i = 0; i < count - 1; ++i) swings.push_back(direction(i) * (1 - static_cast<float>(i) / count));
  return swings;
}

template <class T>
Tween Punch(const Handle<Node>& node, T Node::* field, T amount, float seconds, int vibrato, float elasticity) {
  // Odd swings go the other way, scaled by elasticity: 10 with elasticity 0.5 and a count of 5
  // gives 10, -4, 6, -2.
  const auto direction = [&](int swing) { return swing % 2 == 0 ? amount : -amount * elasticity; };
  return StartMotion<Wobble<T>>(node, field, seconds, DyingSwings(seconds, vibrato, direction));
}

}  // namespace

Tween PunchPosition(Handle<Node> node, Vec2 amount, float seconds, int vibrato, float elasticity) {
  return Punch(node, &Node::position, amount, seconds, vibrato, elasticity);
}

Tween PunchScale(Handle<Node> node, Vec2 amount, float seconds, int vibrato, float elasticity) {
  return Punch(node, &Node::scale, amount, seconds, vibrato, elasticity);
}

Tween PunchRotation(Handle<Node> node, Vec3 amount, float seconds, int vibrato, float elasticity) {
  return Punch(node, &Node::rotation, amount, seconds, vibrato, elasticity);
}

Tween Shake(Handle<Node> node, float strength, float seconds, ShakeStyle style) {
  float degrees = RandomFloat(0, 360);
  auto swings = DyingSwings(seconds, style.vibrato, [&](int) {
    // The angle carries over from swing to swing, so each goes roughly opposite to the one before,
    // off by at most `randomness` degrees.
    degrees += 180 + RandomFloat(-style.randomness, style.randomness);
    return Vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))) * strength;
  });
  if (style.snap) {
    for (Vec2& swing : swings) swing = glm::round(swing);
  }
  return StartMotion<Wobble<Vec2>>(node, &Node::position, seconds, std::move(swings));
}

}  // namespace tumbo::tween
