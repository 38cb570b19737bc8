/*
 * Holds the layout table of multiple choice and the pure functions that read the answer, compare a
 * selection with it and shuffle the tiles.
 */
#include "games/choice/multiple_rules.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/scene/random.h"

namespace tumbo {
namespace {

struct GridRow {
  int subType;
  TileGrid younger, older;
};

const GridRow kGrids[] = {
    {1, {.tiles = 4, .cell = {590, 415}, .readsOut = true}, {.tiles = 4, .cell = {350, 350}, .hasMainPicture = true}},
    {2, {.tiles = 6, .cell = {530, 370}}, {.tiles = 6, .cell = {430, 350}}},
    {3, {.tiles = 8, .cell = {350, 350}}, {.tiles = 8, .cell = {350, 350}}},
    {4, {.tiles = 10, .cell = {280, 280}}, {.tiles = 10, .cell = {280, 280}}},
    {5, {.tiles = 3, .cell = {490, 880}, .rows = 1}, {.tiles = 3, .cell = {490, 880}, .rows = 1, .judgesItself = true}},
};

}  // namespace

TileGrid MultipleChoiceGrid(int subType, bool younger) {
  const auto row = std::ranges::find(kGrids, subType, &GridRow::subType);
  if (row == std::end(kGrids)) return {};
  return younger ? row->younger : row->older;
}

// Text that is no number takes the row of subType 1, but a number without a row, such as 7, gets a
// grid with no tiles.
TileGrid MultipleChoiceGrid(std::string_view subType, bool younger) {
  constexpr int kDefaultSubType = 1;
  return MultipleChoiceGrid(ParseInt(subType).value_or(kDefaultSubType), younger);
}

std::optional<std::vector<int>> ParseAnswerList(std::string_view text) {
  std::vector<int> numbers;
  if (text.empty()) return numbers;
  for (const std::string& piece : Split(text, ',')) {
    const auto number = ParseInt(piece);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

bool SameKeys(const std::vector<int>& chosen, const std::vector<int>& answer) {
  // Repeats count: 2,2,5 does not match 2,5,5.
  return std::ranges::is_permutation(chosen, answer);
}

std::vector<int> GetDisorderArray(std::vector<int> array) {
  const int count = static_cast<int>(array.size());
  // The partner is drawn from the places after i, so what leaves place i cannot come back to it:
  // 0,1,2 may go to 1,0,2 and then 1,2,0. A single element stays where it is.
  for (int i = 0; i + 1 < count; ++i) std::swap(array[i], array[RandomInt(i + 1, count)]);
  return array;
}

}  // namespace tumbo
