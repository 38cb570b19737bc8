/*
 * Checks on the real clock that WaitForNews returns early when something has arrived for the
 * engine to take up, and otherwise sleeps to its deadline. In the first test each case starts some
 * work and hands back a predicate; the test waits, runs a frame that must count as early and show
 * the work's effect, then runs another that must not be early. The second test covers news that
 * must not cut a wait short.
 */
#include <thread>

#include "engine/io/files.h"
#include "engine/io/worker.h"
#include "engine/net/http.h"
#include "engine/scene/scenes.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

struct Listener : Component {
  std::string heard;
  bool started = false;
  void OnStart() override { started = true; }
  void OnMessage(std::string_view, const std::string& text) override { heard = text; }
};

// A host between two frames, on the real clock, where a frame takes up only what has come in.
struct News : FrameTest {
  // A wait that lasts this long has slept through its news.
  bool WokenEarly() { return engine.WaitForNews(Steady::now() + 60s); }

  // The folders stand before the engine because it takes their paths when built; members are
  // destroyed in reverse, so the folders also outlive it.
  ScratchFolder data, packaged;
  Engine engine{{.seed = 1, .dataFolder = data.path(), .packagedFolder = packaged.path(), .log = KeepLog()}};
};

TEST_F(News, AMessageAReplyAWorkersResultOrANewSceneEndsTheWaitAndTheFrameThenTakesItUp) {
  ASSERT_TRUE(WriteFile(packaged / "reply.txt", "replied"));
  Listener& listener = SceneRoot().AddChild("Listener").Add<Listener>();
  RunFrames();
  const std::pair<std::string, std::function<std::function<bool()>()>> cases[] = {
      {"a host's message",
       [&] {
         engine.Post("Listener", "say", "hello");
         return [&] { return listener.heard == "hello"; };
       }},
      {"a reply",
       [] {
         const Transfer transfer = Send({.url = std::string(kPackagedUrl) + "/reply.txt"});
         return [transfer] { return transfer.IsDone() && transfer.Outcome().body == "replied"; };
       }},
      {"a worker's result",
       [] {
         const auto work = OnWorker([] {
           // The pause makes it likely that the wait has begun before the result comes.
           std::this_thread::sleep_for(20ms);
           return 7;
         });
         return [work] { return work.IsDone() && work.Outcome() == 7; };
       }},
      {"a scene that has opened",
       [this] {
         Listener* opened = nullptr;
         Get<Scenes>().Register("Next", [&opened](Node& root) { opened = &root.AddChild("New").Add<Listener>(); });
         LoadScene("Next");
         // The registered builder writes to a local through a reference, so it has to run before
         // this lambda returns; the predicate then keeps a copy of the pointer.
         RunFrames();
         return [opened] { return opened && opened->started; };
       }},
  };
  for (const auto& [what, start] : cases) {
    const auto arrived = start();
    EXPECT_TRUE(WokenEarly()) << what;
    RunFrames();
    EXPECT_TRUE(engine.early()) << what;
    EXPECT_TRUE(arrived()) << what;
    RunFrames();
    EXPECT_FALSE(engine.early()) << what;
  }
}

TEST_F(News, NewsAlreadyTakenUpOrLateForTheDeadlineLeavesTheFrameOnTime) {
  engine.Post("Nobody", "say", "");
  // Takes up the message, so nothing is left to end the next wait.
  RunFrames();
  const auto start = Steady::now();
  EXPECT_FALSE(engine.WaitForNews(start + 50ms));
  EXPECT_GE(Steady::now() - start, 50ms);

  engine.Post("Nobody", "say", "");
  EXPECT_FALSE(engine.WaitForNews(Steady::now() - 1ms));
  RunFrames();
  EXPECT_FALSE(engine.early());
}

}  // namespace
}  // namespace tumbo
