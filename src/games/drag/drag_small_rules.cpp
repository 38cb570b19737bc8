/*
 * Turns a sub-type into its drop rule and layout, and works out where options and cells stand. The
 * tables are indexed by sub-type, so the order of their rows matters. Nothing here keeps state:
 * each result depends on the arguments and the layout alone.
 */
#include "games/drag/drag_small_rules.h"

#include <algorithm>

namespace tumbo {
namespace {

constexpr float kSpacing = 50;

// Row 0 serves sub-types 1 and 7, row 1 serves 2 and 8, and so on.
constexpr SmallDragLayout kOntoMainArea[] = {
    {.mainSize = {1400, 600}, .mainPosition = {0, 50}, .gridPosition = {0, -475}, .cell = {580, 260}, .lines = 2},
    {.mainSize = {1100, 760},
     .mainPosition = {550, -50},
     .gridPosition = {-215, -50},
     .cell = {430, 370},
     .beside = true,
     .lines = 2},
    {.mainSize = {1400, 600}, .mainPosition = {0, 40}, .gridPosition = {0, -480}, .cell = {510, 270}, .lines = 3},
    {.mainSize = {1100, 760},
     .mainPosition = {550, -50},
     .gridPosition = {-257.5, -50},
     .cell = {515, 240},
     .beside = true,
     .lines = 3},
    {.mainSize = {1400, 600}, .mainPosition = {0, 40}, .gridPosition = {0, -480}, .cell = {340, 270}, .lines = 4},
    {.mainSize = {1000, 800},
     .mainPosition = {500, -50},
     .gridPosition = {-325, -50},
     .cell = {300, 300},
     .beside = true,
     .lines = 2},
};

// Here mainSize is a whole multiple of targetCell: two cells side by side for sub-type 13, two by
// two for 14.
constexpr SmallDragLayout kOntoCells[] = {
    {.mainSize = {1200, 580},
     .mainPosition = {0, 40},
     .gridPosition = {0, -480},
     .cell = {560, 270},
     .lines = 2,
     .targetCell = {600, 580}},
    {.mainSize = {1360, 660},
     .mainPosition = {0, 40},
     .gridPosition = {0, -480},
     .cell = {360, 180},
     .lines = 4,
     .targetCell = {680, 330}},
};

int DivideUp(int count, int by) { return (count + by - 1) / by; }

// The middle of a place in a centred grid whose first row is at the top.
Vec2 GridPoint(Vec2 place, Vec2 places, Vec2 pitch) { return (place - (places - 1.f) / 2.f) * pitch * Vec2(1, -1); }

}  // namespace

// The count must be at least 1, or rows would be 0 and divide the index. Three options beside the
// main area, in two rows of 430 by 370 cells, stand at (-240, 210), (-240, -210) and (240, 210).
Vec2 SmallDragLayout::OptionCenter(int index, int count) const {
  if (lines < 1) return {};
  const int rows = beside ? std::min(lines, count) : DivideUp(count, lines);
  return GridPoint({index / rows, index % rows}, {DivideUp(count, rows), rows}, cell + kSpacing);
}

Vec2 SmallDragLayout::TargetCenter(int index) const {
  // Rounding comes before the cast, which would cut a quotient just under 2 down to 1.
  const Vec2 places = glm::round(mainSize / targetCell);
  const int columns = static_cast<int>(places.x);
  return GridPoint({index % columns, index / columns}, places, targetCell);
}

SmallDragVariant SmallDragVariantOf(int subType) {
  constexpr int kPlain = std::size(kOntoMainArea);
  if (subType < 1 || subType > 2 * kPlain + std::ssize(kOntoCells)) return {DropRule::None, {.lines = 0}};
  const int row = subType - 1;
  // Sub-type 14 gives row 13 and so the second cell layout. Sub-type 8 gives row 7, which is
  // AnyWillDo with the second plain layout.
  if (row >= 2 * kPlain) return SmallDragVariant{DropRule::EachToItsCell, kOntoCells[row - 2 * kPlain]};
  return SmallDragVariant{row < kPlain ? DropRule::OneIsRight : DropRule::AnyWillDo, kOntoMainArea[row % kPlain]};
}

int ReactionIndex(DropRule rule, int optionKey, bool hasOpening) {
  // After an opening, option key 2 plays animation 3 under AnyWillDo, while OneIsRight plays 2
  // whatever the key. The caller checks that the animation exists.
  return (rule == DropRule::AnyWillDo ? optionKey : 1) + (hasOpening ? 1 : 0);
}

}  // namespace tumbo
