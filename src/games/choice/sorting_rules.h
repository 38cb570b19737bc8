// The rules of the classification game: which tile lies in which slot of the two areas, and what the answer is.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace tumbo {

inline constexpr int kSortingTiles = 10;
inline constexpr int kSlotsPerArea = 5;

// The tile numbers in each of the two areas, in slot order.
using TileGroups = std::array<std::vector<int>, 2>;

struct SortingAnswer {
  TileGroups phase1;
  // The second phase sorts the first area's tiles again; those of the second area are put away.
  std::optional<TileGroups> phase2;
};

// From the four lists of 1-based positions, in order. A position may name a tile that is not there, which makes its
// area wrong. Empty when a list is no numbers, a phase needs more tiles than it has, or a first phase that leads on
// has an answer that the ten slots cannot show.
std::optional<SortingAnswer> ReadSortingAnswer(std::array<std::string_view, 4> lists, int tiles);

// An area that nothing belongs in is right whatever it holds.
bool IsAreaRight(const std::vector<int>& placed, const std::vector<int>& answer);
// As many tiles are placed as the answer has.
bool IsComplete(const TileGroups& placed, const TileGroups& answer);

// The area that takes a tile whose middle is at `point`. Each is generous on every side but the one facing the other.
std::optional<int> AreaAt(Vec2 point, const std::array<Rect, 2>& areas, float halfTile);

enum class Drop { Outside, Placed, Replaced, AreaFull, Unchanged };

// `slot` is the occupied slot of `area` that the tile was let go over, if any. Gaps close at once.
Drop DropTile(TileGroups& placed, int tile, std::optional<int> area, std::optional<int> slot = {});

}  // namespace tumbo
