#include "host/pacer.h"

#include "tests/support/engine/engine_test.h"

namespace tumbo::desktop {
namespace {

using Steady = std::chrono::steady_clock;

struct Pacing : EngineTest {};

TEST_F(Pacing, NewsBetweenFramesRunsOneAtOnceAndNeverHurriesTheFramesOnTime) {
  constexpr int kOnTime = 12;
  Pacer pacer;
  // The first frame is due at once, and sets the beat.
  const auto start = Steady::now();
  pacer.WaitForNextFrame(engine);
  int early = 0;
  for (int onTime = 0; onTime < kOnTime;) {
    // News at every frame on time, so that each is followed by one early.
    if (!engine.early()) engine.Post("Nobody", "news", "");
    pacer.WaitForNextFrame(engine);
    RunFrames();
    engine.early() ? ++early : ++onTime;
  }
  // Only a stall of a whole frame between the news and the wait could make one come on time instead.
  EXPECT_GE(early, kOnTime / 2);
  EXPECT_GE(Steady::now() - start, kOnTime * std::chrono::microseconds(16'667));
}

}  // namespace
}  // namespace tumbo::desktop
