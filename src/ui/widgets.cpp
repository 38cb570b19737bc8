#include "ui/widgets.h"

#include "core/tools.h"
#include "engine/input/pointable.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"
#include "engine/tween/tween.h"

namespace tumbo {

float DesignScale() {
  return Tools::IsPhone() ? Tools::ScaleRatioWidthH() : Tools::ScreenWidth() / Tools::PadScreenWidth_Reference;
}

float LoadingScale() {
  constexpr float kPadScale = 0.8f;
  return Tools::ScaleRatioWidthH() * (Tools::IsPhone() ? 1 : kPadScale);
}

void AdaptBigAgeLoading::OnCreate() {
  Node* picture = node().Find("Image");
  if (!picture) return;
  picture->scale = Vec2(LoadingScale());
  Tools::RectXAdapt(*picture);
  Tools::RectYAdapt(*picture);
}

void ButtonScale::AddListener(const Object& owner, std::function<void(ButtonScale&)> listener, UIButtonEvent kind) {
  if (kind == UIButtonEvent::CLICK) onClick.Connect(owner, std::move(listener));
}

void ButtonScale::OnCreate() {
  constexpr float kSwell = 1.2f;
  auto& pointer = node().GetOrAdd<Pointable>();
  pointer.onDown.Connect(*this, [this] {
    pressTime = Get<Clock>().time();
    ScaleTo(node().scale * kSwell);
  });
  pointer.onUp.Connect(*this, [this] { ScaleTo({1, 1}); });
  pointer.onExit.Connect(*this, [this] { ScaleTo({1, 1}); });
  // The release comes before the click, so the press is measured here rather than flagged on the release: a press
  // held longer than `clickTime` is a long press, and no click.
  pointer.onClick.Connect(*this, [this] {
    if (Get<Clock>().time() - pressTime <= clickTime) onClick.Emit(*this);
  });
}

void ButtonScale::ScaleTo(Vec2 goal) {
  tween::Kill(*this);
  tween::Sequence(*this).Append(tween::Scale(node(), goal, scaleDuration).Ease(Ease::Linear));
}

}  // namespace tumbo
