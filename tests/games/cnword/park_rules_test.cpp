/*
 * Pins the park's pure scoring and scaling rules with tables whose values sit on both sides of
 * each threshold.
 */
#include <gmock/gmock.h>

#include "games/cnword/park_rules.h"

namespace tumbo::cnword {
namespace {

// Stars are held between 0 and 72, and the cups come at 9, 36 and 72. Without a cup the picture is
// trophy3; cup n shows trophy n-1.
TEST(ParkRules, TheMonthsStarsBringTheCups) {
  const struct {
    int starsMonth;
    float shown;
    int cup;
    const char* picture;
  } cases[] = {{-1, 0, 0, "trophy3"},  {8, 8, 0, "trophy3"},   {9, 9, 1, "trophy0"},   {35, 35, 1, "trophy0"},
               {36, 36, 2, "trophy1"}, {71, 71, 2, "trophy1"}, {72, 72, 3, "trophy2"}, {80, 72, 3, "trophy2"}};
  for (const auto& each : cases) {
    EXPECT_EQ(MonthStars(each.starsMonth), each.shown) << each.starsMonth;
    EXPECT_EQ(Unlock(MonthStars(each.starsMonth)), each.cup) << each.starsMonth;
    EXPECT_EQ(TrophyPicture(Unlock(MonthStars(each.starsMonth))), each.picture) << each.starsMonth;
  }
  for (const auto& [stage, open] : {std::pair{0, 1}, {1, 1}, {2, 2}, {3, 3}, {7, 3}})
    EXPECT_EQ(OpenLevels(stage), open);
}

TEST(ParkRules, EachGameCountsItsStars) {
  for (const auto& [right, stars] : {std::pair{-1, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}}) {
    EXPECT_EQ(ChoiceStars(right), stars);
  }
  // Even no right turn earns a star here, unlike ChoiceStars, where zero stays zero.
  for (const auto& [turns, stars] : {std::pair{0, 1}, {1, 1}, {2, 2}, {4, 2}, {5, 3}})
    EXPECT_EQ(MultiStars(turns), stars);
  const struct {
    int right, quantity, stars;
  } drives[] = {{0, 4, 1}, {1, 4, 1}, {2, 4, 2},  {3, 4, 2},  {4, 4, 3}, {1, 3, 2},
                {2, 3, 2}, {3, 3, 3}, {3, 10, 1}, {8, 10, 3}, {0, 0, 1}};
  // The share of right cards decides: 3 of 10 earns one star, 1 of 3 already two, 3 of 4 still two
  // and 8 of 10 three. A quantity of zero earns one.
  for (const auto& each : drives) EXPECT_EQ(DrivingStars(each.right, each.quantity), each.stars) << each.right;
}

// The switch lies at 16:9: 1920x1080 divides its height by 1284, while one pixel less in width
// divides 1919 by 2284.
TEST(ParkRules, ScreensScaleByHeightWhenWideAndByWidthOtherwise) {
  EXPECT_FLOAT_EQ(Ratio(1920, 1080), 1080.f / 1284);
  EXPECT_FLOAT_EQ(Ratio(2400, 1080), 1080.f / 1284);
  EXPECT_FLOAT_EQ(Ratio(2048, 1536), 2048.f / 2284);
  EXPECT_FLOAT_EQ(Ratio(1919, 1080), 1919.f / 2284);
}

}  // namespace
}  // namespace tumbo::cnword
