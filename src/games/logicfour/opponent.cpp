#include "games/logicfour/opponent.h"

namespace tumbo::logicfour {
namespace {

constexpr int kAllRotations = 360;
constexpr int kNear = 1, kWithinTwo = 2;

// The computer's total when it lays this placement; its total as it stands when the placement does not fit.
int ScoreWith(const Board& board, int cell, int rotation) {
  Board scratch = board;
  scratch.Lay(cell, rotation, kComputer);
  return scratch.Score(kComputer);
}

// Rotation by rotation, each over the cells in order.
template <class Visit>
void EachPlacement(const Board& board, Visit visit) {
  for (const int rotation : kRotations) {
    for (int cell = 0; cell < board.size(); ++cell) visit(cell, rotation);
  }
}

}  // namespace

void Opponent::Turn(const Board& board, std::string_view difficulty, int draw, const LayPiece& lay) {
  // Each level also scans the board for patterns of three with a gap; nothing reads what those scans see, so they have
  // no place here.
  if (difficulty == "3") {
    MaxScoreAndConnect(board, lay);
    MaxConnect(board, lay);
  } else if (difficulty == "2") {
    MaxScore(board, lay);
    MaxConnect(board, lay);
  }
  LastResort(board, draw, lay);
}

void Opponent::MaxScore(const Board& board, const LayPiece& lay) {
  EachPlacement(board, [&](int cell, int rotation) {
    const int score = ScoreWith(board, cell, rotation);
    if (score > scoreMax.score) scoreMax = {score, cell, rotation};
  });
  // The bar is the best of the whole game: a turn that does not beat it tries the kept placement again, which lays
  // only when a take-back has emptied its cells.
  if (open() && scoreMax.score >= 1) lay(scoreMax.cell, scoreMax.rotation);
}

void Opponent::MaxScoreAndConnect(const Board& board, const LayPiece& lay) {
  std::vector<Choice> best;
  EachPlacement(board, [&](int cell, int rotation) {
    const int score = ScoreWith(board, cell, rotation);
    if (score > scoreMax.score) {
      best.clear();
      scoreMax.score = score;
    }
    if (score == scoreMax.score) best.push_back({score, cell, rotation});
  });
  if (scoreMax.score < 1) return;
  // Among the placements that reach the best total, the one with most of the computer's pieces close by.
  for (const Choice& choice : best) {
    const int near = board.Neighbours(choice.cell, choice.rotation, kComputer, kWithinTwo);
    if (near > connect16Max.score) connect16Max = {near, choice.cell, choice.rotation};
  }
  if (open() && connect16Max.score >= 1) {
    lay(connect16Max.cell, connect16Max.rotation);
    connect16Max.score = 0;
  }
}

void Opponent::MaxConnect(const Board& board, const LayPiece& lay) {
  EachPlacement(board, [&](int cell, int rotation) {
    const int near = board.Neighbours(cell, rotation, kComputer, kNear);
    if (near > connect8Max.score) connect8Max = {near, cell, rotation};
  });
  // When an earlier stage laid, the count carries over and the next turn's placements must beat it.
  if (open() && connect8Max.score >= 1) {
    lay(connect8Max.cell, connect8Max.rotation);
    connect8Max.score = 0;
  }
}

void Opponent::LastResort(const Board& board, int draw, const LayPiece& lay) {
  const int cells = board.size(), middle = cells / 2;
  for (int k = 0; k < cells && open(); ++k) {
    const int cell = draw == 1 ? cells - 1 - k : draw == 2 ? (middle + k) % cells : k;
    lay(cell, kAllRotations);
  }
}

}  // namespace tumbo::logicfour
