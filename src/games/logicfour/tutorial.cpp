/*
 * Holds the guided level as two fixed tables, one for the child's steps and one for the
 * computer's, which share a single run of step numbers. No number stands in both, so at most one
 * lookup finds an entry, and its `next` names the step to follow. Steps 5 and 27 are led to but
 * stand in neither table, so both lookups give null there.
 */
#include "games/logicfour/tutorial.h"

#include <algorithm>

namespace tumbo::logicfour {
namespace {

using enum GuideAction;

// clang-format off
const ChildStep kChildSteps[] = {
    {.step = 3,  .action = TapCell,  .accepted = {5, 6},   .cell = 5,  .sound = 3, .next = 4},
    {.step = 4,  .action = Confirm,  .next = 5},
    {.step = 7,  .action = TapCell,  .accepted = {7, 8},   .cell = 7,  .sound = 6, .next = 8},
    {.step = 8,  .action = Confirm,  .next = 9},
    {.step = 10, .action = TapCell,  .accepted = {22, 23}, .cell = 22, .next = 11},
    {.step = 11, .action = Confirm,  .next = 12},
    {.step = 13, .action = TapCell,  .accepted = {13, 14}, .cell = 13, .sound = 8, .handOnPiece = true, .next = 14},
    {.step = 14, .action = TapPiece, .sound = 9, .rotation = 270, .next = 15},
    {.step = 15, .action = Confirm,  .next = 16},
    {.step = 17, .action = TapCell,  .accepted = {10, 11}, .cell = 10, .next = 18},
    {.step = 18, .action = Confirm,  .next = 19},
    {.step = 20, .action = TakeBack, .sound = 14, .next = 21},
    {.step = 21, .action = TapCell,  .accepted = {19, 24}, .cell = 19, .rotation = 270, .next = 22},
    {.step = 22, .action = Confirm,  .next = 23},
    {.step = 24, .action = TapCell,  .accepted = {12, 17}, .cell = 12, .rotation = 270, .next = 25},
    {.step = 25, .action = Confirm,  .sound = 12, .next = 26},
};

// Where `frame` is set, it names the cell of the child step that follows, and `frameRotation` its
// turn: step 23 points at cell 12 turned 270, just as step 24 places it. Change the two together.
const ComputerStep kComputerSteps[] = {
    {.step = 6,  .cell = 0,  .rotation = 0,   .soundAfter = 5,  .frame = 7,  .next = 7},
    {.step = 9,  .cell = 2,  .rotation = 0,   .soundAfter = 7,  .frame = 22, .waitAfterSound = true, .next = 10},
    {.step = 12, .cell = 15, .rotation = 0,   .frame = 13, .next = 13},
    {.step = 16, .cell = 4,  .rotation = 270, .soundAfter = 10, .frame = 10, .next = 17},
    {.step = 19, .cell = 14, .rotation = 270, .handOnTakeBack = true, .soundBefore = 11, .next = 20},
    {.step = 23, .cell = 20, .rotation = 0,   .frame = 12, .frameRotation = 270, .next = 24},
    {.step = 26, .cell = 10, .rotation = 0,   .soundAfter = 13, .waitForClip = 12, .ends = true, .next = 27},
};
// clang-format on

}  // namespace

std::span<const ChildStep> ChildSteps() { return kChildSteps; }
std::span<const ComputerStep> ComputerSteps() { return kComputerSteps; }

// Takes the first entry with that number, so a duplicate further down would go unseen. Step 999, a
// game without the guide, gives null.
const ChildStep* ChildStepAt(int step) {
  const auto* found = std::ranges::find(kChildSteps, step, &ChildStep::step);
  return found == std::end(kChildSteps) ? nullptr : found;
}

const ComputerStep* ComputerStepAt(int step) {
  const auto* found = std::ranges::find(kComputerSteps, step, &ComputerStep::step);
  return found == std::end(kComputerSteps) ? nullptr : found;
}

}  // namespace tumbo::logicfour
