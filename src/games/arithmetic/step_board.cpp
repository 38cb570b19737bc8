#include "games/arithmetic/step_board.h"

#include "games/arithmetic/expression.h"

namespace tumbo {

bool P2ArithmeticBoard::SetUp() {
  const QuesContent& content = testDetail().quesContents;
  const auto answer = content.operation.empty() ? std::nullopt : ParseInt(content.operation.back().item);
  // Every line is judged against the final result: without a whole number there, no line could be judged at all.
  if (!answer) return false;
  subjectText->text = AsShown(Join(FormulaTokens(content.formula), ""));

  Node& column = textGroup->node();
  const size_t last_InputID = content.operation.size() - 1;
  for (size_t id = 0; id <= last_InputID; ++id) {
    const std::string step = Join(FormulaTokens(content.operation[id].item), ",");
    Log("第{0}个输入框,内容为:{1}", id, step);
    auto& area = *Instantiate(kInputAreaTemplate, column)->Get<P2InputArea>();
    area.expected = {
        .numbers = NumbersIn(step), .finalAnswer = *answer, .takesBareResult = id == 0 || id == last_InputID};
    inputAreas.push_back(area);
  }
  SpreadLines();
  for (size_t id = 1; id <= last_InputID; ++id) inputAreas[id]->node().SetActive(false);
  return true;
}

// The formula and every line share the sheet's height with even gaps, so that a short working leaves no empty lower
// half; a long one keeps a narrow gap and is shrunk to fit.
void P2ArithmeticBoard::SpreadLines() {
  constexpr float kNarrowestGap = 24;
  Node& formula = subjectText->node();
  Node& column = textGroup->node();
  const float sheet = formula.parent()->rect().size.y, lines = static_cast<float>(inputAreas.size());
  const float gap =
      std::max(kNarrowestGap, (sheet - formula.size.y - lines * inputAreas.front()->node().size.y) / (lines + 2));
  formula.position.y = -gap;
  column.position.y = -(2 * gap + formula.size.y);
  column.size.y = sheet - formula.size.y - 3 * gap;
  textGroup->spacing.y = gap;
  column.scale = Vec2(std::min(1.f, column.size.y / textGroup->PreferredSize().y));
}

void P2ArithmeticBoard::OpenLine(size_t id) {
  Log("切换ID=>{}", id);
  curr_InputID = id;
  inputAreas[id]->node().SetActive(true);
}

void P2ArithmeticBoard::Press(const KeyModule& key) {
  P2InputArea& area = *inputAreas[curr_InputID];
  if (key.toolType != ToolType::Confirm) return Edit(area.line, key, *area.field.text);
  if (area.line.lastKeyModule().toolType == ToolType::Numbers) StartRoutine(Calculate(area));
}

Routine P2ArithmeticBoard::Calculate(Handle<P2InputArea> area) {
  const bool right = CheckAnswer(area->line.text(), area->expected);
  area->field.ShowVerdict(right);
  if (area == inputAreas.back() || (right && IsNumber(area->line.text()))) co_return co_await GameOver(right);

  Log("回答{}", right ? "正确" : "错误");
  PlayVerdict(right);
  if (right) OpenLine(curr_InputID + 1);
  shell.BlockTouches(true);
  co_await Seconds(SumField::kShakeSeconds);
  shell.BlockTouches(false);
  if (right) co_return;
  area->line.Clear();
  area->field.text->text.clear();
  area->field.ClearVerdict();
}

}  // namespace tumbo
