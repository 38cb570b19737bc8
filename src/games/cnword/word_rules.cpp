/*
 * Plain rules on text and lists that keep no state and need no set-up.
 */
#include "games/cnword/word_rules.h"

#include <algorithm>
#include <utility>

#include "engine/scene/random.h"

namespace tumbo::cnword {

std::string RightWord(const std::string& check, const std::array<std::string, kTiles>& words) {
  // With "2" this gives words[1]; "4" or "02" matches no place and comes back as it is.
  for (int place = 0; place < kTiles; ++place) {
    if (check == std::to_string(place + 1)) return words[place];
  }
  return check;
}

std::string FinishedMark(const std::string& verdict) { return verdict == "wrong" ? "wrongidle1" : "rightidle1"; }

std::string LevelLabel(const std::string& themeId, const std::vector<std::string>& themeIds) {
  // The second of five themes gives "2", but the fourth gives an empty label although it is
  // listed.
  const int levels = std::min<int>(kTiles, static_cast<int>(themeIds.size()));
  for (int level = 0; level < levels; ++level) {
    if (themeIds[level] == themeId) return std::to_string(level + 1);
  }
  return "";
}

void RandomSort(std::vector<std::string>& list, int count) {
  const int n = std::min<int>(count, static_cast<int>(list.size()));
  for (int i = 0; i < n; ++i) std::swap(list[i], list[RandomInt(i, n)]);
}

}  // namespace tumbo::cnword
