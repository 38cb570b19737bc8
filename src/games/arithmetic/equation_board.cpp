/*
 * Edits one typed equation key by key and, on confirm, judges it against the answer that SetUp
 * split.
 */
#include "games/arithmetic/equation_board.h"

#include "games/arithmetic/expression.h"

namespace tumbo {

bool P0ArithmeticBoard::SetUp() {
  const std::string& rightKey = testDetail().quesContents->answer;
  Log("后台正确答案{}", rightKey);
  expected = SplitAnswer(rightKey);
  return true;
}

void P0ArithmeticBoard::Press(const KeyModule& key) {
  if (key.toolType == ToolType::Confirm) return Calculate();
  Edit(line, key, *field.text);
}

void P0ArithmeticBoard::Calculate() {
  // Without an "=" the confirm key does nothing; "3+5=" gets a message. Neither ends the question.
  if (!Contains(line.text(), "=")) return;
  if (line.text().ends_with('=')) return DispatchUIEvent(UIEventCode::ShowErrorText, kFollowTheRules);
  Log("输入内容{}", line.text());
  const bool right = CheckResult(line.text(), expected);
  field.ShowVerdict(right);
  StartRoutine(GameOver(right));
}

}  // namespace tumbo
