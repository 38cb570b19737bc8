/*
 * Components record which hooks the engine calls, and in what order, while tests switch, destroy
 * and reload the nodes that carry them. Witness writes into a shared diary, which Take empties
 * between checks; Countdown and KeyWatch count what they see in fixed steps. Nearly all changes
 * become visible by running frames, so how many frames are run is part of what is tested. Signals,
 * anchored layout and seeded random numbers are checked without any frames.
 */
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Diary = std::vector<std::string>;

struct Witness : Component {
  // Held by reference, so the diary has to outlive each witness.
  Diary& diary;
  int fixedSteps = 0, updates = 0;

  explicit Witness(Diary& diary) : diary(diary) {}
  void Note(std::string_view what) { diary.push_back(node().name + " " + std::string(what)); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnFocus(bool focused) override { Note(focused ? "focus" : "blur"); }
  void OnMessage(std::string_view method, const std::string& text) override { Note(std::string(method) + text); }
  void OnFixedUpdate() override { ++fixedSteps; }
  void OnUpdate() override { ++updates; }
};

// A base listed before EngineTest, so it is destroyed after it: witnesses still alive when the
// engine goes can write their last notes.
struct WithDiary {
  Diary diary;
};

struct Lifetime : WithDiary, EngineTest {
  // Hands over the notes and leaves the diary empty, so each check sees only what happened since
  // the one before.
  Diary Take() { return std::exchange(diary, {}); }
  Witness& Spawn(std::string name, Node& parent = SceneRoot()) { return parent.AddChild(name).Add<Witness>(diary); }
};

TEST_F(Lifetime, HooksFollowActivationAndDestroyWaitsForTheEndOfTheFrame) {
  Node& folder = SceneRoot().AddChild("folder");
  folder.SetActive(false);
  const Handle<Witness> a = Spawn("a", folder);
  a->SetEnabled(false);
  EXPECT_THAT(Take(), IsEmpty());

  folder.SetActive(true);
  RunFrames();
  // An active node is enough for OnCreate, even with the component disabled. OnEnable waits for
  // the component itself, and OnStart for a later frame.
  EXPECT_THAT(Take(), ElementsAre("a create"));
  a->SetEnabled(true);
  EXPECT_THAT(Take(), ElementsAre("a enable"));
  RunFrames(2);
  folder.Destroy();
  // Destroy takes effect at the end of the frame, so until then the handle still holds.
  EXPECT_TRUE(a);
  RunFrames();
  EXPECT_THAT(Take(), ElementsAre("a start", "a disable", "a destroy"));
  EXPECT_FALSE(a);
  EXPECT_THROW(a->node(), DeadHandle);
}

TEST_F(Lifetime, ASceneChangeUnloadsThenCreatesAllThenStartsAndSparesWhatIsKept) {
  auto& scenes = Get<Scenes>();
  scenes.Register("one", [&](Node&) { Spawn("old"), Spawn("kept").node().KeepAcrossScenes(); });
  scenes.Register("two", [&](Node&) { Spawn("a"), Spawn("b"), diary.push_back("built"); }, 2);
  scenes.onUnloaded.Connect(owner, [&](const std::string& name) { diary.push_back("unloaded " + name); });
  LoadScene("one");
  RunFrames(2);
  Take();

  // A held load does not take place: after five frames the old scene is still current.
  const SceneLoad load = LoadScene(2).Hold();
  RunFrames(5);
  EXPECT_EQ(scenes.current(), "one");
  load.Release();
  RunFrames(2);
  // "built" comes before any create, so the hooks wait until the scene's function has returned.
  // Nothing from "kept" appears, as it lives through the change undisturbed.
  EXPECT_THAT(Take(), ElementsAre("old disable", "old destroy", "unloaded one", "built", "a create", "a enable",
                                  "b create", "b enable", "a start", "b start"));
  EXPECT_TRUE(FindNode("kept"));

  const Handle<Node> first = FindNode("a");
  scenes.Reload();
  RunFrames();
  // The handle follows the node, not its name: the old "a" is dead while a new one is found.
  EXPECT_TRUE(!first && FindNode("a"));

  // Assigns instead of appending, so the notes left by the reload are dropped.
  scenes.onMissing.Connect(owner, [&](const std::string& name) { diary = {name}; });
  LoadScene("nowhere");
  RunFrames();
  EXPECT_THAT(Take(), ElementsAre("nowhere"));
  // A missing scene leaves the current one, index 2, in place.
  EXPECT_EQ(scenes.currentIndex(), 2);
}

TEST_F(Lifetime, TheHostReachesTheOldestActiveNodeOfAName) {
  Spawn("twin").node().SetActive(false);
  Node& older = Spawn("twin").node();
  // Sent to the back, the youngest twin changes its place among its siblings but not its age,
  // which is what FindNode goes by.
  Spawn("twin").node().SendToBack();
  EXPECT_EQ(FindNode("twin"), &older);
  RunFrames();
  Take();
  engine.Post("twin", "say", " hello");
  engine.SetFocus(false);
  RunFrames();
  // The message reaches one node, the oldest active twin. The loss of focus reaches both active
  // twins, and the inactive one hears neither.
  EXPECT_THAT(Take(), ElementsAre("twin say hello", "twin blur", "twin blur"));
}

TEST_F(Lifetime, TimeScaleZeroStopsFixedStepsButNotUpdates) {
  Witness& a = Spawn("a");
  RunFor(1);
  SetTimeScale(0);
  RunFor(1);
  EXPECT_EQ(a.fixedSteps, 50);
  // Each second brings 60 updates whatever the scale, so 120 in all, while the 50 fixed steps come
  // from the first second alone.
  EXPECT_EQ(a.updates, 120);
}

// A countdown kept in fixed steps, as a timer of the utility layer keeps it.
struct Countdown : Component {
  float left = 2;
  int rings = 0;
  std::vector<float> deltas;
  void OnFixedUpdate() override {
    deltas.push_back(DeltaTime());
    // Adds 2 instead of setting it, so time run past zero counts towards the next ring.
    if ((left -= DeltaTime()) <= 0) ++rings, left += 2;
  }
};

TEST_F(Lifetime, AFixedStepSeesTheStepAsItsDeltaTime) {
  auto& countdown = SceneRoot().AddChild("Timer").Add<Countdown>();
  // Rings are due at 2 s and 4 s: 3.9 s gives one, and 0.15 s more passes the second.
  RunFor(3.9);
  EXPECT_EQ(countdown.rings, 1);
  RunFor(0.15);
  EXPECT_EQ(countdown.rings, 2);
  EXPECT_THAT(countdown.deltas, testing::Each(Clock::kFixedStep));
  RunFrames(1);
  // Outside a fixed step, DeltaTime is the frame's length again.
  EXPECT_FLOAT_EQ(DeltaTime(), static_cast<float>(Clock::kVirtualFrame));
}

struct KeyWatch : Component {
  int presses = 0, releases = 0, frameReleases = 0;
  void OnFixedUpdate() override {
    // The queries yield true or false, which add 1 or 0, so a press seen by two steps would show
    // as 2.
    presses += Get<Input>().KeyWentDownInStep(Key{'q'});
    releases += Get<Input>().KeyWentUpInStep(Key{'q'});
  }
  void OnUpdate() override { frameReleases += Get<Input>().KeyWentUp(Key{'q'}); }
};

TEST_F(Lifetime, EachKeyPressAndReleaseIsSeenByOneFixedStep) {
  auto& watch = SceneRoot().AddChild("Keys").Add<KeyWatch>();
  // Three steps to a frame, and then a step every few frames.
  for (const float scale : {3.f, 0.2f}) {
    SetTimeScale(scale);
    watch.presses = watch.releases = watch.frameReleases = 0;
    Get<Input>().KeyDown(Key{'q'});
    // At scale 0.2 half a second holds 0.1 s of game time, five steps, so a step does follow the
    // key change, though several frames pass without one.
    RunFor(0.5);
    Get<Input>().KeyUp(Key{'q'});
    RunFor(0.5);
    EXPECT_EQ(watch.presses, 1) << scale;
    EXPECT_EQ(watch.releases, 1) << scale;
    EXPECT_EQ(watch.frameReleases, 1) << scale;
  }
}

TEST_F(Lifetime, AListenerMayThrowDisconnectOthersOrLoseItsOwner) {
  Signal<int> signal;
  auto gone = std::make_unique<Object>();
  Signal<int>::Connection third;
  signal.Connect(*gone, [&] { diary.push_back("gone"); });
  // During Emit this listener disconnects the next one and then throws. The third must no longer
  // be called, the fourth still gets its 7, and the error ends up among the engine's faults.
  signal.Connect(owner, [&] { third.Disconnect(), throw std::runtime_error("oops"); });
  third = signal.Connect(owner, [&] { diary.push_back("third"); });
  signal.Connect(owner, [&](int n) { diary.push_back(std::to_string(n)); });
  // The first listener's owner dies before Emit, which takes its connection with it.
  gone.reset();
  signal.Emit(7);
  EXPECT_THAT(Take(), ElementsAre("7"));
  EXPECT_THAT(engine.TakeFaults(), ElementsAre("oops"));
}

TEST_F(EngineTest, AnchorsPlaceANodeAndANewParentCanLeaveItWhereItIs) {
  Node& panel = SceneRoot().AddChild("panel");
  panel.size = {400, 200};
  Node& bar = panel.AddChild("bar");
  // The panel spans -200 to 200 by -100 to 100. Anchored to its whole top edge, the bar is 400 -
  // 40 = 360 wide, so x runs from -180 to 180. Its pivot is its top, 10 below the edge at 90, and
  // a height of 30 puts the bottom at 60.
  bar.anchorMin = {0, 1}, bar.anchorMax = {1, 1}, bar.pivot = {0.5f, 1}, bar.size = {-40, 30}, bar.position = {0, -10};
  EXPECT_THAT(bar.worldBounds().min, IsAt(-180, 60));
  EXPECT_THAT(bar.worldBounds().max(), IsAt(180, 90));

  for (const Vec3& turn : {Vec3{0, 0, 30}, Vec3{0, 180, 0}}) {
    Node& other = SceneRoot().AddChild("other");
    other.position = {50, 5}, other.scale = {2, 2}, other.rotation = turn;
    bar.SetParent(other, Keep::World);
    // Corners are converted one by one because a bar mirrored by the half turn about y would have
    // the same world bounds.
    EXPECT_THAT(bar.ToWorld(bar.rect().min), IsAt(-180, 60));
    EXPECT_THAT(bar.ToWorld(bar.rect().max()), IsAt(180, 90));
  }
}

TEST(Random, TheSameSeedGivesTheSameHalfOpenRun) {
  const auto roll = [](uint32_t seed) {
    // Each roll has an engine of its own, so the numbers depend on the seed and not on earlier
    // draws.
    Engine engine({.seed = seed});
    std::vector<int> rolls(100);
    for (int& number : rolls) number = RandomInt(-1, 2);
    // An empty range gives its lower bound.
    EXPECT_EQ(RandomInt(5, 5), 5);
    return rolls;
  };
  const auto rolls = roll(1);
  EXPECT_EQ(rolls, roll(1));
  EXPECT_NE(rolls, roll(2));
  // The upper bound 2 is left out, and 100 rolls are enough for the other three values to turn up.
  EXPECT_THAT(std::set(rolls.begin(), rolls.end()), ElementsAre(-1, 0, 1));
}

}  // namespace
}  // namespace tumbo
