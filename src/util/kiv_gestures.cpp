/*
 * Turns pointer input into gestures and dragging. KivSlideLongPress measures from where a press
 * began and closes it at the first gesture or at release; KivTapDrag moves its node by the delta
 * of each pointer event.
 */
#include "util/kiv_gestures.h"

#include "engine/input/input.h"
#include "engine/input/pointable.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"

namespace tumbo {
namespace {

constexpr std::string_view kGestureNames[] = {"", "上滑", "下滑", "左滑", "右滑", "长按"};

GestureState SwipeOf(Vec2 way, float leastDistance) {
  const Vec2 reach = glm::abs(way);
  // With a least distance of 5, a move of (3, 4) is too short, as its length is exactly 5; (6, 2)
  // is Right, and an exact diagonal such as (10, 10) is nothing.
  if (glm::length(way) <= leastDistance || reach.x == reach.y) return GestureState::Null;
  if (reach.x > reach.y) return way.x > 0 ? GestureState::Right : GestureState::Left;
  return way.y > 0 ? GestureState::Up : GestureState::Down;
}

}  // namespace

void KivSlideLongPress::OnUpdate() {
  const auto& input = Get<Input>();
  gestureState = GestureState::Null;
  if (input.pointerWentDown()) {
    mousePos = input.pointer();
    longSecond = 0;
    isOpen = true;
  }
  // A release closes the press before anything is measured, so movement first seen in that frame
  // gives no swipe.
  isOpen &= input.pointerIsDown();
  if (!isOpen) return;

  longSecond += DeltaTime();
  gestureState =
      longSecond > longSecondMax ? GestureState::Long : SwipeOf(input.pointer() - mousePos, minGestureDistance);
  if (gestureState == GestureState::Null) return;
  Log("{}", kGestureNames[static_cast<int>(gestureState)]);
  isOpen = false;
}

Handle<KivTapDrag> KivTapDrag::instance() { return InstanceSlot<KivTapDrag>(); }

void KivTapDrag::OnCreate() {
  InstanceSlot<KivTapDrag>() = *this;
  auto& pointer = node().GetOrAdd<Pointable>();
  for (auto* event :
       {&pointer.onDown, &pointer.onUp, &pointer.onClick, &pointer.onDragBegin, &pointer.onDrag, &pointer.onDragEnd}) {
    event->Connect(*this, [this](const PointerEvent& move) { node().position += move.delta; });
  }
}

void KivTapDrag::OnStart() { Get<Input>().multiTouch = false; }

}  // namespace tumbo
