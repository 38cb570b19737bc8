// A value along a horizontal bar, or round a ring: a progress bar, or a seek bar when it is interactable.
#pragma once

#include "engine/graphics/image.h"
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

// A value round a circle, clockwise from twelve o'clock, like a dial. Dragging the knob past twelve o'clock stops it at
// the end it came from, so that a full dial never jumps to empty.
class RingSlider : public Control {
 public:
  float min = 0, max = 1;
  // `fill` is an image in a clockwise fill mode, whose amount follows the value; `knob` rides the ring.
  Handle<Image> fill;
  Handle<Node> knob;
  // Of the knob's path, from the middle of the node; 0 takes half the node's width.
  float radius = 0;
  // Fires from inside SetValue too, and only on a change.
  Signal<float> onChange;

  float value() const { return current; }
  void SetValue(float value);
  void SetValueSilently(float value);

 protected:
  void OnCreate() override;

 private:
  float Fraction() const { return max > min ? (current - min) / (max - min) : 0; }

  float current = 0;
};

}  // namespace tumbo
