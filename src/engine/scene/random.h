// Random numbers from the run's seed.
#pragma once

#include <iterator>
#include <utility>

namespace tumbo {

// From `low` up to but not including `high`; `low` when that leaves nothing.
int RandomInt(int low, int high);
float RandomFloat(float low, float high);

template <class List>
void Shuffle(List& list) {
  for (int i = static_cast<int>(std::size(list)); i > 1; --i) std::swap(list[i - 1], list[RandomInt(0, i)]);
}

}  // namespace tumbo
