/*
 * Checks a question's choices and turns them into holes by cell, and gives each waiting piece its
 * place in a panel two columns wide.
 */
#include "games/drag/puzzle_rules.h"

#include "engine/base/strings.h"

namespace tumbo {
namespace {

constexpr int kFewPieces = 4, kManyPieces = 6;
constexpr float kColumns[] = {0.227f, 0.773f};
constexpr float kRowsOfFew[] = {0.75f, 0.25f}, kRowsOfMany[] = {0.835f, 0.5f, 0.165f};

bool BelongsSomewhere(const FileRecord& piece) { return piece.position != "0"; }

}  // namespace

std::optional<PuzzlePlan> PlanPuzzle(const QuesContent& content) {
  PuzzlePlan plan{.pieces = content.choiceNum == "1" ? kFewPieces : kManyPieces};
  if (std::ssize(content.choiceList) < plan.pieces) return std::nullopt;
  for (const FileRecord& piece : std::span(content.choiceList).first(plan.pieces)) {
    if (!BelongsSomewhere(piece)) continue;
    // Position "9" fills holes[8]. Text that is no number becomes 0 and, like "10", refuses the
    // whole question.
    const int cell = ParseInt(piece.position).value_or(0);
    if (cell < 1 || cell > kPuzzleCells) return std::nullopt;
    plan.holes[cell - 1] = piece.key;
  }
  plan.rightAnswers = static_cast<int>(std::ranges::count_if(content.choiceList, BelongsSomewhere));
  return plan;
}

Vec2 CalculateAnchors(int index, int pieces) {
  // Of six pieces, index 3 stands in column 1 and row 1, at {0.773, 0.5}.
  return {kColumns[index % 2], (pieces == kFewPieces ? kRowsOfFew : kRowsOfMany)[index / 2]};
}

}  // namespace tumbo
