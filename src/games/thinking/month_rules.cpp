/*
 * Turns progress strings and picks into unlock states, badges, page positions and verdicts,
 * keeping no state of its own. Strings such as "3_2" are read by their first and last characters
 * alone, so month and sub-level must each stay a single digit.
 */
#include "games/thinking/month_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/base/strings.h"

namespace tumbo::thinking {

std::string LevelString(int month, int n) { return std::to_string(month) + "_" + std::to_string(n); }

int MonthProgress(std::string_view entry) {
  if (entry.empty()) return 0;
  const char last = entry.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

MonthUnlock UnlockFor(int progress, bool hasQuestion) {
  MonthUnlock unlock;
  if (progress <= 0) return unlock;
  unlock.changes = true;
  if (progress >= 4) {
    unlock.states = {kFinished, kFinished, kFinished};
    unlock.badge = {true, true, true};
    unlock.hideLock = {true, true, true};
  } else if (progress == 3) {
    unlock.states = {kFinished, kFinished, kOpen};
    unlock.badge = {true, true, false};
    unlock.hideLock = {true, true, true};
    unlock.pulsed = 3;
  } else if (progress == 2) {
    unlock.states = {kFinished, kOpen, kLocked};
    unlock.badge = {true, false, false};
    unlock.hideLock = {true, true, false};
    unlock.pulsed = 2;
  } else {
    unlock.states = {kOpen, kLocked, kLocked};
    // Without a question the lock stays on although the state is open; Lockstr still refuses the
    // click, as the question list is too short.
    unlock.hideLock = {hasQuestion, false, false};
    unlock.pulsed = hasQuestion ? 1 : 0;
  }
  return unlock;
}

std::string UnlockLevelString(std::string_view entry, int sub) {
  const std::string month = entry.empty() ? "" : std::string(1, entry.front());
  // With entry "3_2", sub 2 gives "3_3". With "3_4", sub 1 still gives "3_4", so a replay never
  // lowers progress.
  return month + "_" + std::to_string(std::max(sub + 1, MonthProgress(entry)));
}

int BadgeOf(std::string_view finishLevel, int node) {
  if (finishLevel.empty() || finishLevel.front() != '1' + node) return 0;
  const char last = finishLevel.back();
  return last >= '1' && last <= '3' ? last - '0' : 0;
}

float MonthPagePosition(int page, float length) {
  // The last page moves 2.5 lengths, not 3, so that seven months end on a full page showing the
  // sixth and seventh.
  return page < kMonthPages ? static_cast<float>(page - 1) * length : 2.5f * length;
}

int MonthOpeningPage(int entries) {
  // Five entries give ceil(2.5) = 3; none give page 1.
  return std::clamp(static_cast<int>(std::ceil(static_cast<float>(entries) * 0.5f)), 1, kMonthPages);
}

int MonthGameStars(int pagesRightFirstTime) { return pagesRightFirstTime >= kMonthGamePages ? 3 : 2; }

ClickVerdict JudgeClick(std::span<const std::vector<int>> groups, std::span<const int> picked, int key) {
  const auto holds = [](const std::vector<int>& group, int wanted) {
    return std::ranges::find(group, wanted) != group.end();
  };
  for (int index = 0; index < static_cast<int>(groups.size()); ++index) {
    const std::vector<int>& group = groups[index];
    if (picked.empty()) {
      if (holds(group, key)) return {true, index};
    } else if (std::ranges::all_of(picked, [&](int earlier) { return holds(group, earlier); })) {
      // The first group holding all earlier picks settles the verdict: with groups {1,2} and {1,3}
      // and 1 picked, key 3 is wrong.
      return {holds(group, key), index};
    }
  }
  return {};
}

}  // namespace tumbo::thinking
