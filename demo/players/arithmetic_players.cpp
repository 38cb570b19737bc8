#include "demo/players/arithmetic_players.h"

#include "demo/players/players.h"
#include "games/arithmetic/arithmetic_board.h"
#include "games/arithmetic/expression.h"
#include "games/arithmetic/judges.h"
#include "games/arithmetic/select_arithmetic_model.h"

namespace tumbo::demo {
namespace {

std::string Written(std::string_view formula) { return Join(FormulaTokens(formula), ""); }

// Off by one in the last digit, unless it is to be right.
std::string Attempt(std::string text, bool right) {
  if (!right && !text.empty()) text.back() = text.back() == '9' ? '8' : static_cast<char>(text.back() + 1);
  return text;
}

std::string KeysFor(const TestDetails& question, bool right) {
  const QuesContent& content = question.quesContents;
  if (question.subType == "1") {
    const auto items = KeypadAnswerItems(content.answer);
    // An answer that the board can match with nothing leaves only a wrong formula to type.
    if (items.size() < kKeypadAnswerItems) return "1+1=2\n";
    return Attempt(items[0] + items[1] + items[2] + "=" + items[3], right) + "\n";
  }
  // The keypads have no minus to begin a number with, and an equation needs a number after "=".
  if (question.subType == "2") {
    const std::string written = Written(content.answer);
    return (IsNumber(FormulaTokens(content.answer).back()) ? Attempt(written, right) : "1+1=2") + "\n";
  }
  if (question.subType == "3")
    return Attempt(ReplaceAll(content.num1 + content.num2 + content.num3, "-", ""), right) + "\n";
  std::vector<std::string> lines;
  for (const auto& step : content.operation) lines.push_back(ReplaceAll(Written(step.item), "-", ""));
  return Attempt(Join(lines, "\n"), right) + "\n";
}

Routine PlayArithmetic(Turn turn) {
  const auto scene = co_await See<SelectArithmeticModel>("the arithmetic scene");
  if (FindArithmeticBoard(scene->testDetail()).empty()) co_return co_await LeaveTheEmptyQuestion();
  const auto board = co_await See<ArithmeticBoard>("a board");
  // A board that refused its question stands behind the error dialog, which the parent answers.
  if (!board->isPlayable()) co_return;
  co_await TypeKeys(KeysFor(board->testDetail(), turn.right));
}

}  // namespace

Routine TypeKeys(std::string keys) {
  const auto board = co_await See<ArithmeticBoard>("a board");
  for (const std::string& letter : Letters(keys)) {
    const std::string label = letter == "\n" ? kConfirmKey : letter;
    const auto buttons = board->node().AllBelow<Button>();
    const auto key = std::ranges::find(buttons, label, [](const Button* button) { return button->node().name; });
    if (key == buttons.end()) throw std::runtime_error("the keypad has no key " + label);
    co_await Tap((*key)->node());
  }
}

void AddArithmeticPlayers(Players& players) { players.push_back({"GreatageTapGame", PlayArithmetic}); }

}  // namespace tumbo::demo
