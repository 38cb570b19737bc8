/*
 * Keeps the list of live colliders and, in each fixed step, compares those that have listeners
 * with the others. Enabling adds a collider to the list; disabling removes it and ends its
 * overlaps at once. Each collider remembers in `touching` whom it has entered, which decides
 * between enter and exit. Shapes are compared through the transform from the unit square to their
 * box in the world, first as whole boxes, then by probing for solid points.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <ranges>

#include "engine/scene/engine.h"

namespace tumbo {
namespace {

constexpr Rect kUnitSquare{{0, 0}, {1, 1}};
constexpr int kProbesAcross = 32;

// Whether the parallelogram that `shape` makes of the unit square reaches into the unit square along both its axes.
bool ReachesUnitSquare(const Affine& shape) {
  // Half the widths of both added up, held against the distance of their centres. A shape 0.5 wide
  // starting at x = 0.8 has its centre at 1.05: the gap of 0.55 is within the reach of 0.75.
  // Touching edges count.
  const Vec2 reach = (glm::abs(shape.x) + glm::abs(shape.y) + 1.f) * 0.5f;
  const Vec2 gap = glm::abs(shape * kUnitSquare.center() - kUnitSquare.center());
  return gap.x <= reach.x && gap.y <= reach.y;
}

}  // namespace

class Physics : public Service {
 public:
  std::vector<Handle<Collider>> live;

  void Tick(Phase phase) override {
    if (phase != Phase::FixedStep) return;
    // On a copy, since listeners switch colliders on and off.
    const auto colliders = live;
    for (const auto& one : colliders) {
      if (!one->onEnter.HasListeners() && !one->onStay.HasListeners() && !one->onExit.HasListeners()) continue;
      // Pairs come up in both orders, so each side with listeners hears of the other.
      for (const auto& other : colliders) {
        if (&one->node() != &other->node()) Compare(*one, *other);
      }
    }
  }

  static void Part(Collider& one, Collider& other) {
    // Emits only if the other was being touched, so calling it again for the same pair does
    // nothing.
    if (std::erase(one.touching, &other)) one.onExit.Emit(other);
  }

 private:
  static void Compare(Collider& one, Collider& other) {
    // Checked here because a listener earlier in this step may have switched off a collider that
    // the copy still holds.
    if (!one.isLive() || !other.isLive() || !one.Overlaps(other)) return Part(one, other);
    if (std::ranges::count(one.touching, &other, &Handle<Collider>::get) == 0) {
      one.touching.emplace_back(other);
      one.onEnter.Emit(other);
    }
    // The enter listener may have disabled either of them.
    if (one.isLive() && other.isLive()) one.onStay.Emit(other);
  }
};

void Collider::OnEnable() { Get<Physics>().live.emplace_back(*this); }

void Collider::OnDisable() {
  auto& live = Get<Physics>().live;
  // Taken off the list before any exit is emitted, so listeners that query a point no longer find
  // it.
  std::erase(live, this);
  for (const auto& other : std::vector(live)) {
    Physics::Part(*other, *this);
    Physics::Part(*this, *other);
  }
}

Affine Collider::Placement() const {
  const Rect box = Box();
  return node().worldTransform() * Affine{{box.size.x, 0}, {0, box.size.y}, box.min};
}

bool Collider::Contains(Vec2 worldPoint) const {
  const auto toBox = Placement().Inverse();
  return toBox && kUnitSquare.Contains(*toBox * worldPoint) && IsSolid(*toBox * worldPoint);
}

bool Collider::Overlaps(const Collider& other) const {
  const Affine mine = Placement(), theirs = other.Placement();
  const auto toMine = mine.Inverse(), toTheirs = theirs.Inverse();
  // Testing from both sides covers the axes of both boxes; one side alone can pass for turned
  // boxes that lie apart.
  if (!toMine || !toTheirs || !ReachesUnitSquare(*toMine * theirs) || !ReachesUnitSquare(*toTheirs * mine))
    return false;
  if (FillsBox() && other.FillsBox()) return true;
  // Probing the smaller of the two puts the probes closest together.
  const bool isSmaller = glm::abs(mine.Determinant()) < glm::abs(theirs.Determinant());
  return isSmaller ? HasSolidPointIn(other) : other.HasSolidPointIn(*this);
}

bool Collider::HasSolidPointIn(const Collider& other) const {
  const Affine toOther = other.Placement().Inverse().value_or(Affine{}) * Placement();
  for (int y = 0; y < kProbesAcross; ++y) {
    for (int x = 0; x < kProbesAcross; ++x) {
      // Probes sit in the middle of their cells: the first is at 0.5 / 32, about 0.016, the last
      // at about 0.984.
      const Vec2 probe = (Vec2(x, y) + 0.5f) / static_cast<float>(kProbesAcross), there = toOther * probe;
      if (kUnitSquare.Contains(there) && IsSolid(probe) && other.IsSolid(there)) return true;
    }
  }
  return false;
}

Rect BoxCollider::Box() const {
  const Rect rect = node().rect();
  const Vec2 extent = size.value_or(rect.size);
  // A node rectangle centred on (0, 0), a size of (20, 20) and an offset of (10, 0) give a box
  // from (0, -10) to (20, 10).
  return {rect.center() + offset - extent * 0.5f, extent};
}

std::vector<Collider*> CollidersAt(Vec2 worldPoint) {
  std::vector<Collider*> found;
  for (const auto& collider : Get<Physics>().live | std::views::reverse) {
    if (collider->Contains(worldPoint)) found.push_back(collider.get());
  }
  return found;
}

}  // namespace tumbo
