/*
 * Chooses the map's pictures by edition and page from constant tables. The entries are pointers to
 * members of PreloadedArt, not sprites, so a caller applies them to its PreloadedArt object to
 * reach a picture. PageSetOf serves the pages and the two guide functions the guide level; an
 * edition they do not know gives null, except on the sixth page.
 */
#include "games/logicfour/map_pictures.h"

#include "engine/base/strings.h"

namespace tumbo::logicfour {
namespace {

using A = PreloadedArt;

// clang-format off
constexpr PageSet kLevelRanges[] = {
    {&A::BG1_11,  &A::path1_11,  &A::perarrow, &A::init_levelList_1_11,  &A::cmp_levelList_1_11,  "BG1_11"},
    {&A::BG12_21, &A::path12_21, &A::perarrow, &A::init_levelList_12_21, &A::cmp_levelList_12_21, "BG12_21"},
    {&A::BG22_31, &A::path22_31, &A::perarrow, &A::init_levelList_22_31, &A::cmp_levelList_22_31, "BG22_31"},
    {&A::BG32_41, &A::path32_41, &A::perarrow, &A::init_levelList_32_41, &A::cmp_levelList_32_41, "BG32_41"},
    {&A::BG42_51, &A::path42_51, &A::perarrow, &A::init_levelList_42_51, &A::cmp_levelList_42_51, "BG42_51"},
    {&A::BG52_61, &A::path52_61, nullptr,      &A::init_levelList_52_61, &A::cmp_levelList_52_61, ""},
};
// Rows stand in page order, the first for page 1. There are five, one fewer than above, because
// page 6 is never looked up here.
constexpr PageSet kMonths[] = {
    {&A::BG_Month4, &A::path_Month4, &A::perarrow_Month4, &A::init_levelList_Month4, &A::cmp_levelList_Month4, "BG_Month4", false},
    {&A::BG_Month5, &A::path_Month5, &A::perarrow_Month5, &A::init_levelList_Month5, &A::cmp_levelList_Month5, "BG_Month5", false},
    {&A::BG_Month6, &A::path_Month6, &A::perarrow_Month6, &A::init_levelList_Month6, &A::cmp_levelList_Month6, "BG_Month6", false},
    {&A::BG_Month7, &A::path_Month7, &A::perarrow_Month7, &A::init_levelList_Month7, &A::cmp_levelList_Month7, "BG_Month7", false},
    {&A::BG_Month8, &A::path_Month8, &A::perarrow_Month8, &A::init_levelList_Month8, &A::cmp_levelList_Month8, "BG_Month8", false},
};
// clang-format on

constexpr int kLastPage = 6;

bool IsMonthEdition(std::string_view edition) { return IsOneOf(edition, "7", "8", "9"); }

}  // namespace

const PageSet* PageSetOf(std::string_view edition, int page) {
  if (page < 1 || page > kLastPage) return nullptr;
  // Page 6 is settled before the edition, which keeps the index within the five months below:
  // ("7", 3) gives kMonths[2], ("7", 6) gives kLevelRanges[5] and ("5", 2) gives null.
  if (page == kLastPage || edition == "6") return &kLevelRanges[page - 1];
  return IsMonthEdition(edition) ? &kMonths[page - 1] : nullptr;
}

Sprite PreloadedArt::* GuideOpen(std::string_view edition) {
  return edition == "6" ? &A::guideLevel : IsMonthEdition(edition) ? &A::level_init_guide : nullptr;
}

Sprite PreloadedArt::* GuidePassed(std::string_view edition) {
  return edition == "6" ? &A::guideComplete : IsMonthEdition(edition) ? &A::level_finish_guideComplete : nullptr;
}

}  // namespace tumbo::logicfour
