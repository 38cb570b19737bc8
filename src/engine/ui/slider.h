// A value along a horizontal bar: a progress bar, or a seek bar when it is interactable.
#pragma once

#include "engine/ui/control.h"

namespace tumbo {

class Slider : public Control {
 public:
  float min = 0, max = 1;
  // `fill` spans its parent from the left up to the value, and `knob` is anchored there. Either may be empty.
  Handle<Node> fill, knob;
  // Fires from inside SetValue too, and only on a change.
  Signal<float> onChange;

  float value() const { return current; }
  void SetValue(float value);
  void SetValueSilently(float value);

 protected:
  void OnCreate() override;

 private:
  float current = 0;
};

}  // namespace tumbo
