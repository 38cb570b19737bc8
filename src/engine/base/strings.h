// Small tools for UTF-8 text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tumbo {

// Takes the first character off `text`, which must not be empty. A broken sequence gives U+FFFD.
char32_t TakeLetter(std::string_view& text);
// The characters of `text`, each as its own bytes.
std::vector<std::string> Letters(std::string_view text);

// Empty pieces are kept, so an empty text gives one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
std::string_view WithoutPrefix(std::string_view text, std::string_view prefix);
inline bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }

// The whole text as a number, blanks and a sign allowed; empty when it is none or does not fit.
std::optional<int> ParseInt(std::string_view text);
std::optional<long long> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// The form of a month, yyyymm.
inline bool IsSixDigits(std::string_view text) {
  return text.size() == 6 && text.find_first_not_of("0123456789") == text.npos;
}

template <class... Options>
bool IsOneOf(std::string_view text, Options... options) {
  return ((text == options) || ...);
}

}  // namespace tumbo
