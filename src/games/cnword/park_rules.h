// The first park's rules that are plain arithmetic: cups, stars and the scale of its screens.
#pragma once

#include <string>

namespace tumbo::cnword {

// Stars of the month at which the cups come.
inline constexpr float kBronzeStars = 9, kSilverStars = 36, kGoldStars = 72;

// 0 none, 1 bronze, 2 silver, 3 gold.
int Unlock(float starTotal);
// "trophy0" bronze, "trophy1" silver, "trophy2" gold, "trophy3" none.
std::string TrophyPicture(int cup);
// The month's total as the bar shows it.
float MonthStars(int starsMonth);
// The levels that are open, 1 to 3.
int OpenLevels(int stage);

// A single-choice level gives a star for each right answer, 0 to 3.
int ChoiceStars(int rightAnswers);
// Five turns of the multi-select game: all right 3, two to four 2, else 1.
int MultiStars(int rightTurns);
// The driving game by the share of right cards: below 31 % one star, below 76 % two, else three.
int DrivingStars(int rightCards, int quantity);

// The scale of the park's screens: by height on a screen at least 16:9, else by width.
float Ratio(float width, float height);

}  // namespace tumbo::cnword
