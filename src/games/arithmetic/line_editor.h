// A line of arithmetic as it is typed, which takes only the keys that make sense next. The text is all its state.
#pragma once

#include "games/arithmetic/key_module.h"

namespace tumbo {

inline constexpr char kFollowTheRules[] = "请按照规则输入";

class LineEditor {
 public:
  // A whole equation, or one step of a working, which is shorter and has no "=".
  enum class Kind { Equation, Step };

  explicit LineEditor(Kind kind) : kind(kind) {}

  // Gives what the child should be told about a key that is refused. Most are refused silently.
  std::string_view InputText(const KeyModule& key);
  void Undo();
  void Clear() { showText.clear(); }

  const std::string& text() const { return showText; }
  KeyModule lastKeyModule() const;

 private:
  bool MayFollow(ToolType next) const;
  // Those that a sign has ended.
  std::vector<std::string> FinishedNumbers() const;
  void LogDeletion(ToolType deleted) const;

  Kind kind;
  std::string showText;
};

}  // namespace tumbo
