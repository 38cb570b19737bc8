/*
 * Checks the rules of the phone calls as plain functions, without running the game. The random
 * draw and the choice between a loss and a tie are passed in as arguments, so each outcome is
 * fixed. The rules build on one another: a chance becomes a rate, the rate and a draw decide the
 * outcome, and the outcome picks the mascot's hand.
 */
#include "games/phone/phone_rules.h"

#include <gtest/gtest.h>

#include <limits>

namespace tumbo::phone {
namespace {

TEST(PhoneRules, TheWinRateRoundsHalvesToEvenAndTheDrawIncludesBothEnds) {
  // Rounding halves up would turn 98.5 into 99 and 50.5 into 51; to even, they become 98 and 50.
  for (const auto& [probability, rate] :
       std::initializer_list<std::pair<float, int>>{{99.5f, 100}, {98.5f, 98}, {50.5f, 50}, {51.5f, 52}, {0, 0}}) {
    EXPECT_EQ(RateOfWinner(probability), rate) << probability;
  }
  // A rate of 0 still wins on a draw of 0; a rate of 100 wins on every draw, 100 included.
  EXPECT_EQ(Decide(0, 0, 1), Outcome::ChildWins);
  // The draw of 1 lies above the rate of 0, so the child does not win, and the last argument tells
  // a loss (0) from a tie (1).
  EXPECT_EQ(Decide(0, 1, 0), Outcome::TumboWins);
  EXPECT_EQ(Decide(0, 1, 1), Outcome::Draw);
  EXPECT_EQ(Decide(100, 100, 0), Outcome::ChildWins);
  EXPECT_EQ(Decide(-1, 0, 0), Outcome::TumboWins);
}

// A chance from the content far beyond 100, or far below 0, still decides as the nearest sound one does.
TEST(PhoneRules, AChanceOfAHundredOrMoreAlwaysWinsAndANegativeOneNever) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // 2147483648 is one more than a 32-bit int can hold, so the value has to be limited before it is
  // converted.
  for (const float probability : {100.f, 150.f, 2147483648.f, 1e30f, std::numeric_limits<float>::max(), kInfinity}) {
    for (const int draw : {0, 50, 100}) {
      EXPECT_EQ(Decide(RateOfWinner(probability), draw, 0), Outcome::ChildWins) << probability << " drew " << draw;
    }
  }
  // -2147483904 is the first float below the smallest 32-bit int.
  for (const float probability : {-1.f, -2147483904.f, -1e30f, -kInfinity}) {
    for (const int draw : {0, 50, 100}) {
      EXPECT_NE(Decide(RateOfWinner(probability), draw, 0), Outcome::ChildWins) << probability << " drew " << draw;
    }
  }
}

TEST(PhoneRules, TheMascotsHandFollowsTheOutcome) {
  struct Case {
    Guess child;
    Outcome outcome;
    Guess tumbo;
  };
  // Shitou beats jiandao, jiandao beats bu and bu beats shitou. When the child wins, Tumbo gets
  // the hand that the child's beats; when Tumbo wins, the one that beats it; in a draw, the same.
  constexpr Case cases[] = {
      {Guess::jiandao, Outcome::ChildWins, Guess::bu},
      {Guess::jiandao, Outcome::TumboWins, Guess::shitou},
      {Guess::shitou, Outcome::ChildWins, Guess::jiandao},
      {Guess::shitou, Outcome::TumboWins, Guess::bu},
      {Guess::bu, Outcome::ChildWins, Guess::shitou},
      {Guess::bu, Outcome::TumboWins, Guess::jiandao},
      {Guess::bu, Outcome::Draw, Guess::bu},
  };
  for (const Case& c : cases) EXPECT_EQ(TumboHand(c.child, c.outcome), c.tumbo) << static_cast<int>(c.child);
  EXPECT_EQ(ThrowAnimation(Guess::bu), 0);
  EXPECT_EQ(ThrowAnimation(Guess::jiandao), 2);
}

TEST(PhoneRules, ChosenTilesMustEqualASetInAnyOrder) {
  using Sets = std::vector<std::optional<std::vector<int>>>;
  const Sets oneToFive{std::vector{1, 3, 5}};
  const Sets pairs{std::vector{1, 2}, std::vector{3, 4}};
  // The result is the index of the first equal set. In the last case the unreadable set 0 is
  // passed over but keeps its place, so [2,1] matches as 1. Choosing nothing matches only an empty
  // set.
  const std::tuple<std::vector<int>, Sets, std::optional<int>> cases[] = {
      {{3, 1, 5}, oneToFive, 0},
      {{1, 3}, oneToFive, std::nullopt},
      {{1, 3, 5, 6}, oneToFive, std::nullopt},
      {{4, 3}, pairs, 1},
      {{}, pairs, std::nullopt},
      {{}, Sets{std::vector<int>{}}, 0},
      {{1, 2}, Sets{std::nullopt, std::vector{2, 1}, std::vector{1, 2}}, 1},
  };
  for (const auto& [chosen, sets, match] : cases) EXPECT_EQ(MatchingAnswer(chosen, sets), match);
  EXPECT_EQ(ReadAnswerSet("[5,3,1]"), (std::vector{5, 3, 1}));
  // One element that is no number rejects the whole list.
  EXPECT_EQ(ReadAnswerSet("[1,\"2\"]"), std::nullopt);
  EXPECT_EQ(ReadAnswerSet("3"), std::nullopt);
}

TEST(PhoneRules, BarsFrameAnUprightColumnOnEveryScreen) {
  struct Case {
    Vec2 screen;
    const char* first;
    Vec2 size;
    float loading;
  };
  // The column between the bars is 9 to 16: 2340 - 2 * 210 leaves 1920 for a width of 1080, and
  // 1536 - 2 * 192 leaves 1152 for a height of 2048.
  const Case cases[] = {
      {{1080, 2340}, "up", {1080, 210}, 1.27f},
      {{1080, 2400}, "up", {1080, 240}, 1.27f},
      {{1080, 2160}, "up", {1080, 120}, 1.27f},
      {{1536, 2048}, "left", {192, 2048}, 1.4f},
  };
  for (const Case& c : cases) {
    const auto bars = LetterboxBars(c.screen);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].name, c.first);
    EXPECT_FLOAT_EQ(bars[0].size.x, c.size.x);
    EXPECT_FLOAT_EQ(bars[0].size.y, c.size.y);
    EXPECT_EQ(bars[1].size, bars[0].size);
    EXPECT_NEAR(LoadingScale(c.screen), c.screen.x / (c.first[0] == 'u' ? 1080 : 1536) * c.loading, 1e-4);
  }
  EXPECT_EQ(LetterboxBars({1080, 2340})[1].name, "bottom");
  // The offset is half the bar's thickness: 210 / 2 here, 192 / 2 for the side bar.
  EXPECT_EQ(LetterboxBars({1080, 2340})[0].offset.y, -105);
  EXPECT_EQ(LetterboxBars({1536, 2048})[1].offset.x, -96);
}

}  // namespace
}  // namespace tumbo::phone
