/*
 * Turns pointer events into overridable drag steps, and gives subclasses the moves they need:
 * lifting, following, finding a target and going home. The flag isDrag links the steps, and a
 * subclass may clear it to break off a drag. SettleHere() has to run before GoHome(), which
 * returns to the parent and position stored there.
 */
#include "games/drag/draggable.h"

#include "core/tools.h"
#include "engine/tween/tween.h"

namespace tumbo {

void Draggable::OnCreate() {
  GetMainInfo();
  collider = node().Add<BoxCollider>();
  auto& pointable = node().Add<Pointable>();
  pointable.onDragBegin.Connect(*this, [this] {
    isDrag = true;
    OnDragBegin();
  });
  pointable.onDrag.Connect(*this, [this](const PointerEvent& event) {
    if (isDrag) OnDrag(event);
  });
  pointable.onDragEnd.Connect(*this, [this] {
    // The flag is cleared before the handler runs, and a drag that was broken off midway gets no
    // end at all.
    if (std::exchange(isDrag, false)) OnDragEnd();
  });
}

void Draggable::SettleHere() {
  startParent = node().parent();
  startPos = node().position;
}

void Draggable::GoHome() {
  // The parent comes first, because the stored position is relative to it.
  if (!isHome()) node().SetParent(*startParent);
  node().position = startPos;
}

void Draggable::Lift(Node& layer) {
  // Keeping the world placement stops the picture from jumping under the finger when its parent
  // changes.
  if (node().parent() != &layer) node().SetParent(layer, Keep::World);
  node().BringToFront();
}

void Draggable::Follow(const PointerEvent& event) { node().SetWorldPosition(node().worldPosition() + event.delta); }

// Of two overlapped targets 120 and 200 away, the nearer wins; on a tie the first one found stays.
// Null means that nothing suitable is touched.
Node* Draggable::TargetIn(const Node& area, std::string_view tag) const {
  const auto distanceTo = [this](const Node& other) {
    return glm::distance(other.worldPosition(), node().worldPosition());
  };
  Node* nearest = nullptr;
  for (const Collider* other : area.AllBelow<Collider>()) {
    if (!other->isLive() || other->node().tag != tag || !collider->Overlaps(*other)) continue;
    if (!nearest || distanceTo(other->node()) < distanceTo(*nearest)) nearest = &other->node();
  }
  return nearest;
}

void Draggable::StopPrompts() {
  if (!std::exchange(alreadySend, true)) DispatchUIEvent(UIEventCode::CloseOldAgeRemind);
}

float DragBoardScale() {
  constexpr float kPadZoom = 1.2f;
  return Tools::ScaleRatioWidthW() * (Tools::IsPhone() ? 1 : kPadZoom);
}

void ShakeAsWrong(Node& node) {
  constexpr float kDegrees = 2;
  constexpr int kSwings = 7;
  tween::PunchRotation(node, Vec3(kDegrees), kVerdictSeconds, kSwings);
}

}  // namespace tumbo
