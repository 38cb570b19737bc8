/*
 * Turns counts of right answers into percentages, percentages into stars, and a field's answers
 * into a JSON entry whose numbers are written as text.
 */
#include "ui/ending/rating.h"

#include <algorithm>
#include <limits>

namespace tumbo {
namespace {

constexpr int kMostForOneStar = 33, kMostForTwoStars = 66;

}  // namespace

int PercentOf(int part, int whole) {
  // Keeps a zero `whole` away from the division: 0 of 0 gives 0, and any other part gives the
  // lowest int.
  if (whole == 0) return part == 0 ? 0 : std::numeric_limits<int>::min();
  // The cast cuts off the fraction: 2 of 3 gives 66, which StarsFor still rates at two stars.
  return static_cast<int>(static_cast<float>(part) / static_cast<float>(whole) * 100);
}

int StarsFor(int percent) { return percent <= kMostForOneStar ? 1 : percent <= kMostForTwoStars ? 2 : kMostStars; }

int RightAnswers(const std::vector<bool>& answers) { return static_cast<int>(std::ranges::count(answers, true)); }

Json FieldEntry(const FieldAnswers& field) {
  const int asked = static_cast<int>(field.answers.size()), right = RightAnswers(field.answers);
  return Json::Object{{"fieldValue", std::to_string(field.fieldValue)},
                      {"fieldName", field.fieldName},
                      {"quesNum", std::to_string(asked)},
                      {"correctNum", std::to_string(right)},
                      {"correctRate", std::to_string(PercentOf(right, asked))}};
}

}  // namespace tumbo
