// How taps on two rows of items make and undo the lines between them.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace tumbo {

// With LimitChoice a line is final; with FreedomChioce a tap on either of its items undoes it.
enum class GameRule { LimitChoice, FreedomChioce };
enum class JudgeRule { AutoJudge, ConfirmButtonJudge };

enum LineRow { kUp, kDown };

class LineBoard {
 public:
  explicit LineBoard(int itemsInRow = 0, GameRule rule = GameRule::FreedomChioce) : rule(rule), downOf(itemsInRow) {}

  void Tap(LineRow row, int index);

  // The item of the other row that this one is joined to.
  std::optional<int> PartnerOf(LineRow row, int index) const;
  // The item waits for a partner. A row has at most one that does.
  bool IsSelected(LineRow row, int index) const { return selected[row] == index; }
  bool IsComplete() const;

 private:
  GameRule rule;
  std::vector<std::optional<int>> downOf;
  std::array<std::optional<int>, 2> selected;
};

}  // namespace tumbo
