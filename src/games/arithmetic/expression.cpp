/*
 * Works out typed sums and takes formulas apart. WorkOut reads the text letter by letter into an
 * Evaluation, which keeps numbers and operators on two stacks and applies a waiting operator when
 * one that binds no tighter follows, a bracket closes or the end marker comes. A step that cannot
 * be worked out stops it, and the number then on top is the value. ConvertToRPN is separate: it
 * orders the operators alone and computes nothing.
 */
#include "games/arithmetic/expression.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

constexpr char kEndMarker[] = "!";
constexpr int kUnknownOperatorResult = 999;

bool IsDigit(char letter) { return letter >= '0' && letter <= '9'; }
bool IsBracket(std::string_view text) { return IsOneOf(text, "(", ")"); }
int OperatorLevel(std::string_view text) { return IsOneOf(text, "×", "÷", "(") ? 1 : 0; }

double Addition(double a, double b) { return b + a; }
double Subduction(double a, double b) { return b - a; }
double Multiplication(double a, double b) { return b * a; }
// Infinity fails the range check in Operator_dected, which makes the result empty. 0÷0 needs this
// too: as NaN it would pass both comparisons there.
double Division(double a, double b) { return a == 0 ? std::numeric_limits<double>::infinity() : b / a; }

constexpr std::pair<std::string_view, double (*)(double, double)> kOperations[] = {
    {"+", Addition}, {"-", Subduction}, {"×", Multiplication}, {"÷", Division}};

std::string Pop(std::vector<std::string>& stack) {
  std::string top = std::move(stack.back());
  stack.pop_back();
  return top;
}

// Each step says whether the sum can still be worked out.
class Evaluation {
 public:
  // For "12" the 1 is pushed and the 2 joined to it. continuesNumber is set only straight after a
  // digit, so the number on top is the one being typed.
  void TakeDigit(const std::string& digit, bool continuesNumber) {
    continuesNumber ? void(stack_number.back() += digit) : stack_number.push_back(digit);
  }

  bool TakeOperator(const std::string& sign) {
    if (!stack_operator.empty() && sign != "(") {
      if (sign == ")") return CloseBracket();
      // Waiting operators of the same level go first, so "8-3-2" becomes 5-2 and gives 3; in
      // "2+3×4" the + binds less than × and waits.
      if (!ReduceFrom(Tools::Judgelevel(sign))) return false;
    }
    stack_operator.push_back(sign);
    return true;
  }

  // Applies the waiting operators of that level and above, back to an open bracket.
  bool ReduceFrom(int level) {
    // An operator short of an operand stays waiting: "3+" ends with the value 3 and counts as
    // complete.
    while (HasOperator() && stack_number.size() >= 2 && Tools::Judgelevel(stack_operator.back()) >= level) {
      if (!Reduce()) return false;
    }
    return true;
  }

  std::string value() const { return stack_number.empty() ? "" : stack_number.back(); }

 private:
  bool HasOperator() const { return !stack_operator.empty() && stack_operator.back() != "("; }

  bool CloseBracket() {
    // The operands are not counted first as in ReduceFrom, so "(3+)" fails in Reduce and ends the
    // working with an empty value.
    while (HasOperator()) {
      if (!Reduce()) return false;
    }
    if (!stack_operator.empty()) stack_operator.pop_back();
    return true;
  }

  // Each operand is taken off only once it has been read as a number, so an operand that is none stays on top.
  bool Reduce() {
    if (stack_number.empty() || !ParseInt(stack_number.back())) return false;
    const std::string right = Pop(stack_number);
    if (stack_number.empty() || !ParseInt(stack_number.back())) return false;
    const std::string left = Pop(stack_number);
    // Both operands and the sign are off the stacks by now, so a failure uncovers what lay below:
    // the 1 in "1+6÷0".
    const auto result = Tools::Operator_dected(Pop(stack_operator), right, left);
    if (result) stack_number.push_back(std::to_string(*result));
    return result.has_value();
  }

