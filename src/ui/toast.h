// A line of text that floats up through the middle of the screen, over everything, and takes no taps.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/builder.h"

namespace tumbo {

class Toast : public Component {
 public:
  // A hidden one, with its label in the child "Text".
  static Handle<Toast> Build(Builder parent, std::string name);

  // As an error: it fades in and out, 3.5 s in all. A second one starts over.
  void Show(std::string text);
  // As a reminder, which is brighter and quicker. An empty text keeps the last. Awaiting it goes on when it is gone.
  Tween Remind(std::string text);
  void Hide();

 private:
  TweenSequence Start(float stripAlpha, float textAlpha);
  Tween FloatAway(TweenSequence sequence, float at, float seconds);

  Handle<Image> strip;
  Handle<Text> label;
};

}  // namespace tumbo
