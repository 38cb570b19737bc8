// A window onto content that is dragged or wheeled past it.
#pragma once

#include "engine/ui/control.h"

namespace tumbo {

class ScrollView : public Control {
 public:
  // Moves within its parent, which is the window and usually a mask.
  Handle<Node> content;
  bool horizontal = false, vertical = true;
  float unitsPerNotch = 80;  // How far a turn of the wheel by one notch moves the content.
  Signal<> onScroll;

  // 0 shows the content's left or bottom edge, 1 its right or top edge.
  Vec2 fraction() const;
  void SetFraction(Vec2 fraction);
  void StopGliding() { velocity = {}; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  // The content's lowest position, and how far it can go from there.
  Rect Travel() const;
  void MoveBy(Vec2 offset);

  Vec2 velocity;
  Vec2 draggedThisFrame;
  bool dragging = false;
};

}  // namespace tumbo
