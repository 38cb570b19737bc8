// The bookkeeping of the marks on scoring runs: frames and a star for the child's new runs, fading lines for the
// computer's, and every run of the game drawn as a line at the end. A run's entries are D (its direction's code) on
// the move that made it, which is when it is shown; each later move adds D, so nothing is shown twice; take-back
// undoes what the last move added. The marks are decoration: they never change a score.
#pragma once

#include "games/logicfour/board.h"

namespace tumbo::logicfour {

enum MarkKind {
  kFrame,          // the child's runs, on their four cells
  kStar,           // the same, on the second cell only, where the star between the four sits
  kFrameTakeBack,  // what marking added since the child's last confirm
  kStarTakeBack,   //
  kChildOver,      // the child's runs that the end of the game draws
  kLine,           // the computer's runs
  kLineTakeBack,   // what marking added to them, ever
  kComputerOver,   // the computer's runs that the end of the game draws
  kMarkKinds
};

class Marks {
 public:
  explicit Marks(int cells = 0);

  int At(MarkKind kind, Direction direction, int cell) const { return List(kind, direction).at(Index(cell)); }
  // Marked by the last move, and to be shown by the next drawing.
  bool IsNew(MarkKind kind, Direction direction, int cell) const { return At(kind, direction, cell) == direction; }

  // What the recount reports of each run on the real board.
  void MarkChildRun(const Board& board, const Run& run);
  void MarkComputerRun(const Board& board, const Run& run);
  // The runs just marked become the ones the end of the game draws.
  void KeepNewChildRuns();
  void KeepNewComputerRuns();

  // After each move of that side, so that what was shown is not shown again.
  void AgeChild();
  void AgeComputer();
  // The child confirms a new piece.
  void ForgetChildTakeBack();
  // The child takes back the last piece and the computer's reply.
  void TakeBack();

 private:
  static size_t Index(int cell) { return static_cast<size_t>(cell); }
  std::vector<int>& List(MarkKind kind, Direction direction) {
    return lists[static_cast<size_t>(kind)][static_cast<size_t>(direction - 1)];
  }
  const std::vector<int>& List(MarkKind kind, Direction direction) const {
    return lists[static_cast<size_t>(kind)][static_cast<size_t>(direction - 1)];
  }
  // Whether the run carries on into one that is marked already, or was cut off by its own side's pieces.
  enum class Continuation { None, Marked, CutOff };
  Continuation Continues(const Board& board, const Run& run, MarkKind kind, int side) const;
  void Mark(const Run& run, MarkKind kind, MarkKind takeBack, int cell);
  // True when the run was newly marked.
  bool MarkRun(const Board& board, const Run& run, MarkKind kind, MarkKind takeBack, int side, MarkKind cutOff);
  void Age(MarkKind kind);

  std::array<std::array<std::vector<int>, kDirections.size()>, kMarkKinds> lists;
};

}  // namespace tumbo::logicfour
