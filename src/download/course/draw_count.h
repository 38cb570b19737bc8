// How many blind-box cards the child may still draw.
#pragma once

#include <memory>
#include <span>

#include "engine/scene/routine.h"

namespace tumbo::download {

// One course of the child's history.
struct CourseEntry {
  std::string version, month, basicId;
};

// The body of the draw-count request: {"gameVersionDTOList":[{"version","month","basicId"}, ...]}, in the order given.
std::string DrawCountBody(std::span<const CourseEntry> courses);

// Asks for the draws of every course in the child's history, and stores their sum for the blind-box screens. When it
// raises its error, it sets `raised`, for a screen that must not sweep the dialog away by going on. A reply without its
// list of draws stores 0.
Routine RequestreqCard(std::shared_ptr<bool> raised = {});
// The same, giving the sum that it stored; nothing after a failure, which it has reported. Here a reply without its
// list of draws is such a failure, and the count that was stored stays.
Task<std::optional<int>> RequestDrawCount();

}  // namespace tumbo::download
