// What the pieces of all drag games have in common: they follow the finger, notice what they lie on, and have a home.
#pragma once

#include "core/screen.h"
#include "engine/input/pointable.h"
#include "engine/physics/collider.h"

namespace tumbo {

class Draggable : public ScreenBase {
 public:
  int key = 0;

 protected:
  void OnCreate() override;

  virtual void OnDragBegin() = 0;
  virtual void OnDrag(const PointerEvent& event) { Follow(event); }
  virtual void OnDragEnd() = 0;

  // Takes the place where it stands for its home.
  void SettleHere();
  void GoHome();
  bool isHome() const { return startParent == node().parent(); }
  // Puts it on top of everything in `layer`, where it is on screen.
  void Lift(Node& layer);
  void Follow(const PointerEvent& event);
  // The nearest live collider below `area` that has the tag and overlaps this piece, or null.
  Node* TargetIn(const Node& area, std::string_view tag) const;
  // An older child who has begun needs no prompt. Only the first call tells.
  void StopPrompts();

  Handle<BoxCollider> collider;
  Handle<Node> startParent;
  Vec2 startPos;
  bool isDrag = false;

 private:
  bool alreadySend = false;
};

// The drag boards are laid out for the reference phone, and shown a little larger on a pad.
float DragBoardScale();

// A card or piece that was wrong shakes its head.
inline constexpr float kVerdictSeconds = 1.5f;
void ShakeAsWrong(Node& node);

}  // namespace tumbo
