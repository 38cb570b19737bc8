/*
 * Runs a table of texts through ReadHtmlColor and compares each result with the expected colour,
 * or with nullopt for a refusal.
 */
#include "engine/graphics/html_color.h"

#include <gmock/gmock.h>

namespace tumbo {
namespace {

TEST(HtmlColor, ReadsTheFormsThatContentWrites) {
  // In the three-digit form each digit counts twice, so the 8 of "#f80" is 0x88, or 136.
  const struct {
    std::string_view text;
    std::optional<Color> color;
  } kCases[] = {
      {"#f80", Color::Bytes(255, 136, 0)},
      {"#FF8800", Color::Bytes(255, 136, 0)},
      {"#ff880080", Color::Bytes(255, 136, 0, 128)},
      {"Teal", Color::Bytes(0, 128, 128)},
      {"black", kBlack},
      {"#ff88", std::nullopt},
      {"#gg0000", std::nullopt},
      {"", std::nullopt},
      {"sky", std::nullopt},
  };
  for (const auto& row : kCases) EXPECT_EQ(ReadHtmlColor(row.text), row.color) << row.text;
}

}  // namespace
}  // namespace tumbo
