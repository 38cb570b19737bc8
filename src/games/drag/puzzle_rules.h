// The jigsaw's rules: which pieces there are, where they belong and where they wait.
#pragma once

#include <array>
#include <optional>

#include "core/model/game_json_model.h"
#include "engine/base/math.h"

namespace tumbo {

inline constexpr int kPuzzleSide = 3, kPuzzleCells = kPuzzleSide * kPuzzleSide;

struct PuzzlePlan {
  int pieces = 0;
  // By cell, row by row: the key of the piece that belongs there; nothing where the picture is whole.
  std::array<std::optional<int>, kPuzzleCells> holes;
  // How many of the list's entries belong somewhere, whether they are among the pieces or not.
  int rightAnswers = 0;
};

// Empty when the list is too short, or a piece's position is no cell.
std::optional<PuzzlePlan> PlanPuzzle(const QuesContent& content);

// Where a piece waits, as a fraction of the panel.
Vec2 CalculateAnchors(int index, int pieces);

}  // namespace tumbo
