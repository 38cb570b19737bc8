// Fault rounds are short in ./test and long in bench/soak. TUMBO_SEED replays one, or picks other cases.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace tumbo {

inline bool IsLongRound() { return std::getenv("TUMBO_SOAK") != nullptr; }

inline uint32_t RoundSeed() {
  const char* seed = std::getenv("TUMBO_SEED");
  return seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 1;
}

// All the cases in a long round, or `most` of them, and a few of them in a short one.
template <class Case>
std::vector<Case> CasesOfRound(std::vector<Case> cases, size_t few, size_t most = SIZE_MAX) {
  const size_t wanted = IsLongRound() ? most : few;
  if (cases.size() <= wanted) return cases;
  std::ranges::shuffle(cases, std::mt19937(RoundSeed()));
  cases.resize(wanted);
  return cases;
}

}  // namespace tumbo
