// The keypad board's formula, "3+4=7": one operator, short numbers and a result.
#pragma once

#include <string>
#include <string_view>

namespace tumbo {

// The text after that key, which is the same text when the key is refused.
std::string TypeIntoFormula(const std::string& text, std::string_view key);
bool HasResult(std::string_view text);

}  // namespace tumbo
