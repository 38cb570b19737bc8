/*
 * Keeps one number per cell for each mark kind and direction, and moves it through a run's life. A
 * recount marks runs, the Keep functions copy entries still equal to D into the lists for the
 * game's end, and the Age functions then raise them, so keeping must come before ageing. TakeBack
 * goes that path backwards, with the take-back lists telling which entries to lower.
 */
#include "games/logicfour/marks.h"

namespace tumbo::logicfour {
namespace {

constexpr int kRunLength = 4;

}  // namespace

Marks::Marks(int cells) {
  for (auto& kind : lists) {
    for (auto& list : kind) list.assign(static_cast<size_t>(cells), 0);
  }
}

Marks::Continuation Marks::Continues(const Board& board, const Run& run, MarkKind kind, int side) const {
  const Direction direction = run.direction;
  const int last = run.cells.back();
  // The same non-zero entry on the cells `from` to `from` + 3 after the run; off the line counts as unmarked.
  const auto markedFrom = [&](int from) {
    int first = 0;
    for (int k = from; k < from + kRunLength; ++k) {
      const auto cell = board.Step(last, direction, k);
      const int entry = cell ? At(kind, direction, *cell) : 0;
      // Equal entries are demanded so that cells from runs of different ages do not pass for one
      // run.
      if (entry == 0 || (k > from && entry != first)) return false;
      first = entry;
    }
    return true;
  };
  const auto held = [&](int steps) {
    const auto cell = board.Step(last, direction, steps);
    return cell && board.At(*cell) == side;
  };
  if (!board.Step(last, direction, kRunLength)) return Continuation::None;
  if (markedFrom(1)) return Continuation::Marked;
  if (direction != kRow) return Continuation::None;
  // One or two of the side's own pieces fill the gap before the marked run: a run on columns 0 to
  // 3 with a piece on 4 and equal marks on 5 to 8 is cut off.
  if ((markedFrom(2) && held(1)) || (markedFrom(3) && held(1) && held(2))) return Continuation::CutOff;
  return Continuation::None;
}

void Marks::Mark(const Run& run, MarkKind kind, MarkKind takeBack, int cell) {
  List(kind, run.direction).at(Index(cell)) += run.direction;
  List(takeBack, run.direction).at(Index(cell)) += run.direction;
}

// Both sides mark a run the same way; a run that is cut off clears its cells in `cutOff`.
bool Marks::MarkRun(const Board& board, const Run& run, MarkKind kind, MarkKind takeBack, int side, MarkKind cutOff) {
  // A run that overlaps a marked one only in part has mixed entries and is refused. One marked
  // whole before passes this test: its entries can go from 2D to 3D, which is still not D, so it
  // does not count as new.
  const int first = At(kind, run.direction, run.cells[0]);
  for (const int cell : run.cells) {
    if (At(kind, run.direction, cell) != first) return false;
  }
  switch (Continues(board, run, kind, side)) {
    case Continuation::Marked:
      return false;
    case Continuation::CutOff:
      for (const int cell : run.cells) List(cutOff, run.direction).at(Index(cell)) = 0;
      return false;
    case Continuation::None:
      break;
  }
  for (const int cell : run.cells) Mark(run, kind, takeBack, cell);
  return true;
}

void Marks::MarkChildRun(const Board& board, const Run& run) {
  if (MarkRun(board, run, kFrame, kFrameTakeBack, kChild, kChildOver)) Mark(run, kStar, kStarTakeBack, run.cells[1]);
}

// kLine serves as the cut-off list too, so a run that is cut off loses its own line entries.
void Marks::MarkComputerRun(const Board& board, const Run& run) {
  MarkRun(board, run, kLine, kLineTakeBack, kComputer, kLine);
}

void Marks::KeepNewChildRuns() {
  for (const Direction direction : kDirections) {
    for (size_t cell = 0; cell < List(kFrame, direction).size(); ++cell) {
      if (List(kFrame, direction)[cell] == direction) List(kChildOver, direction)[cell] = direction;
    }
  }
}

void Marks::KeepNewComputerRuns() {
  for (const Direction direction : kDirections) {
    for (size_t cell = 0; cell < List(kLine, direction).size(); ++cell) {
      if (List(kLine, direction)[cell] == direction) List(kComputerOver, direction)[cell] = direction;
    }
  }
}

void Marks::Age(MarkKind kind) {
  for (const Direction direction : kDirections) {
    for (int& entry : List(kind, direction)) {
      // Zero has to stay zero, or unmarked cells would turn into marks.
      if (entry != 0) entry += direction;
    }
  }
}

void Marks::AgeChild() {
  Age(kFrame);
  Age(kStar);
}

void Marks::AgeComputer() { Age(kLine); }

void Marks::ForgetChildTakeBack() {
  for (const MarkKind kind : {kFrameTakeBack, kStarTakeBack}) {
    for (auto& list : lists[kind]) std::ranges::fill(list, 0);
  }
}

void Marks::TakeBack() {
  for (const Direction direction : kDirections) {
    // The last move's marks were aged once, at its end: they go back to the value that shows them...
    for (const MarkKind kind : {kFrame, kStar, kLine}) {
      // An entry goes from 2D back to D here, its copy for the game's end is cleared while it
      // still equals D, and the undo below takes it to 0. The steps depend on this order.
      for (int& entry : List(kind, direction)) {
        if (entry == 2 * direction) entry = direction;
      }
    }
    // ...and those runs leave the end of the game's lines before their marks go.
    for (size_t cell = 0; cell < List(kFrame, direction).size(); ++cell) {
      if (List(kFrame, direction)[cell] == direction) List(kChildOver, direction)[cell] = 0;
      if (List(kLine, direction)[cell] == direction) List(kComputerOver, direction)[cell] = 0;
    }
    const auto undo = [&](MarkKind kind, MarkKind takeBack) {
      for (size_t cell = 0; cell < List(kind, direction).size(); ++cell) {
        // The take-back entry serves only as a flag: one D comes off, however much it holds.
        if (List(takeBack, direction)[cell] != 0) List(kind, direction)[cell] -= direction;
      }
    };
    undo(kFrame, kFrameTakeBack);
    undo(kStar, kStarTakeBack);
    undo(kLine, kLineTakeBack);
  }
}

}  // namespace tumbo::logicfour