  std::vector<std::string> stack_number, stack_operator;
};

}  // namespace

bool IsNumber(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsDigit); }

std::vector<std::string> FormulaTokens(std::string_view formula) {
  return Split(ReplaceAll(ReplaceAll(std::string(formula), "*", "×"), "/", "÷"), ',');
}

std::vector<std::string> NumbersIn(std::string_view text) {
  std::vector<std::string> numbers;
  for (size_t i = 0; i < text.size(); ++i) {
    if (!IsDigit(text[i])) continue;
    // A digit with none before it opens a new number, so back() has something to grow: "12+3"
    // gives 12 and 3.
    if (i == 0 || !IsDigit(text[i - 1])) numbers.emplace_back();
    numbers.back() += text[i];
  }
  return numbers;
}

bool Tools::Judgenumber(std::string_view text) { return ParseInt(text).has_value(); }

bool Tools::Judgeoperator(std::string_view text) { return IsOneOf(text, "(", ")", "+", "-", "×", "÷"); }

int Tools::Judgelevel(std::string_view text) {
  constexpr int kBracket = 1, kSum = 2, kProduct = 3, kOther = 10;
  if (IsBracket(text)) return kBracket;
  if (IsOneOf(text, "+", "-")) return kSum;
  return IsOneOf(text, "×", "÷") ? kProduct : kOther;
}

std::optional<int> Tools::Operator_dected(std::string_view types, std::string_view a, std::string_view b) {
  const auto right = ParseInt(a), left = ParseInt(b);
  if (!right || !left) return std::nullopt;
  for (const auto& [sign, apply] : kOperations) {
    if (sign != types) continue;
    const double result = std::nearbyint(apply(*right, *left));
    // Checked while still a double, since casting a value outside the range of int is undefined.
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(result);
  }
  return kUnknownOperatorResult;
}

std::string Tools::CalculateResult(std::string_view source) { return WorkOut(source).value; }

WorkedSum WorkOut(std::string_view source) {
  Evaluation sum;
  bool afterDigit = false;
  for (const std::string& letter : Letters(std::string(source) + kEndMarker)) {
    const bool isDigit = Tools::Judgenumber(letter);
    if (isDigit) {
      sum.TakeDigit(letter, afterDigit);
    } else if (Tools::Judgeoperator(letter)) {
      if (!sum.TakeOperator(letter)) return {sum.value(), false};
    } else if (letter == kEndMarker) {
      // Level 0 is below every level Judgelevel gives, so all that waits, back to an open bracket,
      // is applied: "2+3×4" makes 12, then 14.
      if (!sum.ReduceFrom(0)) return {sum.value(), false};
    } else {
      Log("输入有非法内容,注意不能有中文括号！");
      break;
    }
    afterDigit = isDigit;
  }
  return {sum.value(), true};
}

std::string Tools::ConvertToRPN(std::string_view formula) {
  std::vector<std::string> stack, written;
  const auto writeUntil = [&](auto isStop) {
    while (!stack.empty() && !isStop(stack.back())) written.push_back(Pop(stack));
  };
  for (const std::string& token : Split(formula, ' ')) {
    if (!Judgeoperator(token)) continue;
    if (!stack.empty() && stack.back() != "(" && token != "(") {
      if (token == ")") {
        writeUntil([](const std::string& top) { return top == "("; });
        if (!stack.empty()) stack.pop_back();
        continue;
      }
      if (OperatorLevel(token) < OperatorLevel(stack.back())) writeUntil(IsBracket);
    }
    stack.push_back(token);
  }
  // Brackets have no place in postfix order. What still waits is written from the top down, last
  // pushed first.
  std::erase_if(stack, IsBracket);
  written.insert(written.end(), stack.rbegin(), stack.rend());
  return Join(written, " ");
}

}  // namespace tumbo
