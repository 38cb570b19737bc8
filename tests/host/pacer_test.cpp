#include "host/pacer.h"

#include "tests/support/engine/engine_test.h"

namespace tumbo::desktop {
namespace {

using Steady = std::chrono::steady_clock;

struct Pacing : EngineTest {};

TEST_F(Pacing, NewsBetweenFramesRunsOneAtOnceAndNeverHurriesTheFramesOnTime) {
  constexpr int kOnTime = 12;
  Pacer pacer;
  pacer.WaitForNextFrame(engine);
  const auto start = Steady::now();
  int early = 0;
  for (int onTime = 0; onTime < kOnTime;) {
    // News at every frame on time, so that each is followed by one early.
    if (!engine.early()) engine.Post("Nobody", "news", "");
    pacer.WaitForNextFrame(engine);
    RunFrames();
    engine.early() ? ++early : ++onTime;
  }
  EXPECT_EQ(early, kOnTime);
  EXPECT_GE(Steady::now() - start, kOnTime * std::chrono::microseconds(16'667));
}

}  // namespace
}  // namespace tumbo::desktop
