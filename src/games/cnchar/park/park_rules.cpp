/*
 * Stateless arithmetic behind the park's screens: each result depends on the arguments alone, so
 * the screens keep the counts and thresholds themselves.
 */
#include "games/cnchar/park/park_rules.h"

#include <cmath>

#include "engine/base/strings.h"

namespace tumbo::park {
namespace {

constexpr float kLastBoxInset = 35;
constexpr int kQuickSteps = 6;
constexpr float kSlowStep = 0.5f, kQuickRoll = 3;

}  // namespace

std::optional<int> MonthNumber(std::string_view monthKey) {
  // Other characters in the tail are skipped, so a tail of "-9" still gives 9.
  const std::string_view tail = monthKey.size() < 2 ? monthKey : monthKey.substr(monthKey.size() - 2);
  std::string digits;
  for (const char c : tail) {
    if (c >= '0' && c <= '9') digits += c;
  }
  if (monthKey.size() < 2 || digits.empty()) return std::nullopt;
  return ParseInt(digits);
}

std::string MonthOption(std::string_view monthKey) {
  std::string_view tail = monthKey.size() < 2 ? monthKey : monthKey.substr(monthKey.size() - 2);
  if (tail.starts_with('0')) tail.remove_prefix(1);
  return std::string(tail) + "月号";
}

ListSize OpenListSize(size_t options) {
  static constexpr ListSize kSizes[] = {{200, {365, 210}}, {300, {365, 340}}, {400, {365, 460}}, {500, {365, 600}}};
  if (options >= 1 && options <= std::size(kSizes)) return kSizes[options - 1];
  return {570, {365, 650}};
}

float BoxX(float barWidth, const Thresholds& thresholds, int box) {
  const float most = static_cast<float>(thresholds.back());
  // Measured from the bar's middle: on a 1900 wide bar ending at 40, a threshold of 20 gives 0 and
  // the fourth box 950 - 35 = 915. A zero maximum skips the division.
  const float at = most > 0 ? barWidth * static_cast<float>(thresholds.at(box - 1)) / most - barWidth / 2 : 0;
  return std::floor(box == 4 ? at - kLastBoxInset : at);
}

int BoxesReached(float count, const Thresholds& thresholds) {
  int reached = 0;
  for (const int threshold : thresholds) reached += count >= static_cast<float>(threshold);
  return reached;
}

// Both branches meet at 0.5 seconds for 6 left; 30 left gives 0.1, and 0 left never reaches the
// division.
float AchievementStep(int left) { return left < kQuickSteps ? kSlowStep : kQuickRoll / static_cast<float>(left); }

}  // namespace tumbo::park
