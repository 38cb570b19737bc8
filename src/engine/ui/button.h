// A node that can be tapped.
#pragma once

#include "engine/ui/control.h"

namespace tumbo {

class Button : public Control {
 public:
  Signal<> onClick;

 protected:
  void OnCreate() override;
  void OnDisable() override { ShowPressed(false); }

 private:
  void ShowPressed(bool pressed);
};

}  // namespace tumbo
