#include "games/arithmetic/select_arithmetic_model.h"

#include "engine/base/strings.h"
#include "ui/picture_card.h"

namespace tumbo {

std::string FindArithmeticBoard(const TestDetails& question) {
  const int pressMode = ParseInt(question.quesContents->pressMode).value_or(0);
  const std::string keypad = pressMode >= 1 && pressMode <= 3 ? std::to_string(pressMode) : "";
  if (question.subType == "1") return kKeypadBoard;
  if (question.subType == "3") return kFillInBoard;
  if (keypad.empty()) return "";
  if (question.subType == "2") return kEquationBoards + keypad;
  return question.subType == "4" ? kStepBoards + keypad : "";
}

void SelectArithmeticModel::OnCreate() {
  GetMainInfo();
  StartRoutine(NextLevelResLoad());
}

void SelectArithmeticModel::OnStart() { LoadBoard(FindArithmeticBoard(testDetail())); }

void SelectArithmeticModel::LoadBoard(const std::string& path) {
  // The scene stays without a board, and its return button is the way out.
  if (path.empty())
    return LogError("no arithmetic board for subType {} with pressMode {}", testDetail().subType,
                    std::string_view(testDetail().quesContents->pressMode));
  // Every board path has its template built in, so this only guards against one that was never registered: the scene
  // would wait without a board and without a word.
  if (!Instantiate(path, *ArithmeticPanel)) RefuseQuestion();
}

}  // namespace tumbo
