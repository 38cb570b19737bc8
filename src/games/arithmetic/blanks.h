// The boxes of a fill-in formula such as 3 + ☐ = 8, and the digits in them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tumbo {

inline constexpr char kBlankToken[] = "?";

struct Blank {
  int expected = 0;
  std::string inputText;

  // Full at as many digits as the expected number has.
  bool isFull() const;
  bool isRight() const;
};

struct Blanks {
  // The boxes take, in order, those of `nums` that are not empty. Empty when a box has no whole number of its own.
  static std::optional<Blanks> From(const std::vector<std::string>& tokens, const std::array<std::string, 3>& nums);

  std::vector<Blank> boxes;
  size_t selected = 0;

  // A box that this fills hands on to the first empty one.
  void Type(std::string_view digit);
  void Undo();
  bool anyEmpty() const;
  bool allRight() const;
};

}  // namespace tumbo
