// The rules of multiple choice: how many tiles a question gets, in what order, and what counts as right.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace tumbo {

inline constexpr int kFewestToConfirm = 2;

struct TileGrid {
  int tiles = 0;
  Vec2 cell;
  int rows = 2;
  bool hasMainPicture = false;
  bool readsOut = false;
  bool judgesItself = false;  // As soon as enough tiles are on, with no confirm button.
};

// No tiles for a subType that it does not know.
TileGrid MultipleChoiceGrid(int subType, bool younger);
// As the question writes it: one that is no number is played as the first.
TileGrid MultipleChoiceGrid(std::string_view subType, bool younger);

// "2,5" gives 2 and 5, and "" gives none. Empty when a piece is no whole number.
std::optional<std::vector<int>> ParseAnswerList(std::string_view text);

// Whether the two lists hold the same numbers, in whatever order.
bool SameKeys(const std::vector<int>& chosen, const std::vector<int>& answer);

// A shuffle after which nothing stands where it stood.
std::vector<int> GetDisorderArray(std::vector<int> array);

}  // namespace tumbo
