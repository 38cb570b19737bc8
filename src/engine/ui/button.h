// A node that can be tapped.
#pragma once

#include "engine/ui/control.h"

namespace tumbo {

class Button : public Control {
 public:
  Signal<> onClick;
  // Off, a press leaves the button's picture as it is.
  bool shadesWhenPressed = true;

 protected:
  void OnCreate() override;
  void OnDisable() override { ShowPressed(false); }

 private:
  void ShowPressed(bool pressed);
};

}  // namespace tumbo
