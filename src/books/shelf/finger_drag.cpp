/*
 * Keeps at most one turn per drag through spent, which a new drag's start clears and OnMoved sets
 * once the press has gone far enough. While busy, movement returns before spent is set, so a drag
 * still going on afterwards can turn a page.
 */
#include "books/shelf/finger_drag.h"

#include <cmath>

#include "core/tools.h"
#include "engine/input/pointable.h"
#include "engine/scene/node.h"

namespace tumbo {
namespace {

constexpr float kSwipeShare = 0.05f;

}  // namespace

void FingerDrag::OnCreate() {
  auto& pointable = node().GetOrAdd<Pointable>();
  pointable.onDragBegin.Connect(*this, [this](const PointerEvent&) { spent = false; });
  pointable.onDrag.Connect(*this, [this](const PointerEvent& event) { OnMoved(event.position - event.pressPosition); });
}

void FingerDrag::OnMoved(Vec2 moved) {
  if (!isLive() || (busy && busy()) || spent || glm::length(moved) <= Tools::ScreenWidth() * kSwipeShare) return;
  // Set before the direction is judged, so a press that passes the threshold mostly across the
  // axis is used up too.
  spent = true;
  const bool vertical = axis == Axis::Vertical;
  const float along = vertical ? moved.y : moved.x, across = vertical ? moved.x : moved.y;
  if (vertical ? std::abs(across) >= std::abs(along) : std::abs(along) <= std::abs(across)) return;
  const bool forward = vertical ? along > 0 : along < 0;
  const auto& turn = forward ? NextPage : PreviousPage;
  if (turn) turn();
}

}  // namespace tumbo
