#include "engine/graphics/renderer.h"
#include "tests/support/allocations/allocations.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {
namespace {

using StillScreen = LessonTest;

// A screen that waits for the child may stand for minutes: its frames, prepared as a window's are, make no allocation.
TEST_F(StillScreen, AQuitDialogThatStandsStillAllocatesNothing) {
  Get<Renderer>().measuring = true;
  Begin("choice-first");
  ASSERT_TRUE(RunUntilScene("SingleChoice"));
  RunFor(15);
  ASSERT_TRUE(Do(demo::Tap("ReturnBtn")));
  RunFor(3);
  const size_t before = AllocationsSoFar();
  RunFrames(120);
  EXPECT_EQ(AllocationsSoFar() - before, 0u);
}

}  // namespace
}  // namespace tumbo
