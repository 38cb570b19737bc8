// Which questions of a bank a play gets.
#pragma once

#include <optional>
#include <vector>

namespace tumbo::download {

struct Pick {
  int offset = 0;  // To be stored for next time.
  std::vector<int> positions;
};

inline constexpr int kFlow3Questions = 3;

// The three after those of the last play, or the first three when they would not fit.
Pick PickThree(std::optional<int> lastOffset, int bankSize);

// Ten a day, in a cycle of three days. A short tail of the bank is filled up from its head.
Pick PickDaily(int lastOffset, bool newDay, int bankSize);

}  // namespace tumbo::download
