/*
 * Tests the route and topic rules as plain functions, without a scene or a server: each result
 * depends only on the arguments. Most tests walk a table whose rows sit on both sides of a limit.
 * Where a rule needs chance, the test passes in its own draw function, either a seeded generator
 * or one with a fixed answer, so the outcome can be checked.
 */
#include "games/thinking/route_rules.h"

#include <limits>
#include <map>
#include <random>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tumbo::thinking {
namespace {

using testing::ElementsAre;

TEST(RouteRules, KeysAndThemesFollowTheServerType) {
  EXPECT_EQ(RouteKeyPrefix("7", "5", "0"), "75136");
  EXPECT_EQ(RouteKeyPrefix("7", "5", "2"), "75136");
  EXPECT_EQ(RouteKeyPrefix("7", "5", "1"), "75135");
  // A type other than 0, 1 or 2 gives an empty prefix.
  EXPECT_EQ(RouteKeyPrefix("7", "5", "3"), "");
  const struct {
    int level;
    std::string_view release, test;
  } themes[] = {{1, "136", "135"}, {2, "139", "138"}, {3, "140", "139"}, {4, "141", "140"}};
  // Level 1 spans three topics, 136 to 138, so level 2 starts at 139 and not 137. The test numbers
  // are one lower throughout.
  for (const auto& row : themes) {
    EXPECT_EQ(RouteLevelTheme(row.level, false), row.release);
    EXPECT_EQ(RouteLevelTheme(row.level, true), row.test);
  }
  EXPECT_THAT(FirstLevelTopics(false), ElementsAre("136", "137", "138"));
  EXPECT_THAT(FirstLevelTopics(true), ElementsAre("135", "136", "137"));
}

TEST(RouteRules, TheMapOpensWhereTheChildStandsWhenThatIsReleased) {
  const struct {
    // The located page wins if it is within levelNumber, otherwise the cleared one, and never less
    // than 1. With {1, 3, 2}, page 3 is beyond 2, so the map opens on 1.
    int cleared, located, levelNumber, page;
  } cases[] = {{2, 3, 4, 3}, {4, 5, 5, 5}, {2, 3, 2, 2}, {1, 3, 2, 1}, {0, 0, 4, 1}, {0, 1, 4, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(OpeningPage(c.cleared, c.located, c.levelNumber), c.page) << c.cleared << " " << c.located;
  }
  EXPECT_EQ(ArrowsAt(0).back, false);
  EXPECT_EQ(ArrowsAt(0).forward, true);
  EXPECT_EQ(ArrowsAt(-2000).back, true);
  EXPECT_EQ(ArrowsAt(-2000).forward, true);
  // -3000 is the far end and 0 the near one; each end loses the arrow that would lead past it.
  EXPECT_EQ(ArrowsAt(-3000).back, true);
  EXPECT_EQ(ArrowsAt(-3000).forward, false);
}

TEST(RouteRules, ARouteIsWalkedByPlaceAndItsFillStartsAtTheFirstGap) {
  // Route 1: two path cells, a gap of three, a path cell; route 2's cells and a blank entry are not its own.
  const std::vector<RouteStep> stage = {{5, 13}, {9, 0},  {3, 44}, {0, 11}, {1, 10}, {2, 42},
                                        {4, 31}, {7, 22}, {6, 15}, {8, 22}, {44, 14}};
  // The second number of a step holds the kind in its tens and the place in its units: 1 and 2 are
  // path and gap of route 1, 3 and 4 those of route 2. Cells come out by place, not in list order,
  // and the two steps with 22 keep their list order, 7 before 8.
  const Route route = PlanRoute(stage, 1);
  EXPECT_THAT(route.cells, ElementsAre(1, 0, 7, 8, 5, 6));
  EXPECT_THAT(route.gaps, ElementsAre(false, false, true, true, false, false));
  EXPECT_EQ(route.gapCount, 2);
  EXPECT_EQ(route.stepsBeforeGap, 2);
  const Route second = PlanRoute(stage, 2);
  EXPECT_THAT(second.cells, ElementsAre(4, 2, 3));
  // Cell 4 is path and cell 2 already a gap, so one step is walked before the fill.
  EXPECT_EQ(second.stepsBeforeGap, 1);
  EXPECT_TRUE(IsGapCell({0, 24}));
  EXPECT_FALSE(IsGapCell({0, 13}));
  EXPECT_FALSE(IsGapCell({0, 0}));
}

TEST(RouteRules, TheBarsFillTheGapAndTheThirdFitsNeither) {
  // The fixed seed repeats the same draws on each run, and 400 runs a gap are ample for every
  // possible value to turn up in the sets below.
  std::mt19937 engine(17);
  const auto draw = [&](int low, int high) { return std::uniform_int_distribution(low, high)(engine); };
  std::map<int, std::pair<std::set<int>, std::set<int>>> seen;
  for (int gap = 3; gap <= 8; ++gap) {
    for (int run = 0; run < 400; ++run) {
      const auto bars = DrawBars(gap, draw);
      ASSERT_TRUE(bars);
      EXPECT_EQ(bars->right1 + bars->right2, gap);
      EXPECT_NE(bars->wrong, bars->right1);
      EXPECT_NE(bars->wrong, bars->right2);
      seen[gap].first.insert(bars->right1);
      seen[gap].second.insert(bars->wrong);
    }
  }
  EXPECT_THAT(seen[8].first, ElementsAre(1, 2, 3, 4, 5, 6, 7));
  // The wrong bar is drawn from 1 up to half the gap: 4 for a gap of 8, 2 for a gap of 4.
  EXPECT_THAT(seen[8].second, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(seen[4].second, ElementsAre(1, 2));
  // A gap of 3 splits only into 1 and 2, which rules out both as the wrong bar and leaves 3.
  EXPECT_THAT(seen[3].second, ElementsAre(3));
  // A gap of 2 is too short, and the caller gets no bars at all.
  EXPECT_FALSE(DrawBars(2, draw));
}

TEST(RouteRules, SquaresShrinkWithTheirNumberAndTakeTheirLengthsColours) {
  // The pairs mark the steps: 150 up to 9 squares, 120 from 10 to 13, 110 from 14.
  const std::pair<int, float> sides[] = {{6, 150}, {9, 150}, {10, 120}, {13, 120}, {14, 110}, {20, 110}};
  for (const auto& [squares, side] : sides) EXPECT_EQ(SquareSide(squares), side) << squares;
  EXPECT_EQ(BarColor(5).fill, "#ffe068");
  EXPECT_EQ(BarColor(5).outline, "#FECD58");
  EXPECT_EQ(BarColor(1).fill, "#5dccfd");
  EXPECT_EQ(BarColor(9).outline, BarColor(10).outline);
  // Lengths outside 1 to 10 give empty colours.
  EXPECT_EQ(BarColor(0).fill, "");
  EXPECT_EQ(BarColor(11).outline, "");
}

TEST(RouteRules, FinishingALevelRaisesWhatWasPassedAndOpensTheNext) {
  const Levels route{.count = 4};
  const Levels first{.count = 6, .released = 6, .boxAfter = 6};
  const struct {
    std::optional<int> stored;
    int level, passed;
    Levels levels;
    // Empty means there is nothing to store.
    std::optional<int> globallevel;
    int currentlevel;
  } cases[] = {
      {2, 3, 2, route, 3, 4},                                       // a new level
      {3, 2, 3, route, std::nullopt, 4},                            // a replay stores nothing
      {3, 4, 3, route, 4, 4},                                       // the last level
      {std::nullopt, 3, 2, route, 2, 3},                            // no key yet: the host's passed level
      {5, 6, 5, first, 6, 7},                                       // the box after the sixth
      {5, 6, 5, {.count = 8, .released = 6, .boxAfter = 6}, 6, 7},  // the box, though more levels are listed
      {2, 3, 2, {.count = 3, .released = 6, .boxAfter = 6}, 3, 3},  // a shorter map's last level opens no box
      {2, 3, 2, {.count = 6, .released = 3}, 3, 3},                 // the next is not released yet
  };
  for (const auto& c : cases) {
    // The next level follows the furthest one passed, not the one just played: replaying 2 with 3
    // passed leads to 4. It stops at the last listed or released level, except that the box takes
    // the number after boxAfter, here 7.
    const LevelEnd end = FinishLevel(c.stored, c.level, c.passed, c.levels);
    EXPECT_EQ(end.globallevel, c.globallevel) << c.level;
    EXPECT_EQ(end.currentlevel, c.currentlevel) << c.level;
  }
}

TEST(ThinkingRules, ATopicShowsItsRightPictureAndNoMoreThanItHas) {
  // Always draws the top of the range, so the place given up to the right picture is known: answer
  // 13 lies outside the first three and replaces index 2.
  const auto last = [](int, int high) { return high; };
  const struct {
    std::vector<int> keys;
    int optionNumber, answer;
    // Indexes into keys, not the keys themselves; empty when no valid choice can be shown.
    std::optional<std::vector<size_t>> shown;
  } cases[] = {
      {{10, 11, 12, 13}, 3, 11, std::vector<size_t>{0, 1, 2}},
      {{10, 11, 12, 13}, 3, 13, std::vector<size_t>{0, 1, 3}},  // swapped into a drawn place
      {{10, 11}, 4, 10, std::vector<size_t>{0, 1}},             // a shorter list is shown whole
      {{10, 11}, 2, 99, std::nullopt},                          // the answer names no option
      {{10, 11}, 0, 10, std::nullopt},
      {{}, 3, 10, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownChoices(c.keys, c.optionNumber, c.answer, last), c.shown);
  EXPECT_EQ(ReminderPeriod(0), 4);
  EXPECT_EQ(ReminderPeriod(3), 7);
  // The period is the argument plus 4 but at least 1, so -4 gives 1 and not 0.
  EXPECT_EQ(ReminderPeriod(-4), 1);
  EXPECT_EQ(ReminderPeriod(std::numeric_limits<int>::min()), 1);
  // The sum must be made in 64 bits, since adding 4 to the largest int would overflow.
  EXPECT_EQ(ReminderPeriod(std::numeric_limits<int>::max()), int64_t{std::numeric_limits<int>::max()} + 4);
}

}  // namespace
}  // namespace tumbo::thinking
