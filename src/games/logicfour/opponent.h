// The computer's move choice. A turn runs a fixed line of stages for its difficulty; each stage may lay one piece, and
// acts only while the game's count of pieces laid since the computer's turn began is 0, so the first one that lays
// decides the move. The middle and hardest levels try each placement on a scratch copy of the board. What the stages
// keep lasts for the whole game.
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
  // `laid` is the game's count of pieces laid on its board since the computer's turn began: the game sets it to 0 when
  // the turn begins and raises it for every piece laid, the child's too, so a stage run outside a turn lays nothing
  // once any piece is down.
  explicit Opponent(const int& laid) : laid(&laid) {}

  // One computer turn on `board`. `draw` is 0, 1 or 2, the chance that orders the last resort's scan.
  void Turn(const Board& board, std::string_view difficulty, int draw, const LayPiece& lay);

  // The stages, each laying through `lay` only while the count is 0.
  void MaxScoreAndConnect(const Board& board, const LayPiece& lay);
  void MaxScore(const Board& board, const LayPiece& lay);
  void MaxConnect(const Board& board, const LayPiece& lay);
  void LastResort(const Board& board, int draw, const LayPiece& lay);

  // The best total the computer has reached on the scratch board this game; it is never lowered.
  const Choice& bestScore() const { return scoreMax; }

 private:
  bool open() const { return *laid == 0; }

  const int* laid;
  Choice scoreMax, connect8Max, connect16Max;
};

}  // namespace tumbo::logicfour
