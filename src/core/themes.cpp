/*
 * Decides whether the theme now in play belongs to a given family of games on a given server. Two
 * tables, one for released themes and one for themes under test, list the themes by family and
 * server. The public questions all end in one lookup, which takes the edition and theme id from
 * Main, so the answers change with Main's state and are meaningful only once those fields are set.
 */
#include "core/themes.h"

#include "core/main.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

// Each server is a bit of its own, so one row can serve several: kProduction | kAcceptance is 5,
// and a test against kTest (2) gives 0.
enum Servers { kProduction = 1, kTest = 2, kAcceptance = 4, kOtherServer = 8 };

struct ThemeRow {
  std::string_view family;
  int servers;
  // Entries are separated by single spaces and compared whole, so 6/2 would not match 6/23.
  std::string_view themes;  // Each is edition/theme id.
};

// A theme id means something only together with its server: 7/150 is a bookGame on production but
// a phoneticGame on the test server. A family may have several rows, and one match is enough.
constexpr ThemeRow kReleased[] = {
    {ThemeFamily::chineseWordGame, kProduction | kAcceptance, "6/23 6/24 6/25 7/101 7/102 7/103"},
    {ThemeFamily::chineseWordGame, kTest, "6/19 6/20 6/21 7/48 7/123 7/124"},
    {ThemeFamily::bookGame, kProduction, "3/122 4/21 5/22 6/92 7/94 7/134 7/135 7/150 8/96 9/98"},
    {ThemeFamily::bookGame, kAcceptance, "3/122 4/21 5/22 6/92 7/94 7/134 7/135 7/143 8/96 9/98"},
    {ThemeFamily::bookGame, kTest | kOtherServer, "3/122 4/21 5/22 6/92 7/94 7/141 7/146 8/96 9/98"},
    {ThemeFamily::wordGame, kProduction | kAcceptance, "5/7 5/63"},
    {ThemeFamily::wordGame, kTest | kOtherServer, "5/8 5/15"},
    {ThemeFamily::phoneticGame, kProduction | kAcceptance, "7/152"},
    {ThemeFamily::phoneticGame, kTest | kOtherServer, "7/150"},
    {ThemeFamily::logicFourGame, kProduction | kAcceptance, "6/14 7/17 8/15 9/16"},
    {ThemeFamily::logicFourGame, kTest, "6/13 7/10 8/130 9/131"},
    {ThemeFamily::ThinkingGame, kProduction | kAcceptance, "4/40 4/48 4/51 4/54 4/57 4/60"},
    {ThemeFamily::ThinkingGame, kTest, "4/29 4/32"},
    {ThemeFamily::RecordGameVLK, kTest, "5/41"},
    {ThemeFamily::ChineseCharacterTest, kProduction | kAcceptance | kTest, "5/129"},
    {ThemeFamily::LogicThinkingGame, kProduction | kAcceptance, "5/136 5/139 5/140 5/141"},
    {ThemeFamily::LogicThinkingGame, kTest, "5/135 5/138 5/139 5/140"},
    {ThemeFamily::ChineseCharacterNew, kProduction | kAcceptance, "6/143 6/144 6/145 7/147 7/148 7/149"},
    {ThemeFamily::ChineseCharacterNew, kTest, "6/143 6/144 6/145"},
    {ThemeFamily::ThinkingGameV2, kProduction | kAcceptance, "4/151"},
    {ThemeFamily::ThinkingGameV2, kTest, "4/153"},
};

// No row here names kOtherServer, so on such a server no theme counts as under test.
constexpr ThemeRow kUnderTest[] = {
    {ThemeFamily::chineseWordGame, kProduction | kAcceptance, "6/20 6/27 6/28 6/30 6/31 6/32 7/125 7/126 7/127"},
    {ThemeFamily::bookGame, kProduction | kAcceptance, "3/122 3/123 4/26 4/100 5/29 5/91 6/35 7/36 8/37 9/38"},
    {ThemeFamily::wordGame, kProduction | kAcceptance, "5/8"},
    {ThemeFamily::phoneticGame, kProduction | kAcceptance, "7/153"},
    {ThemeFamily::logicFourGame, kProduction | kAcceptance, "6/19 6/39 7/88 8/89 9/90"},
    {ThemeFamily::ThinkingGame, kProduction | kAcceptance,
     "3/104 3/107 3/110 3/113 3/116 3/119 4/66 4/70 4/73 4/76 4/79 4/82"},
    {ThemeFamily::ThinkingGame, kTest, "3/49 3/52 3/55"},
    {ThemeFamily::ChineseCharacterTest, kProduction | kAcceptance, "5/132"},
};

// "0", "1" and "2" map to the bits 1, 2 and 4. Any other text, the empty one included, counts as
// the other server.
int ServerOf(std::string_view serverType) {
  return serverType == "0" ? kProduction : serverType == "1" ? kTest : serverType == "2" ? kAcceptance : kOtherServer;
}

// With edition 5 and theme 7 the text sought is "5/7". For wordGame on server "0" the released row
// "5/7 5/63" matches; on server "1" the row is "5/8 5/15", and the answer is false.
bool Lists(std::span<const ThemeRow> table, std::string_view family, std::string_view serverType) {
  const Main& main = Main::Instance();
  const std::string theme = main.versionName + '/' + main.themeId;
  return std::ranges::any_of(table, [&](const ThemeRow& row) {
    return row.family == family && (row.servers & ServerOf(serverType)) &&
           std::ranges::count(Split(row.themes, ' '), theme) > 0;
  });
}

}  // namespace

bool isReleaseThemeType(std::string_view gameType, std::string_view severType) {
  return Lists(kReleased, gameType, severType);
}

bool isTestThemeType(std::string_view gameType, std::string_view severType) {
  return Lists(kUnderTest, gameType, severType);
}

// `ThemeType` picks the tables: "1" the released themes, "2" those under test, "0" both. Any other
// value gives false.
bool GameThemeType(std::string_view gameType, std::string_view serverType, std::string_view ThemeType) {
  return (IsOneOf(ThemeType, "0", "1") && isReleaseThemeType(gameType, serverType)) ||
         (IsOneOf(ThemeType, "0", "2") && isTestThemeType(gameType, serverType));
}

// Asks both tables for Main's own server. Theme 5/8 on production is thus a wordGame here, though
// only the table of themes under test lists it there.
bool IsTheme(std::string_view family) { return GameThemeType(family, Main::Instance().serverType, "0"); }

}  // namespace tumbo
