#include "host/trimmer.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tumbo::desktop {
namespace {

using Steady = std::chrono::steady_clock;

size_t PrivateBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("RssAnon:")) return std::stoul(line.substr(8)) * 1024;
  }
  return 0;
}

TEST(Trimming, FreedSmallBlocksGoBackWithinHalfASecondOfTheTrimmerStarting) {
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer has an allocator of its own, which a trim does not reach";
#endif
  constexpr size_t kBlock = 2048, kBlocks = 8192, kFreed = kBlock * kBlocks;
  for (int round = 0; round < 3; ++round) {
    // Small blocks come from the heap, and one kept above them holds its top, so that freeing them gives nothing back
    // by itself: the pages stay with the process until somebody trims.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (size_t i = 0; i < kBlocks; ++i) {
      blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlock));
      std::fill_n(blocks.back().get(), kBlock, static_cast<char>(i));
    }
    const auto top = std::make_unique<char[]>(kBlock);
    const size_t held = PrivateBytes();
    blocks.clear();
    ASSERT_GT(PrivateBytes() + kFreed / 2, held) << "the allocator gave the blocks back without a trim";

    const Trimmer trimmer;
    const auto start = Steady::now();
    while (PrivateBytes() + kFreed / 2 > held && Steady::now() - start < std::chrono::milliseconds(500)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LE(PrivateBytes() + kFreed / 2, held) << "round " << round;
  }
}

}  // namespace
}  // namespace tumbo::desktop
