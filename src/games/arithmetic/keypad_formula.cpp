/*
 * Works out the formula text that follows each key, keeping no state of its own. Digits lengthen
 * the last number, a sign needs a first operand, and "=" needs both.
 */
#include "games/arithmetic/keypad_formula.h"

#include <fmt/format.h>

#include "engine/base/strings.h"
#include "games/arithmetic/expression.h"

namespace tumbo {
namespace {

constexpr size_t kLongestOperand = 3, kLongestResult = 4;

int ValueOf(std::string_view digits) { return ParseInt(digits).value_or(0); }

std::string TypeDigit(const std::string& text, std::string_view digit) {
  // Without a sign, npos + 1 wraps to 0, so the whole text is the number; in "12+34" it starts at
  // 3.
  const size_t start = text.find_last_of("+-=") + 1;
  std::string number = text.substr(start) + std::string(digit);
  const bool isResult = Contains(text, "=");
  if (isResult) number = std::to_string(ValueOf(number));
  return number.size() > (isResult ? kLongestResult : kLongestOperand) ? text : text.substr(0, start) + number;
}

}  // namespace

std::string TypeIntoFormula(const std::string& text, std::string_view key) {
  if (IsNumber(key)) return TypeDigit(text, key);
  if (text.empty() || Contains(text, "=")) return text;

  const size_t sign = text.find_first_of("+-");
  if (sign == text.npos) return IsOneOf(key, "+", "-") ? text + std::string(key) : text;
  if (key != "=" || sign + 1 == text.size()) return text;
  // Passing through int drops leading zeros: "03+4" becomes "3+4=".
  return fmt::format("{}{}{}=", ValueOf(text.substr(0, sign)), text[sign], ValueOf(text.substr(sign + 1)));
}

bool HasResult(std::string_view text) { return Contains(text, "=") && !text.ends_with('='); }

}  // namespace tumbo
