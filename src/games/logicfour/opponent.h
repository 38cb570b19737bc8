// The computer's move choice. A turn runs a fixed line of stages for its difficulty; each stage may lay one piece, and
// acts only while no piece has been laid this turn, so the first one that lays decides the move. The middle and
// hardest levels try each placement on a scratch copy of the board. What the stages keep lasts for the whole game.
#pragma once

#include <functional>
#include <string_view>

#include "games/logicfour/board.h"

namespace tumbo::logicfour {

// A placement that the computer asks the game to lay. `rotation` 360 tries 0, 90, 180 and 270 in turn. Gives
// whether a piece was laid; the game also recounts, redraws and tests for the end whether or not one was.
using LayPiece = std::function<bool(int cell, int rotation)>;

struct Choice {
  int score = 0, cell = 0, rotation = 0;
};

class Opponent {
 public:
  // One computer turn on `board`. `draw` is 0, 1 or 2, the chance that orders the last resort's scan.
  void Turn(const Board& board, std::string_view difficulty, int draw, const LayPiece& lay);

  // The stages, each laying through `lay` only while nothing was laid this turn.
  void MaxScoreAndConnect(const Board& board, const LayPiece& lay);
  void MaxScore(const Board& board, const LayPiece& lay);
  void MaxConnect(const Board& board, const LayPiece& lay);
  void LastResort(const Board& board, int draw, const LayPiece& lay);

  // The best total the computer has reached on the scratch board this game; it is never lowered.
  const Choice& bestScore() const { return scoreMax; }

 private:
  void Lay(const LayPiece& lay, int cell, int rotation);

  Choice scoreMax, connect8Max, connect16Max;
  bool laidThisTurn = false;
};

}  // namespace tumbo::logicfour
