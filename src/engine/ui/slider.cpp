/*
 * A pointer's place becomes a value through SetValue, which clamps and shows it before telling
 * listeners. SetValueSilently leaves out the telling, and both OnCreate methods use it to bring
 * the first value into range and draw it.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace tumbo {

void ValueControl::SetValue(float value) {
  const float before = current;
  SetValueSilently(value);
  if (current != before) onChange.Emit(current);
}

void ValueControl::SetValueSilently(float value) {
  // NaN would pass through the clamp and then differ from itself on every SetValue.
  current = std::isnan(value) ? min : glm::clamp(value, min, max);
  Show(Fraction());
}

void Slider::OnCreate() {
  SetValueSilently(value());
  const auto follow = [this](const PointerEvent& event) {
    const Rect bar = node().rect();
    if (TakesInput()) SetValue(glm::mix(min, max, (node().ToLocal(event.worldPoint).x - bar.min.x) / bar.size.x));
  };
  pointable().onDown.Connect(*this, follow);
  pointable().onDrag.Connect(*this, follow);
}

void Slider::Show(float fraction) {
  if (fill) fill->anchorMin.x = 0, fill->anchorMax.x = fraction;
  if (knob) knob->anchorMin.x = knob->anchorMax.x = fraction;
}

void RingSlider::OnCreate() {
  SetValueSilently(value());
  const auto follow = [this](const PointerEvent& event) {
    if (!TakesInput()) return;
    const Vec2 from = node().ToLocal(event.worldPoint) - node().rect().center();
    if (glm::length(from) < 1e-3f) return;
    // With x first the angle runs clockwise from the top: a point to the right gives 0.25, one to
    // the left -0.25, which becomes 0.75.
    float turned = glm::degrees(std::atan2(from.x, from.y)) / 360;
    if (turned < 0) turned += 1;
    const float before = Fraction();
    // From 0.9 a pointer at 0.1 gives 1, and goes on doing so until it is back at 0.25 or beyond.
    if (before > 0.75f && turned < 0.25f) turned = 1;
    if (before < 0.25f && turned > 0.75f) turned = 0;
    SetValue(glm::mix(min, max, turned));
  };
  pointable().onDown.Connect(*this, follow);
  pointable().onDrag.Connect(*this, follow);
}

void RingSlider::Show(float fraction) {
  if (fill) fill->fillAmount = fraction;
  if (!knob) return;
  const float reach = radius > 0 ? radius : node().rect().size.x / 2;
  const float angle = glm::radians(360 * fraction);
  knob->anchorMin = knob->anchorMax = {0.5f, 0.5f};
  knob->position = Vec2(std::sin(angle), std::cos(angle)) * reach;
}

}  // namespace tumbo
