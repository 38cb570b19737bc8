/*
 * Answers the questions of the grid game from plain cell numbers, counted row by row from the top
 * left. Step turns a cell into row and column and back, and Partner, Fits, Lay and Neighbours rest
 * on it, so the edge test lives there. Runs and Score share one scan and so agree on what counts.
 * Nothing is cached: a Set or a Lay shows in the next answer.
 */
#include "games/logicfour/board.h"

#include <ranges>

#include "engine/base/strings.h"

namespace tumbo::logicfour {
namespace {

constexpr int kRunLength = 4;

struct Offset {
  int rows, columns;
};

constexpr Offset OffsetOf(Direction direction) {
  switch (direction) {
    case kRow:
      return {0, 1};
    case kColumn:
      return {1, 0};
    case kDownLeft:
      return {1, -1};
    case kDownRight:
      return {1, 1};
  }
  return {0, 0};
}

}  // namespace

Board::Board(int rows, int columns, std::vector<int> values) : height(rows), width(columns), cells(std::move(values)) {}

Result<Board> Board::Read(const std::string& rows, const std::string& columns, const std::vector<std::string>& texts) {
  const auto height = ParseInt(rows), width = ParseInt(columns);
  if (!height || !width || *height < 1 || *width < 1) return Failure{"the board has no size"};
  // Multiplied in 64 bits, since 65536 rows of 65536 columns would overflow a 32-bit int.
  if (static_cast<int64_t>(*height) * *width != static_cast<int64_t>(texts.size())) {
    return Failure{"the board's cells do not fill it"};
  }
  std::vector<int> values;
  for (const std::string& text : texts) {
    const auto value = ParseInt(text);
    if (!value) return Failure{"a cell of the board is no number"};
    values.push_back(*value);
  }
  return Board(*height, *width, std::move(values));
}

std::optional<int> Board::Step(int cell, Direction direction, int steps) const {
  if (!Contains(cell)) return {};
  const Offset offset = OffsetOf(direction);
  // Row and column move apart, so a step cannot wrap: with 10 columns, cell 9 one step along kRow
  // reaches column 10 and yields nothing, not cell 10.
  const int row = cell / width + offset.rows * steps, column = cell % width + offset.columns * steps;
  if (row < 0 || row >= height || column < 0 || column >= width) return {};
  return row * width + column;
}

std::optional<int> Board::Partner(int anchor, int rotation) const {
  switch (rotation) {
    case 0:
      return Step(anchor, kRow, 1);
    case 90:
      return Step(anchor, kColumn, -1);
    case 180:
      return Step(anchor, kRow, -1);
    case 270:
      return Step(anchor, kColumn, 1);
    default:
      return {};
  }
}

bool Board::Fits(int anchor, int rotation) const {
  const auto partner = Partner(anchor, rotation);
  // The partner is tested first: it is also absent when the anchor is off the board, where At
  // would throw.
  return partner && At(anchor) == kEmpty && At(*partner) == kEmpty;
}

bool Board::Lay(int anchor, int rotation, int side) {
  // Both cells are checked before the first is written, so no half piece is left behind.
  if (!Fits(anchor, rotation)) return false;
  Set(anchor, side);
  Set(*Partner(anchor, rotation), side);
  return true;
}

template <class Found>
void Board::ScanRuns(int side, Found found) const {
  // A run is found at its first cell: one that holds the side and whose predecessor on the line does not.
  for (const Direction direction : {kRow, kColumn, kDownRight, kDownLeft}) {
    const Offset offset = OffsetOf(direction);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const auto holds = [&](int k) {
          const int r = row + offset.rows * k, c = column + offset.columns * k;
          return r >= 0 && r < height && c >= 0 && c < width && cells[static_cast<size_t>(r * width + c)] == side;
        };
        // Five in a row from column 0 count once: column 1 has a predecessor that holds the side.
        bool whole = holds(0) && !holds(-1);
        for (int k = 1; k < kRunLength && whole; ++k) whole = holds(k);
        if (!whole) continue;
        // With 10 columns kDownLeft steps by 9, so a run from cell 3 is 3, 12, 21, 30.
        const int step = offset.rows * width + offset.columns, first = row * width + column;
        found(Run{{first, first + step, first + 2 * step, first + 3 * step}, direction});
      }
    }
  }
}

std::vector<Run> Board::Runs(int side) const {
  std::vector<Run> runs;
  ScanRuns(side, [&runs](const Run& run) { runs.push_back(run); });
  return runs;
}

int Board::Score(int side) const {
  int count = 0;
  ScanRuns(side, [&count](const Run&) { ++count; });
  return count;
}

bool Board::HasFreePair() const {
  for (int cell = 0; cell < size(); ++cell) {
    if (At(cell) != kEmpty) continue;
    // Right and down are enough: a pair to the left or above is found from its other cell.
    for (const Direction direction : {kRow, kColumn}) {
      const auto next = Step(cell, direction);
      if (next && At(*next) == kEmpty) return true;
    }
  }
  return false;
}

int Board::EmptyCells() const { return static_cast<int>(std::ranges::count(cells, kEmpty)); }

int Board::Neighbours(int anchor, int rotation, int side, int reach) const {
  if (!Fits(anchor, rotation)) return 0;
  int count = 0;
  for (const Direction direction : kDirections) {
    for (int distance = 1; distance <= reach; ++distance) {
      for (const int steps : {-distance, distance}) {
        const auto cell = Step(anchor, direction, steps);
        // A cell past a gap counts as well; the steps do not stop at the first other cell.
        if (cell && At(*cell) == side) ++count;
      }
    }
  }
  return count;
}

PieceCounts CountPieces(int emptyCells) {
  // 78 empty cells make 39 pieces, 20 for the first mover and 19 for the other; an odd cell is
  // dropped.
  const int pieces = emptyCells / 2;
  return {(pieces + 1) / 2, pieces / 2};
}

}  // namespace tumbo::logicfour
