/*
 * Grows and shrinks one line of arithmetic, key by key. InputText checks the length, the equals
 * sign, the count of numbers and then the order of tokens through MayFollow, and appends the key
 * only if nothing objects. The last key and the finished numbers are read back from the text each
 * time, so Undo has only to cut the text.
 */
#include "games/arithmetic/line_editor.h"

#include <algorithm>

#include "engine/base/log.h"
#include "games/arithmetic/expression.h"

namespace tumbo {
namespace {

using enum ToolType;

constexpr size_t kLongestEquation = 18, kLongestStep = 10;
constexpr size_t kMostNumbers = 3, kMostNumbersWithBrackets = 4;

// Searches from the bracket on, so an earlier sign does not count: "3+(5" has none, "(3+5" has
// one.
bool HasOperatorInBrackets(std::string_view text) {
  const size_t open = text.find('(');
  return open != text.npos && std::ranges::any_of(Letters(text.substr(open)), [](const std::string& letter) {
           return KeyModule::Of(letter).toolType == Symbol;
         });
}

}  // namespace

KeyModule LineEditor::lastKeyModule() const {
  return showText.empty() ? KeyModule{} : KeyModule::Of(Letters(showText).back());
}

// Digits at the end may still grow, so their number is left out: "12+3" gives only 12.
std::vector<std::string> LineEditor::FinishedNumbers() const {
  auto numbers = NumbersIn(showText);
  if (lastKeyModule().toolType == Numbers) numbers.pop_back();
  return numbers;
}

bool LineEditor::MayFollow(ToolType next) const {
  const ToolType last = lastKeyModule().toolType;
  const bool hasOperand = last == Numbers || last == RightBrackets;
  switch (next) {
    case Numbers:
      return last != RightBrackets;
    case Symbol:
      return hasOperand;
    case Equals:
      return hasOperand && kind == Kind::Equation;
    case LeftBrackets:
      return (last == Null || last == Symbol) && !Contains(showText, "(");
    case RightBrackets:
      return last == Numbers && HasOperatorInBrackets(showText);
    default:
      return false;
  }
}

std::string_view LineEditor::InputText(const KeyModule& key) {
  const bool isEquation = kind == Kind::Equation;
  if (Letters(showText).size() >= (isEquation ? kLongestEquation : kLongestStep)) return {};
  if (Contains(showText, "=") && key.toolType != Numbers) return {};
  // An unfinished number is not counted. "1+2+3+4" has three finished ones and still takes a sign;
  // after that sign it has four, and the next key gets the message.
  if (isEquation && FinishedNumbers().size() > (Contains(showText, "(") ? kMostNumbersWithBrackets : kMostNumbers)) {
    return kFollowTheRules;
  }
  if (!MayFollow(key.toolType)) return {};
  if (showText.ends_with("÷") && key.text == "0") return "除数不能为0";
  showText += key.text;
  return {};
}

void LineEditor::Undo() {
  if (showText.empty()) return;
  const KeyModule deleted = lastKeyModule();
  // The sign "÷" takes more than one byte, so the cut is as long as the last token's text.
  showText.resize(showText.size() - deleted.text.size());
  LogDeletion(deleted.toolType);
}

// Must run after the cut, since it describes what is left; `deleted` is the only trace of the
// removed key.
void LineEditor::LogDeletion(ToolType deleted) const {
  if (showText.empty()) return Log("字符为空");
  const bool endsInDigit = lastKeyModule().toolType == Numbers;
  const bool reopensNumber = kind == Kind::Equation && deleted != Numbers && endsInDigit;
  if (reopensNumber) Log("删除上一数字组");
  if (kind == Kind::Step && deleted == Symbol) Log("移除符号");
  if (reopensNumber || (kind == Kind::Step && deleted == Numbers)) {
    for (int index = 0; const std::string& number : FinishedNumbers())
      Log("更新数字组: 第{0}组数字为{1}", index++, number);
  }

  constexpr const char* kDigitsLeft[] = {"最后一位不是数字", "最后剩余一位数字", "最后剩余两位数字",
                                         "最后剩余三位数字"};
  // Numbers of more than three digits share the last message.
  const size_t digits = endsInDigit ? NumbersIn(showText).back().size() : 0;
  Log("{}", kDigitsLeft[std::min(digits, std::size(kDigitsLeft) - 1)]);
}

}  // namespace tumbo
