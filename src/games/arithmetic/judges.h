// Whether what a child typed answers the question. Expected answers come as the server writes them, with commas.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tumbo {

// "3+4=7" against "4,+,3,7". Only one-digit numbers can be right; the operands may come in either order.
bool JudgeKeypadFormula(std::string_view typed, std::string_view numStr);
inline constexpr size_t kKeypadAnswerItems = 4;
// What that compares with: "4,+,3,7" gives 4, +, 3 and 7, and an empty answer stands for 1+2=3. Fewer than four items
// match nothing.
std::vector<std::string> KeypadAnswerItems(std::string_view numStr);

struct ExpectedEquation {
  std::string rightAnswer;
  std::vector<int> answerNums;
  std::string operationOrder;
};

// Takes "(,3,+,5,),*,2,=,16" apart.
ExpectedEquation SplitAnswer(std::string_view rightKey);
// An equation that holds, with the expected result, operators and numbers in any order.
bool CheckResult(std::string_view typed, const ExpectedEquation& expected);

struct ExpectedStep {
  std::vector<std::string> numbers;  // Those that the line may use.
  int finalAnswer = 0;
  bool takesBareResult = false;
};

// A line of a working keeps the value of the sum.
bool CheckAnswer(std::string_view typed, const ExpectedStep& expected);

}  // namespace tumbo
