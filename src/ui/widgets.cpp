#include "ui/widgets.h"

#include <algorithm>

#include "core/tools.h"
#include "engine/input/pointable.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"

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

void ButtonScale::ScaleTo(Vec2 goal) { StartRoutine(Scale(goal)); }

// A new grow or shrink leaves the one that runs alone: for the rest of its time both set the scale every frame, and the
// later one, which resumes after it, is the one seen.
Routine ButtonScale::Scale(Vec2 goal) {
  const Vec2 from = node().scale;
  const double start = Get<Clock>().time();
  for (;;) {
    const double elapsed = Get<Clock>().time() - start;
    node().scale = from + (goal - from) * std::clamp(static_cast<float>(elapsed / scaleDuration), 0.f, 1.f);
    if (elapsed >= scaleDuration) co_return;
    co_await NextFrame();
  }
}

}  // namespace tumbo
