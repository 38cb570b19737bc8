#include "games/arithmetic/select_arithmetic_model.h"

#include "engine/base/strings.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

std::string BoardFor(const TestDetails& question) {
  const std::string pressMode = std::to_string(ParseInt(question.quesContents->pressMode).value_or(0));
  if (question.subType == "1") return kKeypadBoard;
  if (question.subType == "2") return kEquationBoards + pressMode;
  if (question.subType == "3") return kFillInBoard;
  return question.subType == "4" ? kStepBoards + pressMode : "";
}

}  // namespace

void SelectArithmeticModel::OnCreate() {
  GetMainInfo();
  StartRoutine(NextLevelResLoad());
}

void SelectArithmeticModel::OnStart() { LoadBoard(BoardFor(testDetail())); }

void SelectArithmeticModel::LoadBoard(const std::string& path) {
  if (!Instantiate(path, *ArithmeticPanel)) RefuseQuestion();
}

}  // namespace tumbo
