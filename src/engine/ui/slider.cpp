#include "engine/ui/slider.h"

#include <cmath>

namespace tumbo {

void Slider::OnCreate() {
  SetValueSilently(current);
  const auto follow = [this](const PointerEvent& event) {
    const Rect bar = node().rect();
    if (TakesInput()) SetValue(glm::mix(min, max, (node().ToLocal(event.worldPoint).x - bar.min.x) / bar.size.x));
  };
  pointable().onDown.Connect(*this, follow);
  pointable().onDrag.Connect(*this, follow);
}

void Slider::SetValue(float value) {
  const float before = current;
  SetValueSilently(value);
  if (current != before) onChange.Emit(current);
}

void Slider::SetValueSilently(float value) {
  current = std::isnan(value) ? min : glm::clamp(value, min, max);
  const float fraction = max > min ? (current - min) / (max - min) : 0;
  if (fill) fill->anchorMin.x = 0, fill->anchorMax.x = fraction;
  if (knob) knob->anchorMin.x = knob->anchorMax.x = fraction;
}

}  // namespace tumbo
