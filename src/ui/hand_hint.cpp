/*
 * Builds a hidden hand picture and plays a tap or a drag with it at world points. Both gestures
 * start in Appear, which cancels whatever ran before, and end in Repeat, which loops the sequence
 * and then hides the node.
 */
#include "ui/hand_hint.h"

#include "core/tools.h"
#include "engine/base/log.h"
#include "ui/hand_back.h"

namespace tumbo {
namespace {

// The picture's pivot, so this spot, not the picture's centre, lands on the point that a gesture
// is given.
constexpr Vec2 kFingertip{0.4f, 0.95f};
constexpr float kPause = 2, kFade = 0.5f, kMove = 1;
constexpr int kRepeats = 3;

}  // namespace

Handle<HandHint> HandHint::Build(Builder parent) {
  constexpr float kWideScreen = 1920, kSide = 140, kWideScreenSide = 210;
  const Vec2 size(Tools::ScreenWidth() <= kWideScreen ? kSide : kWideScreenSide);
  const auto hand = parent.With<HandHint>("Hand", {.hidden = true});
  hand->handSprite =
      hand.Image("Picture", {.size = size, .pivot = kFingertip}, {.art = "ui/hand", .mode = ImageMode::Fit});
  hand->handSprite->sortingOrder = overlay::kHand;
  return hand;
}

Tween HandHint::HandTwinkle(Vec2 point) {
  // One round is a 2 s wait, 0.5 s out and 0.5 s in, so 3 s.
  return Repeat(Appear(point).Append(tween::Fade(handSprite, 0, kFade)).Append(tween::Fade(handSprite, 1, kFade)));
}

Tween HandHint::HandMove(Vec2 from, Vec2 to) {
  Log("开始小手移动协程");
  TweenSequence gesture = Appear(from);
  // The dragging hand fades in once as it comes, beside its gestures.
  handSprite->color.a = 0;
  tween::Fade(handSprite, 1, kFade);
  return Repeat(gesture.Append(tween::MoveWorld(node(), to, kMove)));
}

TweenSequence HandHint::Appear(Vec2 point) {
  tween::Kill(*this);
  // HandMove's fade runs on the sprite, outside the sequence, so killing the component's tweens
  // alone would leave it changing the alpha set next.
  tween::Kill(handSprite);
  handSprite->color.a = 1;
  node().SetWorldPosition(point);
  node().SetActive(true);
  return tween::Sequence(*this).Wait(kPause);
}

Tween HandHint::Repeat(TweenSequence gesture) {
  return gesture.Loops(kRepeats).OnComplete(*this, [this] { Hide(); });
}

}  // namespace tumbo
