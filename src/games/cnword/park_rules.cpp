/*
 * Turns star totals and counts of right answers into cups, open levels and ratings, keeping no
 * state between calls.
 */
#include "games/cnword/park_rules.h"

#include <algorithm>
#include <string>

#include "ui/theme_adaptation.h"

namespace tumbo::cnword {
namespace {

constexpr int kMaxStars = 3, kMaxLevels = 3, kAllTurns = 5;
constexpr int kOneStarBelow = 31, kTwoStarsBelow = 76;

}  // namespace

int Unlock(float starTotal) {
  if (starTotal >= kGoldStars) return 3;
  if (starTotal >= kSilverStars) return 2;
  return starTotal >= kBronzeStars ? 1 : 0;
}

// Cup 1 gives "trophy0"; 0 and numbers outside 1 to 3 fall back to "trophy3".
std::string TrophyPicture(int cup) { return "trophy" + std::to_string(cup >= 1 && cup <= 3 ? cup - 1 : 3); }

float MonthStars(int starsMonth) { return std::clamp(static_cast<float>(starsMonth), 0.f, kGoldStars); }

int OpenLevels(int stage) { return std::clamp(stage, 1, kMaxLevels); }

int ChoiceStars(int rightAnswers) { return std::clamp(rightAnswers, 0, kMaxStars); }

int MultiStars(int rightTurns) {
  if (rightTurns >= kAllTurns) return 3;
  return rightTurns >= 2 ? 2 : 1;
}

// The percentage is cut, not rounded: 4 of 13 is 30.8, counts as 30 and earns one star, while 3 of
// 4 is 75 and earns two. No cards at all earn one star, which also avoids dividing by zero.
int DrivingStars(int rightCards, int quantity) {
  if (quantity <= 0) return 1;
  const int percent = static_cast<int>(static_cast<float>(rightCards) / static_cast<float>(quantity) * 100.f);
  if (percent < kOneStarBelow) return 1;
  return percent < kTwoStarsBelow ? 2 : 3;
}

float Ratio(float width, float height) { return FitTheme({width, height}).ratio; }

}  // namespace tumbo::cnword
