/*
 * Climbs from the control's own node to the root, so a single enabled group that is not
 * interactable switches off everything under it.
 */
#include "engine/ui/control.h"

#include "engine/graphics/group.h"

namespace tumbo {

bool Control::TakesInput() const {
  for (const Node* at = &node(); at; at = at->parent()) {
    const auto* group = at->Get<Group>();
    if (group && group->enabled() && !group->interactable) return false;
  }
  return interactable && isLive();
}

}  // namespace tumbo
