// Whole-number arithmetic on what a child has typed, and on the formulas that come with a question.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumbo {

// Digits only, however many.
bool IsNumber(std::string_view text);
// "3,*,2" gives 3, × and 2.
std::vector<std::string> FormulaTokens(std::string_view formula);
// Each run of digits, in order.
std::vector<std::string> NumbersIn(std::string_view text);

// The value of a sum, and whether every step of it could be worked out.
struct WorkedSum {
  std::string value;
  bool complete = true;
};
WorkedSum WorkOut(std::string_view source);

namespace Tools {

// The value of "(3+5)×2", which has no blanks. Each step is rounded to a whole number, and an operator that lacks an
// operand is ignored. A division by zero, a number beyond 32 bits or a ")" that closes too little ends the working,
// and what is then on top is the value: "1+6÷0" gives "1", "6÷0" gives "".
std::string CalculateResult(std::string_view source);

// The operators of "( 3 + 5 ) × 2 = 16" in postfix order, without the numbers: "+ ×".
std::string ConvertToRPN(std::string_view formula);

bool Judgenumber(std::string_view text);
bool Judgeoperator(std::string_view text);
// How tightly it binds.
int Judgelevel(std::string_view text);
// The right-hand operand `a` comes first. Halves go to the even neighbour. Empty after a division by zero or beyond
// 32 bits.
std::optional<int> Operator_dected(std::string_view types, std::string_view a, std::string_view b);

}  // namespace Tools
}  // namespace tumbo
