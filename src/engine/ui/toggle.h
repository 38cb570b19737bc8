// A switch that a tap turns on and off, alone or as one of a group.
#pragma once

#include <vector>

#include "engine/ui/control.h"

namespace tumbo {

class Toggle;

// At most one of its toggles is on.
class ToggleGroup : public Component {
 public:
  // Whether a tap can switch off the one that is on.
  bool allowNone = false;

  void Join(Toggle& toggle);
  // Null when none is on.
  Toggle* chosen() const;
  void SwitchAllOff();

 private:
  friend class Toggle;

  std::vector<Handle<Toggle>> members;
};

class Toggle : public Control {
 public:
  // Active exactly while the toggle is on.
  Handle<Node> mark;
  // Fires from inside SetOn too, and only on a change.
  Signal<bool> onChange;

  bool isOn() const { return on; }
  void SetOn(bool value);
  void SetOnSilently(bool value);

 protected:
  void OnCreate() override;

 private:
  friend class ToggleGroup;

  Handle<ToggleGroup> group;
  bool on = false;
};

}  // namespace tumbo
