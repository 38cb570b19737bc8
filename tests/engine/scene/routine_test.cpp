/*
 * Checks when routines resume and what ends them, by recording the frame number at each Mark and
 * comparing the list. StartRoutine runs a routine to its first wait, RunFor and RunFrames then
 * move time on, and the expected numbers count sixty frames to a second.
 */
#include "engine/scene/clock.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

struct Routines : EngineTest {
  Handle<Component> actor = SceneRoot().AddChild("actor").Add<Component>();
  std::vector<uint64_t> frames;

  void Mark() { frames.push_back(Get<Clock>().frame()); }

  Task<int> AtOnce() { co_return 7; }

  Routine EveryKindOfWait() {
    Mark();
    co_await Seconds(0);
    Mark();
    co_await Until([] { return true; });
    Mark();
    EXPECT_EQ(co_await AtOnce(), 7);
    Mark();
    co_await EndOfFrame();
    Mark();
    co_await Tick(1, 1);
    Mark();
    EXPECT_FALSE(co_await Until([] { return false; }, 0.5));
    Mark();
  }

  Routine Tick(float seconds, int times = 1000) {
    for (int i = 0; i < times; ++i) {
      co_await Seconds(seconds);
      Mark();
    }
  }

  Routine Do(std::function<void()> deed) {
    // Read again after the deed, to show that the coroutine's state outlives a deed that stops it.
    const std::string local(100, 'x');
    co_await NextFrame();
    deed();
    if (local.size() == 100) Mark();
  }

  Routine DoThenGoOn(std::function<void()> deed) {
    co_await Do(deed);
    co_await NextFrame();
    ADD_FAILURE() << "the routine went on";
  }
};

TEST_F(Routines, RunToTheFirstWaitAtOnceAndEveryWaitCostsAFrame) {
  actor->StartRoutine(EveryKindOfWait());
  RunFor(2);
  // Seconds(0), the true Until and the finished task cost one frame each, EndOfFrame none. One
  // second leads from 3 to 63, where both Tick and its caller mark, and the 0.5 s timeout adds 30.
  EXPECT_THAT(frames, ElementsAre(0, 1, 2, 3, 3, 63, 63, 93));
}

TEST_F(Routines, OneThatEndsItselfFinishesItsStep) {
  const std::function<void()> ways[] = {
      [&] { actor->StopRoutine("me"); }, [&] { actor->StopAllRoutines(); }, [&] { actor->node().SetActive(false); },
      [&] { actor->node().Destroy(); },  [&] { actor->Destroy(); },
  };
  for (const auto& way : ways) {
    actor = SceneRoot().AddChild("actor").Add<Component>();
    const RoutineHandle routine = actor->StartRoutine(DoThenGoOn(way), "me");
    RunFrames(3);
    EXPECT_TRUE(routine.IsDone());
  }
  EXPECT_EQ(frames.size(), std::size(ways));
}

TEST_F(Routines, AnExceptionEndsOnlyItsOwnRoutine) {
  // The empty handle makes the deed throw, so Do never reaches its Mark and only Tick's two frames
  // remain.
  actor->StartRoutine(DoThenGoOn([] { Handle<Node>()->Destroy(); }));
  actor->StartRoutine(Tick(0, 2));
  RunFrames(3);
  EXPECT_THAT(frames, ElementsAre(1, 2));
  EXPECT_EQ(engine.TakeFaults().size(), 1u);
}

TEST_F(Routines, DelayedCallsOutliveStopsAndDeactivationButFreezeWithTime) {
  actor->StartRoutine(Tick(0.1f));
  actor->Every(0.5f, 1, [&] { Mark(); });
  actor->After(1, [&] { Mark(); }, "cancelled");
  actor->CancelDelayed("cancelled");
  actor->node().SetActive(false);
  RunFor(1);
  SetTimeScale(0);
  RunFor(1);
  SetTimeScale(1);
  RunFor(1);
  actor->Destroy();
  RunFor(2);
  // The first call comes at 0.5 s, frame 30. The next is due at 1.5 s: 60 frames, 60 more with
  // time stopped, then 30, which makes 150. Destroy at frame 180 forestalls the one due at 2.5 s.
  EXPECT_THAT(frames, ElementsAre(30, 150));
}

}  // namespace
}  // namespace tumbo
