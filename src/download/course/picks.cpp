/*
 * Both picks work out an offset from the last one, then list positions that stay below the bank's
 * size.
 */
#include "download/course/picks.h"

#include <algorithm>

namespace tumbo::download {
namespace {

constexpr int kDailyQuestions = 10;
constexpr int kLastDailyOffset = 20;

void Append(std::vector<int>& positions, int from, int to) {
  for (int position = from; position < to; ++position) positions.push_back(position);
}

}  // namespace

Pick PickThree(std::optional<int> lastOffset, int bankSize) {
  Pick pick;
  // An empty optional compares below 0, so it is never dereferenced. With 9 questions the offsets
  // run 0, 3, 6, 0.
  if (lastOffset >= 0 && *lastOffset <= bankSize - 2 * kFlow3Questions) pick.offset = *lastOffset + kFlow3Questions;
  Append(pick.positions, pick.offset, std::min(pick.offset + kFlow3Questions, bankSize));
  return pick;
}

Pick PickDaily(int lastOffset, bool newDay, int bankSize) {
  Pick pick{std::clamp(lastOffset, 0, kLastDailyOffset)};
  if (newDay) pick.offset = pick.offset < kLastDailyOffset ? pick.offset + kDailyQuestions : 0;
  if (bankSize > kDailyQuestions)
    Append(pick.positions, pick.offset, std::min(pick.offset + kDailyQuestions, bankSize));
  // With 25 questions at offset 20, positions 20 to 24 are followed by 0 to 4.
  Append(pick.positions, 0, std::min(kDailyQuestions, bankSize) - static_cast<int>(pick.positions.size()));
  return pick;
}

}  // namespace tumbo::download
