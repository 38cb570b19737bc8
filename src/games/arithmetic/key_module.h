// What a key of an arithmetic keypad says when it is pressed.
#pragma once

#include <string>

#include "engine/base/strings.h"

namespace tumbo {

enum class ToolType { Null, Numbers, Symbol, LeftBrackets, RightBrackets, Delete, Confirm, Equals };

inline constexpr char kDeleteKey[] = "⌫";
inline constexpr char kConfirmKey[] = "OK";

struct KeyModule {
  ToolType toolType = ToolType::Null;
  std::string text;  // Empty for the delete and OK keys.

  static KeyModule Of(std::string label) {
    if (label.empty()) return {};
    if (label == kDeleteKey) return {ToolType::Delete};
    if (label == kConfirmKey) return {ToolType::Confirm};
    if (label == "(") return {ToolType::LeftBrackets, label};
    if (label == ")") return {ToolType::RightBrackets, label};
    if (label == "=") return {ToolType::Equals, label};
    return {IsOneOf(label, "+", "-", "×", "÷") ? ToolType::Symbol : ToolType::Numbers, label};
  }
};

}  // namespace tumbo
