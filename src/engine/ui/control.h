// What buttons, toggles and sliders share: they can be switched off, and say so when they are pressed.
#pragma once

#include "engine/input/pointable.h"

namespace tumbo {

class Control : public Component {
 public:
  // Off, it ignores taps but still keeps them from what lies behind it. Its looks are the game's business.
  bool interactable = true;

  // Enabled, interactable, and in no group that is not.
  bool TakesInput() const;

 protected:
  Pointable& pointable() { return node().GetOrAdd<Pointable>(); }
};

}  // namespace tumbo
