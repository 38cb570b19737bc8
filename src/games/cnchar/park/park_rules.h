// The rules of the character park's screens: month labels, the open list's size, where the boxes stand on the bar and
// how many of them a count has reached, the rolling counter's pace, the badges' labels and the details cards' order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace tumbo::park {

// "09" gives "9月号".
std::string MonthOption(std::string_view monthKey);
// "202409" gives 9; null when the last two characters hold no digits.
std::optional<int> MonthNumber(std::string_view monthKey);

struct ListSize {
  float templateHeight;
  Vec2 background;
};
ListSize OpenListSize(size_t options);

using Thresholds = std::array<int, 4>;

// Where box n stands on a bar of that width whose end is the fourth threshold.
float BoxX(float barWidth, const Thresholds& thresholds, int box);

// The boxes reached by a count: 0 to 4. The lion stands at the last one reached, or at the start.
int BoxesReached(float count, const Thresholds& thresholds);

// Seconds of one step of the achievements' counter: slow near the end, quick over a long way.
float AchievementStep(int left);

// The school year's months, September first, as the details panel lists them.
inline constexpr std::array<int, 12> kSchoolYear = {9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8};

}  // namespace tumbo::park
