// The logic-four board and its rules: where a two-cell piece fits, laying it, the runs of four that score, the end of
// the game and the neighbour counts that the computer weighs its moves by. Plain values, with no scene in them: the
// real board and the computer's scratch board are two of these.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/result.h"

namespace tumbo::logicfour {

// What a cell holds. Any other value from the question blocks its cell for both sides.
inline constexpr int kEmpty = 0, kComputer = 1, kChild = 2;

// The four directions of a line, by the codes the marks are kept under. Each runs from the top or left edge.
enum Direction { kRow = 1, kColumn = 2, kDownLeft = 3, kDownRight = 4 };
inline constexpr std::array<Direction, 4> kDirections = {kRow, kColumn, kDownLeft, kDownRight};

// A piece's turn, in degrees counter-clockwise: its second cell lies right, above, left or below its anchor.
inline constexpr std::array<int, 4> kRotations = {0, 90, 180, 270};

// Four or more cells of one side in a line, by its first four cells in line order.
struct Run {
  std::array<int, 4> cells;
  Direction direction;

  bool operator==(const Run&) const = default;
};

class Board {
 public:
  Board() = default;
  // `cells` row by row, row 0 at the top; rows × columns of them.
  Board(int rows, int columns, std::vector<int> cells);

  // The board of a question: its sizes and its cells as decimal texts. Refuses what would not make a whole board.
  static Result<Board> Read(const std::string& rows, const std::string& columns, const std::vector<std::string>& cells);

  int rows() const { return height; }
  int columns() const { return width; }
  int size() const { return static_cast<int>(cells.size()); }
  int At(int cell) const { return cells.at(static_cast<size_t>(cell)); }
  void Set(int cell, int value) { cells.at(static_cast<size_t>(cell)) = value; }
  bool Contains(int cell) const { return cell >= 0 && cell < size(); }
  const std::vector<int>& values() const { return cells; }

  // The cell `steps` along `direction` from `cell`, unless that leaves the board on the way.
  std::optional<int> Step(int cell, Direction direction, int steps = 1) const;
  // The second cell of a piece, unless it would lie off the board.
  std::optional<int> Partner(int anchor, int rotation) const;
  // Both cells on the board and empty.
  bool Fits(int anchor, int rotation) const;
  // Gives both cells to `side` when the piece fits, and says whether it did.
  bool Lay(int anchor, int rotation, int side);

  // Every run of `side`, rows first, then columns, then the down-right and down-left diagonals.
  std::vector<Run> Runs(int side) const;
  int Score(int side) const;
  // Two empty neighbours somewhere, so that a piece still fits.
  bool HasFreePair() const;
  int EmptyCells() const;

  // The cells of `side` around the anchor of a fitting piece, up to `reach` steps away in the eight directions;
  // 0 when the piece does not fit. Only the anchor's neighbours count, not its partner's.
  int Neighbours(int anchor, int rotation, int side, int reach) const;

 private:
  template <class Found>
  void ScanRuns(int side, Found found) const;

  int height = 0, width = 0;
  std::vector<int> cells;
};

// Pieces for each side at the start: the first mover gets the odd one.
struct PieceCounts {
  int firstMover, other;
};
PieceCounts CountPieces(int emptyCells);

}  // namespace tumbo::logicfour
