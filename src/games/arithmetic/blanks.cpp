#include "games/arithmetic/blanks.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace tumbo {
namespace {

bool IsEmpty(const Blank& box) { return box.inputText.empty(); }

}  // namespace

bool Blank::isFull() const {
  const std::string number = std::to_string(expected);
  return inputText.size() >= number.size() - (expected < 0 ? 1 : 0);
}

bool Blank::isRight() const { return ParseInt(inputText) == expected; }

std::optional<Blanks> Blanks::From(const std::vector<std::string>& tokens, const std::array<std::string, 3>& nums) {
  const size_t count = std::ranges::count(tokens, kBlankToken);
  Blanks blanks;
  for (const std::string& num : nums) {
    if (num.empty() || blanks.boxes.size() == count) continue;
    // A box is judged against the whole number it stands for; without one it could never be judged at all.
    const auto expected = ParseInt(num);
    if (!expected) return std::nullopt;
    blanks.boxes.push_back({*expected});
  }
  // A box with no number of its own could not be judged either.
  if (blanks.boxes.size() < count) return std::nullopt;
  return blanks;
}

void Blanks::Type(std::string_view digit) {
  if (boxes.empty()) return;
  Blank& box = boxes[selected];
  if (box.isFull()) return;
  box.inputText += digit;
  if (box.isFull() && anyEmpty()) selected = std::ranges::find_if(boxes, IsEmpty) - boxes.begin();
}

void Blanks::Undo() {
  if (!boxes.empty() && !IsEmpty(boxes[selected])) boxes[selected].inputText.pop_back();
}

bool Blanks::anyEmpty() const { return std::ranges::any_of(boxes, IsEmpty); }

bool Blanks::allRight() const { return std::ranges::all_of(boxes, &Blank::isRight); }

}  // namespace tumbo
