/*
 * Checks the map's rules as functions of a MapProgress, a page and a few flags. A page is named by
 * its last level, so page 20 holds levels 11 to 20, and the icons on it count from 0. Entry and
 * passed counts include the guide: 31 entries are thirty levels, and 15 passed means the guide and
 * levels 1 to 14. The tests follow a visit from choosing the entry page through drawing it,
 * clicking and turning pages to picking a story.
 */
#include "games/logicfour/map_rules.h"

#include <gmock/gmock.h>

namespace tumbo::logicfour {
namespace {

using testing::ElementsAre;

TEST(LogicFourMap, TheEntryPageFollowsTheChildsProgress) {
  const struct {
    const char* name;
    // shown is the page already on the map when the choice is made, 0 when there is none yet.
    int entries, passed, located, shown;
    bool isCurrScene;
    int page;
    // After a completed block the finished page comes first: 21 passed gives 20, then 30. The list
    // is empty when the page does not change because there are too few entries.
    std::vector<int> backgrounds;
  } kCases[] = {
      {"a first visit", 31, 0, 0, 0, true, 10, {10}},
      {"a short list keeps its page", 10, 5, 6, 0, true, 0, {}},
      {"sixty levels, twenty passed: the page after the one just completed", 61, 21, 22, 0, true, 30, {20, 30}},
      {"thirty levels, twenty passed", 31, 21, 22, 0, true, 30, {20, 30}},
      {"forty levels, twenty-five passed", 41, 25, 26, 0, true, 30, {30, 30}},
      {"sixty levels, fifty-five passed", 61, 55, 56, 0, true, 60, {60}},
      {"sixty levels, eighteen passed", 61, 18, 19, 0, true, 20, {20}},
      {"a page turned away from the current one stays", 61, 35, 36, 20, false, 20, {20}},
      {"coming back to page one", 31, 5, 6, 10, true, 10, {10}},
  };
  for (const auto& row : kCases) {
    const PageChoice choice =
        EntryPage(MapProgress::From(row.entries, row.passed, row.located), row.shown, row.isCurrScene);
    EXPECT_EQ(choice.page, row.page) << row.name;
    EXPECT_EQ(choice.backgrounds, row.backgrounds) << row.name;
  }
}

TEST(LogicFourMap, AFirstVisitOpensOnlyTheGuide) {
  const PageDrawing page = DrawPage(MapProgress::From(31, 0, 0), 10, true, true);
  // Open says nothing about touch: every level icon looks open here, yet only the guide can be
  // pressed.
  EXPECT_THAT(page.icons, testing::Each(IconState::Open));
  EXPECT_THAT(page.touchable, testing::Each(false));
  EXPECT_TRUE(page.guideIcon && page.guideArrow && page.guideTouchable);
  EXPECT_FALSE(page.handlers);
  EXPECT_EQ(LevelOfClick(0, 10, 0), 1);
  EXPECT_FALSE(page.next);
}

TEST(LogicFourMap, TheCurrentPageShowsPassedOpenAndLockedLevels) {
  const MapProgress progress = MapProgress::From(31, 15, 16);
  ASSERT_EQ(progress.currLevel(), 15);
  const PageDrawing page = DrawPage(progress, 20, true, false);
  EXPECT_THAT(page.icons,
              ElementsAre(IconState::Passed, IconState::Passed, IconState::Passed, IconState::Passed, IconState::Open,
                          IconState::Open, IconState::Open, IconState::Open, IconState::Open, IconState::Open));
  // A locked level has no icon state of its own. Levels 16 to 20 are Open like level 15, and only
  // touchable tells them apart.
  EXPECT_THAT(page.touchable, ElementsAre(true, true, true, true, true, false, false, false, false, false));
  EXPECT_EQ(page.arrow, 4);
  EXPECT_EQ(LevelOfClick(progress.currLevel(), 20, 3 + 1), 15);
  EXPECT_TRUE(page.previous);
  EXPECT_EQ(LevelOfClick(21, 30, 1), 22);

  // The next level is 21, on page 30, so the arrow index is one past the last icon.
  const PageDrawing done = DrawPage(MapProgress::From(22, 21, 21), 20, true, false);
  EXPECT_THAT(done.icons, testing::Each(IconState::Passed));
  EXPECT_EQ(done.arrow, kIconsPerPage);
  const PageDrawing behind = DrawPage(MapProgress::From(41, 30, 31), 20, false, false);
  EXPECT_THAT(behind.touchable, testing::Each(true));
  EXPECT_FALSE(behind.arrow);
  const PageDrawing early = DrawPage(MapProgress::From(31, 1, 1), 10, true, false);
  EXPECT_FALSE(early.handlers || early.guideArrow);
  // Before the first level the level arrows stay as they were; later they are hidden before one bobs.
  EXPECT_FALSE(early.arrowsHidden);
  EXPECT_TRUE(page.arrowsHidden && done.arrowsHidden && behind.arrowsHidden);
}

TEST(LogicFourMap, PagesTurnIntoPreviewsAheadOfTheChild) {
  const MapProgress progress = MapProgress::From(31, 5, 6);
  // Level 5 is on page 10, so page 20 is only a preview.
  const auto next = NextPage(progress, 10, true);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->page, 20);
  EXPECT_FALSE(next->isCurrScene);
  // Before the list has come, no page lies ahead.
  EXPECT_EQ(NextPage(MapProgress{.levelNumber = 31}, 10, true), std::nullopt);
  const PageTurn back = PreviousPage(MapProgress::From(31, 15, 16), 30);
  EXPECT_EQ(back.page, 20);
  EXPECT_TRUE(back.isCurrScene);
}

TEST(LogicFourMap, EachBlockOfTenLevelsHasItsStory) {
  const struct {
    int entries, passed;
    // Empty when the list ends with the block just passed: 11 of 11 has no level 11 to introduce,
    // while 11 of 31 gives story 2.
    std::optional<int> story;
  } kCases[] = {{31, 0, 1}, {31, 11, 2}, {11, 11, std::nullopt}, {31, 21, 3}, {61, 61, 6}, {21, 21, std::nullopt}};
  for (const auto& row : kCases) {
    EXPECT_EQ(StoryOfEntry(MapProgress::From(row.entries, row.passed, row.passed), 0, false), row.story)
        << row.entries << "/" << row.passed;
  }
  // In a preview the page decides, not the progress: page 20 gives story 2 although nothing is
  // passed.
  EXPECT_EQ(StoryOfEntry(MapProgress::From(31, 0, 0), 20, true), 2);
}

}  // namespace
}  // namespace tumbo::logicfour
