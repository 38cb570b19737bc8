// Fault rounds are short in ./test and long in bench/soak. TUMBO_SEED replays one, or picks other cases.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tumbo {

inline bool IsLongRound() { return std::getenv("TUMBO_SOAK") != nullptr; }

inline uint32_t RoundSeed() {
  const char* seed = std::getenv("TUMBO_SEED");
  return seed ? static_cast<uint32_t>(std::strtoul(seed, nullptr, 10)) : 1;
}

// A long round may be shared among processes: TUMBO_PART=k/n plays the k-th of n parts. The parts of one seed
// together play the round's cases, each of them once. TUMBO_PART=count plays none and prints how many there are.
struct RoundPart {
  size_t number = 1, of = 1;
  bool countOnly = false;
};

inline RoundPart PartOfRound() {
  const char* text = std::getenv("TUMBO_PART");
  if (!text) return {};
  if (std::string(text) == "count") return {.countOnly = true};
  RoundPart part;
  char rest = 0;
  if (std::sscanf(text, "%zu/%zu%c", &part.number, &part.of, &rest) != 2 || part.number < 1 || part.number > part.of) {
    throw std::invalid_argument(fmt::format("TUMBO_PART is '{}', not k/n with 1 <= k <= n, nor count", text));
  }
  return part;
}

// All the cases in a long round, or `most` of them, and a few of them in a short one; of those, this process's part.
template <class Case>
std::vector<Case> CasesOfRound(std::vector<Case> cases, size_t few, size_t most = SIZE_MAX) {
  const size_t wanted = IsLongRound() ? most : few;
  if (cases.size() > wanted) {
    std::ranges::shuffle(cases, std::mt19937(RoundSeed()));
    cases.resize(wanted);
  }
  const RoundPart part = PartOfRound();
  if (part.countOnly) {
    fmt::print("cases: {}\n", cases.size());
    return {};
  }
  if (part.of == 1) return cases;
  // Dealt out like cards, from a deck shuffled alike in every part, so that each part has its share of every way to
  // fail.
  std::ranges::shuffle(cases, std::mt19937(RoundSeed()));
  std::vector<Case> ours;
  for (size_t index = part.number - 1; index < cases.size(); index += part.of) ours.push_back(std::move(cases[index]));
  return ours;
}

}  // namespace tumbo
