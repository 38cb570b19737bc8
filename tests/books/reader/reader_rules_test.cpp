/*
 * Checks the rules that decide which pages stay loaded, which way a swipe turns and how hint names
 * and idle times are read, all by direct calls with no scene or server running. The window tests
 * fill a PageWindow with sources that carry just a page number, then compare the numbers it still
 * holds. Loading comes before trimming in each step, as the trim decides from what the window
 * holds by then.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "books/reader/finger_check.h"
#include "books/reader/new_page_control.h"
#include "books/reader/page_sources.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

PageSource Source(int page) {
  auto source = std::make_shared<EveryPageSource>();
  source->page = page;
  return source;
}

// Shows only the two ends of the window: a single page 0 reads "0-0", an empty window "".
std::string Held(const PageWindow& window) {
  const auto pages = window.Pages();
  return pages.empty() ? "" : std::to_string(pages.front()) + "-" + std::to_string(pages.back());
}

// The newer reader's policy, read forward and then back.
void Forward(PageWindow& window, int index, int count) {
  // The list starts at the current page, which is often held already: at index 2 it is 2 and 3
  // while the window holds 0 to 2. Append must ignore the duplicate.
  for (const int page : PagesAheadOf(index, count)) window.Append(Source(page));
  window.TrimAfterForward(index, count);
}

TEST(PageWindow, ReadForwardAnEightPageBookHoldsFivePagesAtMost) {
  PageWindow window;
  window.Append(Source(0));
  std::vector<std::string> after{Held(window)};
  for (int index = 1; index < 8; ++index) {
    Forward(window, index, 8);
    after.push_back(Held(window));
  }
  // At index 3 page 4 makes five held, 0 to 4, and the trim drops page 0. At index 7 nothing is
  // left to load, so 4-7 stays.
  EXPECT_THAT(after, ElementsAre("0-0", "0-2", "0-3", "1-4", "2-5", "3-6", "4-7", "4-7"));
}

TEST(PageWindow, TurningBackLoadsThePageBehindAndDropsTheFarthestAhead) {
  PageWindow window;
  for (const int page : {3, 4, 5, 6}) window.Append(Source(page));
  // Back to page 4: page 3 is held already, and nothing goes.
  window.Prepend(Source(*PageBehind(4)));
  EXPECT_EQ(window.TrimAfterBackward(4, 8), std::nullopt);
  // Back to page 3: page 2 comes in front, and page 6 goes.
  window.Prepend(Source(*PageBehind(3)));
  // The result is the number of the page dropped: 2 to 6 were held, five pages, and the farthest
  // ahead goes.
  EXPECT_EQ(window.TrimAfterBackward(3, 8), 6);
  EXPECT_THAT(window.Pages(), ElementsAre(2, 3, 4, 5));
  EXPECT_EQ(PageBehind(0), std::nullopt);
}

TEST(PageWindow, ShortBooksLoadTheirPagesAndAreNeverTrimmed) {
  EXPECT_THAT(PagesAheadOf(1, 2), ElementsAre(1));
  EXPECT_THAT(PagesAheadOf(1, 3), ElementsAre(1, 2));
  EXPECT_THAT(PagesAheadOf(2, 3), ElementsAre());
  EXPECT_THAT(PagesAheadOf(2, 4), ElementsAre(2, 3));
  EXPECT_THAT(PagesAheadOf(0, 4), ElementsAre());
  PageWindow window;
  for (int page = 0; page < 5; ++page) window.Append(Source(page));
  EXPECT_EQ(window.TrimAfterForward(4, 5), std::nullopt);
  EXPECT_EQ(window.TrimAfterBackward(0, 5), std::nullopt);
  // Page 2 is held already, so the count stays at five.
  window.Append(Source(2));
  EXPECT_EQ(window.sources().size(), 5u);
}

TEST(Swipe, OnlyAMostlyLevelPressLongerThanATenthOfTheScreenTurns) {
  // A tenth of this width is 234: a travel of exactly 234 does not turn, 240 does.
  constexpr float kPhone = 2340;
  struct Case {
    Vec2 travel;
    GestureState judged;
  } cases[] = {
      {{-234, 0}, GestureState::Null},  {{-240, 0}, GestureState::Left},   {{240, 10}, GestureState::Right},
      {{200, 200}, GestureState::Null}, {{-100, 400}, GestureState::Null}, {{0, 0}, GestureState::Null},
  };
  for (const Case& each : cases) EXPECT_EQ(JudgeSwipe(each.travel, kPhone), each.judged) << each.travel.x;
}

TEST(PageHints, TheHintsAreKeyedByTheirAnimationsNumber) {
  EXPECT_EQ(NewPageControl::HintKey("Finger_c_action_animation1_SkeletonData"), 0);
  // Names count from one and keys from zero, and the whole number is read: 12 gives 11, not 0 from
  // its first digit.
  EXPECT_EQ(NewPageControl::HintKey("Finger_c_action_animation12_SkeletonData"), 11);
  EXPECT_EQ(NewPageControl::HintKey("Finger_"), std::nullopt);
  EXPECT_EQ(page_hints::IdleSeconds(""), 15);
  EXPECT_EQ(page_hints::IdleSeconds("8"), 8);
  // Digits followed by other text are refused, not read as 3; only an empty text falls back to 15.
  EXPECT_EQ(page_hints::IdleSeconds("3分钟"), std::nullopt);
}

}  // namespace
}  // namespace tumbo
