/*
 * A tap goes through SetOn, which switches a group's toggles off before this one on, so the
 * onChange of the one going off comes first.
 */
#include "engine/ui/toggle.h"

namespace tumbo {

void ToggleGroup::Join(Toggle& toggle) {
  toggle.group = *this;
  members.push_back(toggle);
}

Toggle* ToggleGroup::chosen() const {
  for (const auto& member : members) {
    if (member && member->isOn()) return member.get();
  }
  return nullptr;
}

void ToggleGroup::SwitchAllOff() {
  // A copy, since SetOn calls listeners, and one that joins a toggle would grow the list under the
  // loop.
  for (const auto& member : std::vector(members)) {
    if (member) member->SetOn(false);
  }
}

void Toggle::OnCreate() {
  SetOnSilently(on);
  pointable().onClick.Connect(*this, [this] {
    const bool mustStayOn = on && group && !group->allowNone;
    if (TakesInput() && !mustStayOn) SetOn(!on);
  });
}

void Toggle::SetOn(bool value) {
  if (value == on) return;
  if (value && group) group->SwitchAllOff();
  SetOnSilently(value);
  onChange.Emit(value);
}

void Toggle::SetOnSilently(bool value) {
  on = value;
  if (mark) mark->SetActive(on);
}

}  // namespace tumbo
