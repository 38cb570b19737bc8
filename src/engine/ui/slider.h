// A value along a horizontal bar, or round a ring: a progress bar, or a seek bar when it is interactable.
#pragma once

#include "engine/graphics/image.h"
#include "engine/ui/control.h"

namespace tumbo {

// What both sliders share: a value kept between `min` and `max`, which tells of each change.
class ValueControl : public Control {
 public:
  float min = 0, max = 1;
  // Fires from inside SetValue too, and only on a change.
  Signal<float> onChange;

  float value() const { return current; }
  void SetValue(float value);
  void SetValueSilently(float value);

 protected:
  // From 0 at `min` to 1 at `max`.
  float Fraction() const { return max > min ? (current - min) / (max - min) : 0; }
  virtual void Show(float fraction) = 0;

 private:
  float current = 0;
};

class Slider : public ValueControl {
 public:
  // `fill` spans its parent from the left up to the value, and `knob` is anchored there. Either may be empty.
  Handle<Node> fill, knob;

 protected:
  void OnCreate() override;
  void Show(float fraction) override;
};

// A value round a circle, clockwise from twelve o'clock, like a dial. Dragging the knob past twelve o'clock stops it at
// the end it came from, so that a full dial never jumps to empty.
class RingSlider : public ValueControl {
 public:
  // `fill` is an image in a clockwise fill mode, whose amount follows the value; `knob` rides the ring.
  Handle<Image> fill;
  Handle<Node> knob;
  // Of the knob's path, from the middle of the node; 0 takes half the node's width.
  float radius = 0;

 protected:
  void OnCreate() override;
  void Show(float fraction) override;
};

}  // namespace tumbo
