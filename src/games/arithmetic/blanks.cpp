#include "games/arithmetic/blanks.h"

#include <algorithm>

#include "engine/base/strings.h"

namespace tumbo {
namespace {

bool IsEmpty(const Blank& box) { return box.inputText.empty(); }

}  // namespace

bool Blank::isRight() const { return ParseInt(inputText) == expected; }

std::optional<Blanks> Blanks::From(const std::vector<std::string>& tokens, const std::array<std::string, 3>& nums) {
  const size_t count = std::ranges::count(tokens, kBlankToken);
  Blanks blanks;
  for (const std::string& num : nums) {
    if (num.empty() || blanks.boxes.size() == count) continue;
    const int expected = ParseInt(num).value_or(-1);
    if (expected < 0) return std::nullopt;
    blanks.boxes.push_back({expected});
  }
  if (count == 0 || blanks.boxes.size() < count) return std::nullopt;
  return blanks;
}

void Blanks::Type(std::string_view digit) {
  Blank& box = boxes[selected];
  if (box.isFull()) return;
  box.inputText += digit;
  if (box.isFull() && anyEmpty()) selected = std::ranges::find_if(boxes, IsEmpty) - boxes.begin();
}

void Blanks::Undo() {
  if (!IsEmpty(boxes[selected])) boxes[selected].inputText.pop_back();
}

bool Blanks::anyEmpty() const { return std::ranges::any_of(boxes, IsEmpty); }

bool Blanks::allRight() const { return std::ranges::all_of(boxes, &Blank::isRight); }

}  // namespace tumbo
