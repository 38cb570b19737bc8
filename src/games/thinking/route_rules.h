// The rules of the route puzzles and of the thinking levels' progress: plain values, apart for tests.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tumbo::thinking {

inline constexpr int kRouteLevels = 4;
inline constexpr int kUnreleasedMonth = 299909;

// Progress keys of the route map and its games: the child, the edition and the map's fixed theme, which is "135" on
// the test server and "136" on the others. On any other server type the keys are bare.
std::string RouteKeyPrefix(std::string_view webID, std::string_view versionName, std::string_view serverType);

// The theme a route level plays, 1 to 4; level 1's own and its three topics come apart.
std::string_view RouteLevelTheme(int level, bool testServer);
std::array<std::string_view, 3> FirstLevelTopics(bool testServer);

// The map's strip: page p stands at −(p − 1) × 1000.
inline constexpr float kPageWidth = 1000, kLastPageX = -(kRouteLevels - 1) * kPageWidth;
// The page that the map opens on: where the child stands when that level is released, else the last one passed.
int OpeningPage(int cleared, int located, int levelNumber);
struct Arrows {
  bool back, forward;  // Active, and so may a swipe that way turn the page.
};
Arrows ArrowsAt(float stripX);

// One entry of a stage's route list: a board cell and its `digit`, whose first figure says the route and the role of
// the cell (2r a gap of route r, 2r − 1 a step of its path), and whose second its place along the route.
struct RouteStep {
  int key = 0;
  int digit = 0;
};
struct Route {
  std::vector<int> cells;  // Board cells in walking order.
  std::vector<bool> gaps;  // Whether each is to be filled.
  int gapCount = 0;
  int stepsBeforeGap = 0;  // Path cells before the first gap cell.
};
// Entries of equal place keep the list's order. A digit of 0 or an entry off the board belongs to no route.
Route PlanRoute(std::span<const RouteStep> stage, int route);
// Whether the cell is a gap of any route of the stage, which shows its underlay from the start.
bool IsGapCell(const RouteStep& step);

// Two bars that together fill the gap, and one more. Null for a gap of fewer than 3 cells. `draw` gives a whole
// number from the first bound to the second, both included.
struct Bars {
  int right1, right2, wrong;
};
std::optional<Bars> DrawBars(int gap, const std::function<int(int, int)>& draw);
// The side of a bar's square for all three bars' squares together.
float SquareSide(int allSquares);
struct BarColors {
  std::string_view fill, outline;  // HTML colours; empty for a bar of another length.
};
BarColors BarColor(int squares);

// What finishing level `level` leaves in the two progress keys. `stored` is the "Globallevel" key, when there is one.
struct LevelEnd {
  std::optional<int> globallevel;  // To store, when it changes.
  int currentlevel = 0;
};
struct Levels {
  int count = 0;                     // Levels of the map.
  std::optional<int> released = {};  // Levels released to this child, where the map says so.
  std::optional<int> boxAfter = {};  // Passing this level opens the treasure box behind it, whatever the count.
};
LevelEnd FinishLevel(std::optional<int> stored, int level, int passedLevel, const Levels& levels);

}  // namespace tumbo::thinking

namespace tumbo::thinking {

// Which entries of a shuffled choice list a topic shows: the first `optionNumber`, at most the whole list, with the
// right one swapped into a place drawn by `draw` (bounds included) when it fell outside. Null when there is nothing to
// show or no entry is the answer.
std::optional<std::vector<size_t>> ShownChoices(const std::vector<int>& keys, int optionNumber, int answer,
                                                const std::function<int(int, int)>& draw);

// The first reminder comes this long after the question, and the next as long after each. The count starts at
// `tipTime` + 3 and drops once a second before it is compared, so it runs out after `tipTime` + 4 seconds and never
// in under one: a `tipTime` of -4 or less reminds every second.
inline int64_t ReminderPeriod(int tipTime) { return std::max<int64_t>(int64_t{tipTime} + 3, 0) + 1; }

}  // namespace tumbo::thinking
