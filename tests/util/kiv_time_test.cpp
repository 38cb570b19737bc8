#include <gtest/gtest.h>

#include <chrono>

#include "engine/scene/engine.h"
#include "util/kiv_numbers.h"

namespace tumbo {
namespace {

using namespace std::chrono;

int64_t SystemMillisTruncated() { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); }

// A stamp taken in the second half of a millisecond is the next one, so now and then it is ahead of the truncated
// time read right after it, and never by more than that one millisecond.
TEST(KivTime, AStampOnTheDevicesClockIsTheNearestMillisecond) {
  Engine engine({.virtualClock = false});
  bool sawRounding = false;
  const auto until = steady_clock::now() + 200ms;
  while (!sawRounding && steady_clock::now() < until) {
    const int64_t before = SystemMillisTruncated();
    const int64_t stamp = KivTool::TimeStampMilliSecond();
    const int64_t after = SystemMillisTruncated();
    ASSERT_GE(stamp, before);
    ASSERT_LE(stamp, after + 1);
    sawRounding = stamp > after;
  }
  EXPECT_TRUE(sawRounding);
}

TEST(KivTime, ASecondsStampRoundsAHalfToTheEvenSecond) {
  const std::pair<int64_t, int64_t> cases[] = {{1'709'568'000'499, 1'709'568'000},
                                               {1'709'568'000'500, 1'709'568'000},
                                               {1'709'568'001'500, 1'709'568'002},
                                               {1'709'568'000'501, 1'709'568'001}};
  for (const auto& [millis, seconds] : cases) {
    Engine engine({.virtualClock = true, .startUnixMillis = millis});
    EXPECT_EQ(KivTool::TimeStampSecond(), seconds) << millis;
  }
}

}  // namespace
}  // namespace tumbo
