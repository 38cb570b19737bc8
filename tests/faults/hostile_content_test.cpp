// A few hundred blind mutations of each seed. bench/soak lets libFuzzer search the same targets.
#include <gtest/gtest.h>

#include "tests/fuzz/hostile/targets.h"
#include "tests/support/engine/round.h"

namespace tumbo::hostile {
namespace {

// Makes one to three edits, and stops early once erasing has emptied the text, since a remainder
// by a size of zero is undefined.
std::string Mutated(std::string bytes, std::mt19937& random) {
  constexpr std::string_view kTroublemakers[] = {"/../", "-1", "99999999999999999999", "1e39", "\"", "[", "null", "0"};
  for (int edits = 1 + static_cast<int>(random() % 3); edits > 0 && !bytes.empty(); --edits) {
    const size_t at = random() % bytes.size();
    switch (random() % 3) {
      case 0:
        bytes[at] = static_cast<char>(random());
        break;
      case 1:
        // Takes out zero to seven bytes, fewer near the end, where erase stops at the last byte.
        bytes.erase(at, random() % 8);
        break;
      default:
        bytes.insert(at, kTroublemakers[random() % std::size(kTroublemakers)]);
    }
  }
  return bytes;
}

using HostileContent = testing::TestWithParam<Target>;

// One generator runs through all seeds, so an input depends on the draws before it, and the same
// round seed repeats them.
TEST_P(HostileContent, IsRefusedOrHarmless) {
  std::mt19937 random(RoundSeed());
  const std::vector<std::string> seeds = GetParam().seeds();
  ASSERT_FALSE(seeds.empty()) << "a target without seeds tries nothing";
  for (const std::string& seed : seeds) {
    ASSERT_FALSE(seed.empty());
    for (int i = 0; i < 200; ++i) {
      // The seed itself goes first, then 199 mutations, each made from the untouched seed.
      const std::string input = i == 0 ? seed : Mutated(seed, random);
      ASSERT_EQ(GetParam().attack(input), "") << testing::PrintToString(input);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, HostileContent, testing::ValuesIn(Targets()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tumbo::hostile
