// Two small ways to follow the pointer: swipes and long presses anywhere, and a node that can be dragged about.
#pragma once

#include "engine/scene/node.h"

namespace tumbo {

enum class GestureState { Null, Up, Down, Left, Right, Long };

// Each press gives one gesture at most, which is logged.
class KivSlideLongPress : public Component {
 public:
  float minGestureDistance = 5;                    // Pixels.
  float longSecondMax = 1;                         // Seconds.
  GestureState gestureState = GestureState::Null;  // The one recognised in this frame.

 protected:
  void OnUpdate() override;

 private:
  Vec2 mousePos;
  float longSecond = 0;
  bool isOpen = false;  // A press is under way, and has given no gesture yet.
};

// It turns multi-touch off for the rest of the run.
class KivTapDrag : public Component {
 public:
  // The newest one.
  static Handle<KivTapDrag> instance();

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace tumbo
