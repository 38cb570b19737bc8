/*
 * Drags and wheel turns move the content at once through MoveBy, which keeps it inside Travel, and
 * OnUpdate turns each frame's drag into a velocity that carries it on after release. The content
 * needs a parent, since that is the window it is measured against.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/graphics/hit_test.h"
#include "engine/scene/clock.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

constexpr float kSpeedLeftAfterASecond = 0.135f;
constexpr float kSlowestGlide = 5;

}  // namespace

void ScrollView::OnCreate() {
  pointable().onDragBegin.Connect(*this, [this] { dragging = true; });
  pointable().onDragEnd.Connect(*this, [this] { dragging = false; });
  pointable().onDrag.Connect(*this, [this](const PointerEvent& event) {
    if (!TakesInput()) return;
    const Node& window = *content->parent();
    const Vec2 offset = window.ToLocal(event.worldPoint) - ScreenToLocal(window, event.position - event.delta);
    draggedThisFrame += offset;
    MoveBy(offset);
  });
  pointable().onWheel.Connect(*this, [this](float notches) {
    if (TakesInput()) MoveBy(Vec2{notches, -notches} * unitsPerNotch);
  });
}

void ScrollView::OnUpdate() {
  const float seconds = Get<Clock>().realDelta();
  const Vec2 dragged = std::exchange(draggedThisFrame, {});
  if ((dragging || dragged != Vec2{}) && seconds > 0) {
    // Halfway to the latest speed: 10 units in 0.02 s from rest give 250. A finger held still
    // halves it each frame, so a pause before release leaves little glide.
    velocity = glm::mix(velocity, dragged / seconds, 0.5f);
  } else if (glm::length(velocity) > kSlowestGlide) {
    MoveBy(velocity * seconds);
    // A power of the frame time, so two half-second frames slow it as much as one full second.
    velocity *= std::pow(kSpeedLeftAfterASecond, seconds);
  }
}

Rect ScrollView::Travel() const {
  const Rect window = content->parent()->rect();
  const Vec2 extent = content->rect().size * content->scale;
  const Vec2 corner = content->localPosition() - extent * content->pivot;
  // Negative where the content is larger: 300 in a window of 100 gives -200, so its lowest corner
  // is 200 below the window's and it can rise 200. At 60 with a middle pivot it rests 20 in and
  // cannot move.
  const Vec2 spare = window.size - extent;
  // Content smaller than the window rests where its pivot says.
  const Vec2 lowestCorner = window.min + glm::min(spare, spare * content->pivot);
  return {content->position + lowestCorner - corner, glm::max(-spare, 0.f)};
}

Vec2 ScrollView::fraction() const {
  const Rect travel = Travel();
  return (travel.max() - content->position) / glm::max(travel.size, 1e-6f);
}

void ScrollView::SetFraction(Vec2 fraction) {
  StopGliding();
  MoveBy(Travel().At(1.f - fraction) - content->position);
}

void ScrollView::MoveBy(Vec2 offset) {
  const Rect travel = Travel();
  const Vec2 wanted = glm::clamp(content->position + offset, travel.min, travel.max());
  const Vec2 next{horizontal ? wanted.x : content->position.x, vertical ? wanted.y : content->position.y};
  if (std::exchange(content->position, next) != next) onScroll.Emit();
}

}  // namespace tumbo
