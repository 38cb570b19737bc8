// The fourteen variants of the younger children's drag game: what counts as right, and what stands where. Lengths are
// in units of the reference phone.
#pragma once

#include "engine/base/math.h"

namespace tumbo {

enum class DropRule {
  OneIsRight,  // Sub-types 1 to 6.
  AnyWillDo,   // 7 to 12, in the same six layouts; the choice decides what happens next.
  EachToItsCell,
  None,  // A sub-type that the game does not have: nothing to drag anywhere.
};

struct SmallDragLayout {
  Vec2 mainSize, mainPosition;
  Vec2 gridPosition, cell;
  // Beside the main area the options stand in a fixed number of rows, below it in a fixed number of columns.
  bool beside = false;
  int lines = 1;
  Vec2 targetCell;

  // From the middle of the option grid, which fills column by column.
  Vec2 OptionCenter(int index, int count) const;
  // From the middle of the main area, which fills row by row.
  Vec2 TargetCenter(int index) const;
};

struct SmallDragVariant {
  DropRule rule;
  SmallDragLayout layout;
};

// Outside 1 to 14 there is no rule, and every length of the layout is 0.
SmallDragVariant SmallDragVariantOf(int subType);

// Which animation answers a drop: the reactions follow the idle loop, which follows the opening if there is one.
int ReactionIndex(DropRule rule, int optionKey, bool hasOpening);

}  // namespace tumbo
