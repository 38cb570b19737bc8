/*
 * Keeps one record per pointer id and turns presses, moves and releases into Pointable signals.
 * Press picks the Pointable that gets the press and the one that gets the drag, which may differ,
 * and later calls signal those two wherever the pointer is. Press, Move and Release run Locate
 * before they signal either, since it refreshes the delta, the hit and the hover. Send checks its
 * target each time, because an earlier listener may have destroyed or disabled it.
 */
#include "engine/input/pointer_router.h"

#include <algorithm>

#include "engine/graphics/hit_test.h"

namespace tumbo {
namespace {

// Small fingers wobble: less than this many pixels is still a tap.
constexpr float kDragThreshold = 10;

using PointerSignal = Signal<const PointerEvent&> Pointable::*;

template <class... Signals>
Pointable* NearestListener(Node* node, Signals... signals) {
  // A Pointable with no listener for these signals is passed over: for a button with only onClick
  // in a list with onDrag, the button is pressed and the list dragged.
  for (; node; node = node->parent()) {
    auto* pointable = node->Get<Pointable>();
    if (pointable && pointable->isLive() && ((pointable->*signals).HasListeners() || ...)) return pointable;
  }
  return nullptr;
}

Pointable* PressListener(Node* node) {
  return NearestListener(node, &Pointable::onDown, &Pointable::onUp, &Pointable::onClick);
}

void Send(const Handle<Pointable>& target, PointerSignal signal, PointerEvent event) {
  if (!target || !target->isLive()) return;
  event.worldPoint = ScreenToWorld(target->node(), event.position);
  (*target.*signal).Emit(event);
}

}  // namespace

void PointerRouter::Press(int id, Vec2 position) {
  Pointer& pointer = pointers[id];
  // The position is set before Locate, which then works out a delta of zero.
  pointer.event = {.id = id, .position = position, .pressPosition = position};
  Locate(pointer, position);
  Node* hit = pointer.event.hit.get();
  pointer.pressed = PressListener(hit);
  pointer.dragged = NearestListener(hit, &Pointable::onDragBegin, &Pointable::onDrag, &Pointable::onDragEnd);
  Send(pointer.pressed, &Pointable::onDown, pointer.event);
}

void PointerRouter::Move(int id, Vec2 position) {
  Pointer& pointer = pointers[id];
  pointer.event.id = id;
  Locate(pointer, position);
  if (!pointer.dragged) return;
  if (!pointer.dragging) {
    // From x = 100, a move to 106 sends nothing, and one to 112 begins the drag with delta 12, not
    // the last step's 6. The onDrag that follows carries the same 12.
    if (glm::distance(position, pointer.event.pressPosition) < kDragThreshold) return;
    pointer.dragging = true;
    pointer.event.delta = position - pointer.event.pressPosition;
    // Scrolling a list lets go of the button under the finger.
    if (pointer.pressed != pointer.dragged) Send(std::exchange(pointer.pressed, {}), &Pointable::onUp, pointer.event);
    Send(pointer.dragged, &Pointable::onDragBegin, pointer.event);
  }
  Send(pointer.dragged, &Pointable::onDrag, pointer.event);
}

void PointerRouter::Release(int id) {
  Pointer pointer = std::move(pointers[id]);
  pointers.erase(id);
  Locate(pointer, pointer.event.position);
  // Asked before onUp, whose listener may change the nodes. With nothing pressed, two empty values
  // can match, and Send then drops the click.
  const bool stillOver = pointer.pressed == PressListener(pointer.event.hit.get());
  Send(pointer.pressed, &Pointable::onUp, pointer.event);
  if (stillOver) Send(pointer.pressed, &Pointable::onClick, pointer.event);
  if (pointer.dragging) Send(pointer.dragged, &Pointable::onDragEnd, pointer.event);
  Hover(pointer, nullptr);
}

void PointerRouter::Wheel(Vec2 position, float notches) {
  if (Pointable* listener = NearestListener(HitTest(position), &Pointable::onWheel)) listener->onWheel.Emit(notches);
}

void PointerRouter::Locate(Pointer& pointer, Vec2 position) {
  pointer.event.delta = position - std::exchange(pointer.event.position, position);
  pointer.event.hit = HitTest(position);
  Hover(pointer, pointer.event.hit.get());
}

void PointerRouter::Hover(Pointer& pointer, Node* node) {
  std::vector<Handle<Pointable>> under;
  for (; node; node = node->parent()) {
    if (auto* pointable = node->Get<Pointable>()) under.push_back(pointable);
  }
  // Between two buttons of one panel, the first gets onExit, then the second onEnter; the panel is
  // in both lists and gets neither.
  const auto before = std::exchange(pointer.hovered, under);
  for (const auto& left : before) {
    if (std::ranges::count(under, left) == 0) Send(left, &Pointable::onExit, pointer.event);
  }
  for (const auto& entered : under) {
    if (std::ranges::count(before, entered) == 0) Send(entered, &Pointable::onEnter, pointer.event);
  }
}

}  // namespace tumbo
