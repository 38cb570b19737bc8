/*
 * Splits, joins, trims and parses text. Number parsing trims blanks first and then demands that
 * every remaining character belongs to the number, while splitting into letters rests on
 * TakeLetter moving the view forward.
 */
#include "engine/base/strings.h"

#include <bit>
#include <charconv>
#include <cmath>

namespace tumbo {
namespace {

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  text = Trim(text);
  // std::from_chars takes no leading plus, so it is dropped here. In "+-5" it stays, which makes
  // the parse fail instead of giving -5.
  if (!text.starts_with("+-")) text = WithoutPrefix(text, "+");
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Without the test of the end, "12px" would pass as 12.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

char32_t TakeLetter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return U'\uFFFD';
  // For E2 82 AC the length is 3, so the lead keeps its low four bits, 2; the next bytes add six
  // bits each, giving 0x82 and then 0x20AC.
  char32_t letter = lead & 0x7F >> length;
  for (int i = 1; i < length; ++i) {
    // The byte that breaks the sequence is left in the text, to start the next letter.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return U'\uFFFD';
    letter = letter << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return letter;
}

std::vector<std::string> Letters(std::string_view text) {
  std::vector<std::string> letters;
  while (!text.empty()) {
    const char* begin = text.data();
    TakeLetter(text);
    letters.emplace_back(begin, text.data());
  }
  return letters;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces(1);
  for (const char c : text) c == separator ? void(pieces.emplace_back()) : pieces.back().push_back(c);
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < pieces.size(); ++i) text.append(i ? separator : "").append(pieces[i]);
  return text;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = text.find_first_not_of(kBlanks);
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so replacing "a" with "aa" ends. An empty `from`
  // changes nothing.
  for (size_t at = 0; !from.empty() && (at = text.find(from, at)) != text.npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string_view WithoutPrefix(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}

std::optional<int> ParseInt(std::string_view text) { return Parse<int>(text); }
std::optional<long long> ParseLong(std::string_view text) { return Parse<long long>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  const auto number = Parse<float>(text);
  // std::from_chars also reads "inf" and "nan", which are turned away here.
  return number && std::isfinite(*number) ? number : std::nullopt;
}

}  // namespace tumbo
