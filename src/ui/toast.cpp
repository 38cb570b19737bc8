/*
 * Both kinds of message run through one tween sequence: Start cancels the previous run, sizes the
 * strip to its text and parks it 100 units below the middle, the caller adds the rise, and
 * FloatAway adds the exit and switches the node off.
 */
#include "ui/toast.h"

#include "core/tools.h"
#include "ui/hand_back.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

constexpr float kTravel = 100;
constexpr float kAlpha = 0.6f;
constexpr float kFadeIn = 0.5f;
constexpr float kLeavesAt = 2.5f;
constexpr Vec2 kPadding{140, 70};

}  // namespace

Handle<Toast> Toast::Build(Builder parent, std::string name) {
  const auto strip =
      parent.Image(std::move(name), {.hidden = true}, {.art = "ui/rounded", .border = 40, .color = kBlack});
  strip.Add<Canvas>().sortingOrder = overlay::kToast;
  auto& toast = strip.Add<Toast>();
  toast.strip = strip;
  toast.label = strip.Text("Text", {.anchor = Anchor::Fill, .size = -kPadding}, {.size = 64, .color = kWhite});
  return toast;
}

void Toast::Show(std::string text) {
  // Set before Start, which measures the label to size the strip.
  label->text = std::move(text);
  const auto sequence = Start(0, 0).Append(tween::MoveY(node(), 0, 1));
  sequence.Insert(0, tween::Fade(strip, kAlpha, kFadeIn)).Insert(0, tween::Fade(label, kAlpha, kFadeIn));
  FloatAway(sequence, kLeavesAt, 1);
}

Tween Toast::Remind(std::string text) {
  constexpr float kRise = 0.5f, kStay = 2, kLeave = 0.5f;
  // Risen at 0.5 s and held for 2, it leaves at 2.5 s and is gone at 3.
  if (!text.empty()) label->text = std::move(text);
  // It stays its two seconds once it has risen.
  return FloatAway(Start(kAlpha, 1).Append(tween::MoveY(node(), 0, kRise)), kRise + kStay, kLeave);
}

void Toast::Hide() {
  // A killed sequence can't be relied on to switch the node off, so that is done here.
  tween::Kill(*this);
  node().SetActive(false);
}

TweenSequence Toast::Start(float stripAlpha, float textAlpha) {
  tween::Kill(*this);
  const float scale = DesignScale();
  node().scale = Vec2(scale);
  // The limit is in the node's own units: 1000 pixels at scale 0.5 allow 1000 / 0.5 - 140 = 1860.
  // Width comes before height because the label's width follows the strip's.
  node().size.x = std::min(label->PreferredSize().x + kPadding.x + 1, Tools::ScreenWidth() / scale - kPadding.x);
  node().size.y = label->PreferredSize().y + kPadding.y;
  node().position = {0, -kTravel};
  node().SetActive(true);
  strip->color.a = stripAlpha;
  label->color.a = textAlpha;
  return tween::Sequence(*this);
}

// `at` counts from the sequence's start, so the climb and both fades run together.
Tween Toast::FloatAway(TweenSequence sequence, float at, float seconds) {
  // Otherwise a dialog that stops the time would keep it over its own message.
  return sequence.Insert(at, tween::MoveY(node(), kTravel, seconds))
      .Insert(at, tween::Fade(strip, 0, seconds))
      .Insert(at, tween::Fade(label, 0, seconds))
      .IgnoreTimeScale()
      .OnComplete(*this, [this] { node().SetActive(false); });
}

}  // namespace tumbo
