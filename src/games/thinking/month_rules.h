// The rules of the map of months: level strings, the states of a month's three sub-levels, its badges and pages.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tumbo::thinking {

inline constexpr int kMonths = 7, kMonthPages = 4;

// The states of a sub-level; the state is the text itself.
inline constexpr std::string_view kNotOpened = "未开放", kLocked = "未解锁", kOpen = "已解锁", kFinished = "已完成";

// "M_n": a month number from 1 and one digit.
std::string LevelString(int month, int n);
// The progress digit that ends an entry of the level list; 0 when there is none.
int MonthProgress(std::string_view entry);

// What a month's progress k does to its node. `hasQuestion` says whether the question list reaches this month.
struct MonthUnlock {
  bool changes = false;  // k ≤ 0 leaves the node as it was built.
  std::array<std::string_view, 3> states{kNotOpened, kNotOpened, kNotOpened};
  std::array<bool, 3> badge{}, hideLock{};
  int pulsed = 0;  // The sub-level whose icon pulses, 1 to 3; 0 for none.
};
MonthUnlock UnlockFor(int progress, bool hasQuestion);

// What a click on sub-level `sub` of a month whose list entry is `entry` reports when it is finished: the month's
// digit and the larger of sub + 1 and the month's progress.
std::string UnlockLevelString(std::string_view entry, int sub);

// The badge (1 to 3) that an AllLevelNumberList entry belongs to on month node `node` (from 0); 0 for none.
int BadgeOf(std::string_view finishLevel, int node);

// Two months a page; the last page lies half a page below the third so that it shows the sixth and seventh month.
float MonthPagePosition(int page, float length);
// The page of the latest month reached, kept to the pages there are.
int MonthOpeningPage(int entries);

// The games of a month's sub-levels: five pages, three stars when every page was solved at the first try, else two.
inline constexpr int kMonthGamePages = 5;
int MonthGameStars(int pagesRightFirstTime);

// A pick in the click game: the answer group, in list order, that judges it. The first pick of a page goes to the
// first group that holds its key; later ones to the first group that holds every key picked so far, so the group of
// the page's first right pick decides the rest. Right when that group holds the key.
struct ClickVerdict {
  bool right = false;
  int group = -1;  // -1 when no group judges the pick.
};
ClickVerdict JudgeClick(std::span<const std::vector<int>> groups, std::span<const int> picked, int key);

}  // namespace tumbo::thinking
