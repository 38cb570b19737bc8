// The word games' rules that need no screen: which word is right, the look of a finished question's mark, and the
// level's label in the reports.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tumbo::cnword {

inline constexpr int kTiles = 3;

// `check` names a word by its place, "1" to "3"; any other text is itself the right word.
std::string RightWord(const std::string& check, const std::array<std::string, kTiles>& words);

// The looping pose of a finished question's mark.
std::string FinishedMark(const std::string& verdict);

// "1" to "3" for the level whose theme is that entry of `themeIds`, else empty.
std::string LevelLabel(const std::string& themeId, const std::vector<std::string>& themeIds);

// Swaps each entry with one drawn from itself onwards, for the first `count` entries.
void RandomSort(std::vector<std::string>& list, int count);

}  // namespace tumbo::cnword
