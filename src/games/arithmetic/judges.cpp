#include "games/arithmetic/judges.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "games/arithmetic/expression.h"

namespace tumbo {
namespace {

bool Wrong(std::string_view reason) {
  Log("{}", reason);
  return false;
}

}  // namespace

std::vector<std::string> KeypadAnswerItems(std::string_view numStr) {
  constexpr std::string_view kDefaultAnswer = "1,+,2,3";
  return Split(numStr.empty() ? kDefaultAnswer : numStr, ',');
}

bool JudgeKeypadFormula(std::string_view typed, std::string_view numStr) {
  constexpr size_t kFormulaLength = 5;
  const auto letters = Letters(typed);
  if (letters.size() != kFormulaLength || letters[3] != "=") return false;
  const std::string &a = letters[0], &sign = letters[1], &b = letters[2], &result = letters[4];
  if (Tools::CalculateResult(a + sign + b) != result) return false;

  if (numStr.empty()) Log("没有答案");
  const auto expected = KeypadAnswerItems(numStr);
  if (expected.size() < kKeypadAnswerItems) return false;
  const auto isOperand = [&](const std::string& digit) { return IsOneOf(digit, expected[0], expected[2]); };
  return isOperand(a) && sign == expected[1] && isOperand(b) && result == expected[3];
}

ExpectedEquation SplitAnswer(std::string_view rightKey) {
  auto tokens = FormulaTokens(rightKey);
  const std::string formula = Join(tokens, " ");
  Log("转换后台符号{}", formula);
  ExpectedEquation expected{.rightAnswer = tokens.back(), .operationOrder = Tools::ConvertToRPN(formula)};
  tokens.pop_back();
  for (const std::string& token : tokens) {
    if (const auto number = ParseInt(token); number && IsNumber(token)) expected.answerNums.push_back(*number);
  }
  Log("运算顺序{}", expected.operationOrder);
  return expected;
}

bool CheckResult(std::string_view typed, const ExpectedEquation& expected) {
  const auto sides = Split(typed, '=');
  const std::string& sum = sides.front();
  const auto [value, complete] = WorkOut(sum);
  if (sides.size() != 2 || value.empty() || value != sides.back()) return Wrong("数学运算错误");
  // What was worked out before a division by zero may equal the result, but such an equation is no less wrong.
  if (!complete) return Wrong("数学运算错误");
  if (value != expected.rightAnswer) return Wrong("运算结果与正确答案不符");

  for (const std::string& sign : Split(expected.operationOrder, ' ')) {
    Log("后台的运算符{}", sign);
    if (!Contains(sum, sign)) return Wrong("输入字符有误");
  }
  // The numbers are read from the line as it stands, not as they were typed: rebuilt from its last three digits after
  // a deletion, a longer number would count as its tail, and a right equation would be judged wrong.
  const auto numsList = NumbersIn(sum);
  const auto& wanted = expected.answerNums;
  for (size_t i = 0; i < wanted.size(); ++i) {
    const auto number = i < numsList.size() ? ParseInt(numsList[i]) : std::nullopt;
    const bool isWanted = number && std::ranges::count(wanted, *number) > 0;
    if (!isWanted || !Contains(sum, std::to_string(wanted[i]))) return Wrong("输入内容有误");
  }
  return true;
}

bool CheckAnswer(std::string_view typed, const ExpectedStep& expected) {
  if (IsNumber(typed))
    return expected.takesBareResult && (ParseInt(typed) == expected.finalAnswer || Wrong("答案错误"));

  // Read from the line as it stands, as for the equation: a longer number that a deletion reopened counts whole.
  for (const std::string& number : NumbersIn(typed)) {
    if (std::ranges::count(expected.numbers, number) == 0) return Wrong("不包含数字:   " + number);
  }
  const auto [value, complete] = WorkOut(typed);
  Log("输入计算结果{}", value);
  // A line with a division by zero is wrong, whatever was worked out before it.
  return (complete && ParseInt(value) == expected.finalAnswer) || Wrong("计算答案错误");
}

}  // namespace tumbo
