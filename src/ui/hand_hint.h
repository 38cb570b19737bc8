// The hand that shows a child who does nothing where to tap, or what to drag where. Points are in the world.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/builder.h"

namespace tumbo {

class HandHint : public Component {
 public:
  static Handle<HandHint> Build(Builder parent);

  // Each plays three times, 9 s in all, and then hides the hand.
  Tween HandTwinkle(Vec2 point);
  Tween HandMove(Vec2 from, Vec2 to);
  // What it was showing goes on unseen.
  void Hide() { node().SetActive(false); }

 private:
  TweenSequence Appear(Vec2 point);
  Tween Repeat(TweenSequence gesture);

  Handle<Image> handSprite;
};

}  // namespace tumbo
