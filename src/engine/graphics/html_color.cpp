/*
 * Turns a text into a Color by way of one 32-bit RGBA number. After a '#' the digits are checked,
 * widened to eight and parsed; any other text is looked up in a table of names, whatever its case.
 * An unknown name, a stray character or a wrong length gives nothing.
 */
#include "engine/graphics/html_color.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace tumbo {
namespace {

struct Named {
  std::string_view name;
  uint32_t rgba;
};

constexpr Named kNames[] = {
    {"red", 0xff0000ff},       {"cyan", 0x00ffffff},   {"blue", 0x0000ffff},    {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff},  {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},   {"white", 0xffffffff},  {"silver", 0xc0c0c0ff},  {"grey", 0x808080ff},
    {"gray", 0x808080ff},      {"black", 0x000000ff},  {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},
    {"maroon", 0x800000ff},    {"green", 0x008000ff},  {"olive", 0x808000ff},   {"navy", 0x000080ff},
    {"teal", 0x008080ff},      {"aqua", 0x00ffffff},   {"magenta", 0xff00ffff}, {"clear", 0x00000000},
};

Color FromRgba(uint32_t value) {
  return Color::Bytes(value >> 24 & 255, value >> 16 & 255, value >> 8 & 255, value & 255);
}

}  // namespace

std::optional<Color> ReadHtmlColor(std::string_view text) {
  if (!text.starts_with('#')) {
    std::string lower(text);
    // tolower() is undefined for negative values, so bytes above 127 must arrive as unsigned.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto* named = std::ranges::find(kNames, lower, &Named::name);
    if (named == std::end(kNames)) return std::nullopt;
    return FromRgba(named->rgba);
  }
  std::string digits(text.substr(1));
  if (!std::ranges::all_of(digits, [](unsigned char c) { return std::isxdigit(c); })) return std::nullopt;
  // Each short digit is doubled: "1af" becomes "11aaff", and then "11aaffff" with the opaque alpha
  // below.
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  if (digits.size() == 6) digits += "ff";
  if (digits.size() != 8) return std::nullopt;
  uint32_t value = 0;
  // This cannot fail: all eight characters are hex digits by now, and eight just fill 32 bits.
  std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  return FromRgba(value);
}

}  // namespace tumbo
