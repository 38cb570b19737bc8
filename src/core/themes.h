// Which game family the current theme belongs to. The servers number their themes apart, hence the server type.
#pragma once

#include <string_view>

namespace tumbo {

namespace ThemeFamily {
inline constexpr std::string_view chineseWordGame = "chineseWordGame";
inline constexpr std::string_view bookGame = "bookGame";
inline constexpr std::string_view wordGame = "wordGame";
inline constexpr std::string_view phoneticGame = "phoneticGame";
inline constexpr std::string_view logicFourGame = "logicFourGame";
inline constexpr std::string_view ThinkingGame = "ThinkingGame";
inline constexpr std::string_view RecordGameVLK = "RecordGameVLK";
inline constexpr std::string_view ChineseCharacterTest = "ChineseCharacterTest";
inline constexpr std::string_view LogicThinkingGame = "LogicThinkingGame";
inline constexpr std::string_view ChineseCharacterNew = "ChineseCharacterNew";
inline constexpr std::string_view ThinkingGameV2 = "ThinkingGameV2";
}  // namespace ThemeFamily

// Whether Main's versionName and themeId are a released theme of the family, or one that is open for testing.
bool isReleaseThemeType(std::string_view gameType, std::string_view severType);
bool isTestThemeType(std::string_view gameType, std::string_view severType);

// ThemeType "1" asks the first, "2" the second, and "0" both.
bool GameThemeType(std::string_view gameType, std::string_view serverType, std::string_view ThemeType);

// The usual question: either table, on this run's server.
bool IsTheme(std::string_view family);

}  // namespace tumbo
