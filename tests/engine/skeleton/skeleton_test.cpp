/*
 * Loads a small skeleton from JSON and atlas text held in memory, plays its animations on a
 * simulated clock and checks bone positions, drawn vertices and notices. Read parses the texts,
 * and the fixture hands the result to a view and gathers completions and events in one list, so
 * that their order among each other can be checked too. Time passes when a test runs frames, so a
 * test starts an animation, runs for a while and then reads the pose. The tests of bad input edit
 * the shared text by search and replace and expect the load to fail.
 */
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/skeleton_view.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// What a key leaves out counts as time 0 and no change: 0 for a rotation or translation, 1 for a
// scale. An animation lasts until its last key. Several tests search this text for a piece to
// replace, so a change of spacing here can turn their edit into none.
constexpr std::string_view kJson = R"({
  "skeleton": {"x": -10, "y": 0, "width": 40, "height": 80},
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "rotation": 90, "scaleX": 2},
    {"name": "hand", "parent": "arm", "x": 20},
    {"name": "ball", "parent": "root"}
  ],
  "slots": [
    {"name": "back", "bone": "root", "attachment": "coat"},
    {"name": "front", "bone": "ball", "attachment": "plain", "color": "00ff00ff"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "back": {"coat": {"path": "plain", "width": 2, "height": 2}, "cape": {"type": "mesh"}},
      "front": {"plain": {"width": 8, "height": 8}}}},
    {"name": "winter", "attachments": {"back": {"coat": {"name": "turned", "x": 100, "width": 80, "height": 40}}}}
  ],
  "events": {"step": {"int": 3, "string": "left"}, "begin": {}},
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [{}, {"time": 1, "value": -180}],
                               "scale": [{"curve": "stepped"}, {"time": 0.75, "x": 0.5}]}}},
    "throw": {"bones": {"ball": {"translate": [{"curve": [0.25, 100, 0.75, 100, 0.5, 0, 0.5, 0]},
                                               {"time": 1, "x": 100, "y": 80}]}}},
    "walk": {"events": [{"name": "begin"}, {"time": 0.5, "name": "step", "string": "right"}]},
    "aside": {"bones": {"ball": {"translatex": [{"value": 60}, {"time": 1, "value": 60}]}}},
    "swap": {"drawOrder": [{"offsets": [{"slot": "back", "offset": 1}]}],
             "slots": {"front": {"rgba": [{"color": "ff0000ff"}, {"time": 1, "color": "0000ffff"}],
                                 "attachment": [{"time": 1}]}}}
  }
})";

// The second region is 20 by 10 when upright, cut from a picture of 40 by 20 with 10 trimmed on
// the left and 5 at the bottom. Turned, it covers 10 by 20 pixels of the page, from (50, 20) to
// (60, 40).
constexpr std::string_view kAtlas = R"(
page.png
size: 100,100
filter: Linear,Linear
plain
  bounds: 0,0,10,10
turned
  bounds: 50,20,20,10
  offsets: 10,5,40,20
  rotate: 90
)";

// Serves the reader by name from memory and fails for other names. The page measures 100 by 100,
// which is why a test can multiply texture coordinates by 100 to get pixels.
Result<SkeletonRef> Read(std::string_view json, std::string_view atlas = kAtlas) {
  return ReadSkeleton("toy", [&](const std::string& name) -> Result<std::string> {
    if (name == "toy.json") return std::string(json);
    if (name == "toy.atlas") return std::string(atlas);
    if (name == "page.png") return EncodePng(Bitmap(100, 100, kWhite));
    return Failure{"no such file"};
  });
}

class SkeletonTest : public EngineTest {
 protected:
  // The body runs after the members are initialised, so view and heard exist by the time the
  // listeners are connected.
  SkeletonTest() { Listen(); }

  // A completion is noted as the bare name and an event as name, number and text, so an event
  // without text ends in a space.
  void Listen() {
    view.completed.Connect(owner, [this](const std::string& name) { heard.push_back(name); });
    view.eventFired.Connect(owner, [this](const SkeletonEvent& event) {
      heard.push_back(fmt::format("{} {} {}", event.name, event.intValue, event.text));
    });
  }

  // Each picture here is a quad of six vertices, so the size of the result tells how many are
  // drawn.
  std::vector<DrawList::Vertex> Drawn() const {
    DrawList list;
    view.Draw(list, {});
    return list.vertices();
  }

  Vec2 Bone(const char* name) const { return view.BonePosition(name).value(); }

  SkeletonView& view = SceneRoot().AddChild("Toy").Add<SkeletonView>(*Read(kJson));
  std::vector<std::string> heard;
};

TEST_F(SkeletonTest, ListsWhatItHoldsInStoredOrderAndWarnsOfTheRest) {
  EXPECT_THAT(view.data()->AnimationNames(), ElementsAre("wave", "throw", "walk", "aside", "swap"));
  EXPECT_THAT(view.data()->EventNames(), ElementsAre("step", "begin"));
  EXPECT_EQ(view.data()->Duration(2), 0.5f);
  // An attachment of a kind that cannot be shown does not fail the load; it is left out and named
  // in the log.
  EXPECT_TRUE(Logged("plays without: mesh"));
}

TEST_F(SkeletonTest, PosesNestedBonesFromLinearSteppedAndBezierKeys) {
  // The setup pose: arm is at (10, 0), and hand's 20 is doubled by scaleX and turned by 90
  // degrees, which puts it 40 above.
  EXPECT_THAT(Bone("hand"), IsAt(10, 40));
  // The two animations run at once on separate tracks and key different bones, so both show in
  // full.
  view.Play(0);
  view.Play("throw", 1);
  RunFor(0.5);
  // Half of -180 brings the arm from 90 to 0 degrees. The stepped scale holds 1 until 0.75, so
  // hand is still 40 away, now to the right.
  EXPECT_THAT(Bone("hand"), IsAt(50, 0));
  // The curve has two control points for x and two for y. Halfway, x is (0 + 300 + 300 + 100) / 8
  // = 87.5 and y is (0 + 0 + 0 + 80) / 8 = 10.
  EXPECT_THAT(Bone("ball"), IsAt(87.5, 10));
  RunFor(3);
  // Past the end the last keys hold: the arm at -90 degrees with a scaleX of 2 * 0.5 = 1, so hand
  // is 20 below it.
  EXPECT_THAT(Bone("hand"), IsAt(10, -20));
  EXPECT_THAT(heard, ElementsAre("wave", "throw"));
}

TEST_F(SkeletonTest, ASkinShowsATrimmedTurnedRegionAndBorrowsTheRestFromTheDefault) {
  view.SetSkin("winter");
  view.Reinitialize();
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 12u);
  // Turned counter-clockwise, the picture's bottom left is stored at the bottom right. v runs down the page.
  const auto &bottomLeft = drawn[0], &topRight = drawn[2];
  // The attachment is 80 by 40 around x = 100, twice the untrimmed picture. Its corner is (60,
  // -20), and the trim of 10 and 5 doubles to 20 and 10.
  EXPECT_THAT(Vec2(bottomLeft.x, bottomLeft.y), IsAt(80, -10));
  EXPECT_THAT(Vec2(bottomLeft.u, bottomLeft.v) * 100.f, IsAt(60, 40));
  EXPECT_THAT(Vec2(topRight.x, topRight.y), IsAt(120, 10));
  EXPECT_THAT(Vec2(topRight.u, topRight.v) * 100.f, IsAt(50, 20));
}

TEST_F(SkeletonTest, KeysChangeOrderColourAndAttachments) {
  view.Play("swap");
  RunFor(0.25);
  // The offset moves back one place later, so front is drawn first. A quarter of the way from red
  // to blue is 255 * 0.75 = 191 and 255 * 0.25 = 64; the key's colour replaces the slot's green.
  EXPECT_THAT(Drawn().front().color, ElementsAre(191, 0, 64, 255));
  RunFor(1);
  // The key at 1 names no attachment, which empties front and leaves the one quad of back.
  EXPECT_EQ(Drawn().size(), 6u);
}

TEST_F(SkeletonTest, ALoopFiresItsEventsAndCompletesOnEveryPassUntilReplaced) {
  // A pass takes 0.5 seconds, so 1.25 seconds hold two ends and three beginnings. The playback's
  // own callback comes before the view's signal. The key's text "right" overrides "left", while
  // the number 3 comes from the event's definition.
  view.Loop("walk").OnComplete(owner, [&] { heard.push_back("entry"); });
  RunFor(1.25);
  EXPECT_THAT(heard, ElementsAre("begin 0 ", "step 3 right", "entry", "walk", "begin 0 ", "step 3 right", "entry",
                                 "walk", "begin 0 "));
  heard.clear();
  view.PlayEmpty(1);
  RunFor(2);
  EXPECT_THAT(heard, IsEmpty());
}

TEST_F(SkeletonTest, AtSixtyFramesASecondAKeyedEventAndTheEndOfAPassFallOnTheirOwnFrames) {
  view.Loop("walk");
  RunFrames(29);
  EXPECT_THAT(heard, ElementsAre("begin 0 "));
  RunFrames(1);
  // Half a second, the pass's end: the event, the completion and the next pass's first event, in that order.
  EXPECT_THAT(heard, ElementsAre("begin 0 ", "step 3 right", "walk", "begin 0 "));
  heard.clear();
  view.Play("wave");
  RunFrames(59);
  EXPECT_THAT(heard, IsEmpty());
  RunFrames(1);
  EXPECT_THAT(heard, ElementsAre("wave"));
  // The pass is complete, and its last pose shows.
  EXPECT_THAT(Bone("hand"), IsAt(10, -20));
}

TEST_F(SkeletonTest, EventsKeepTheirSoundSettings) {
  const auto skeleton = *Read(ReplaceAll(std::string(kJson), R"("begin": {})",
                                         R"("begin": {"audio": "step.mp3", "volume": 0.5, "balance": -1})"));
  // Index 2 is walk. Its key gives no sound settings, so these come from the event's definition.
  const SkeletonEvent& begin = skeleton->animations[2].events[0];
  EXPECT_EQ(begin.audio, "step.mp3");
  EXPECT_EQ(begin.volume, 0.5f);
  EXPECT_EQ(begin.balance, -1);
}

TEST_F(SkeletonTest, AQueuedAnimationFollowsWithItsMixTime) {
  view.SetMix("aside", "wave", 1);
  view.PlayThenLoop("aside", "wave");
  RunFor(1.25);
  EXPECT_EQ(view.Current().name(), "wave");
  // aside ends at 1, so wave is a quarter into its mix of one second. It does not key ball, whose
  // 60 fades towards 0: 60 * 0.75 = 45.
  EXPECT_THAT(Bone("ball"), IsAt(45, 0));
  RunFor(1.75);
  EXPECT_THAT(Bone("ball"), IsAt(0, 0));
  EXPECT_THAT(heard, ElementsAre("aside", "wave", "wave"));
}

TEST_F(SkeletonTest, ListenersMayReplaceTheAnimationOrTheWholeSkeleton) {
  view.eventFired.Connect(owner, [&](const SkeletonEvent& event) {
    // Both calls are made while the view is telling its listeners. Replacing walk keeps its
    // completion from being told, and dropping the data in the playback's callback does the same
    // for aside.
    if (event.name == "step") view.Play("aside").OnComplete(owner, [&] { view.SetData(nullptr); });
  });
  view.Loop("walk");
  RunFor(3);
  EXPECT_THAT(heard, ElementsAre("begin 0 ", "step 3 right"));
  EXPECT_THAT(Drawn(), IsEmpty());
}

TEST_F(SkeletonTest, StandsStillWhileHiddenFrozenOrCleared) {
  view.Play("wave").Seek(0.25f);
  view.node().SetActive(false);
  RunFor(1);
  view.node().SetActive(true);
  SetTimeScale(0);
  RunFor(1);
  SetTimeScale(1);
  // The view's own scale halves the 0.5 seconds, which takes wave from 0.25 to 0.5. The hidden and
  // the frozen second add nothing, and clearing the track keeps that pose.
  view.timeScale = 0.5f;
  RunFor(0.5);
  view.ClearTrack();
  RunFor(2);
  EXPECT_THAT(Bone("hand"), IsAt(50, 0));
  EXPECT_THAT(heard, IsEmpty());
}

// The awaited result picks the word: true for an animation that ended, false for one cut off. The
// playback is taken by value because the coroutine outlives the call, and outcomes has to outlive
// the coroutine.
Routine Await(Playback playback, std::string* outcomes) { *outcomes += co_await playback ? "completed " : "cut "; }

TEST_F(SkeletonTest, NobodyWaitsForEverOnAnUnknownReplacedOrDestroyedAnimation) {
  // The routines run on a node of their own, so that they are still there to be resumed when the
  // view's node is destroyed.
  auto& waiter = SceneRoot().AddChild("Waiter").Add<Component>();
  std::string outcomes;
  for (const NameOrIndex& animation : {NameOrIndex("fly"), NameOrIndex(9), NameOrIndex("wave"), NameOrIndex("throw")}) {
    waiter.StartRoutine(Await(view.Play(animation), &outcomes));
    RunFrames(3);
  }
  view.node().Destroy();
  RunFrames(2);
  EXPECT_EQ(outcomes, "completed completed cut cut ");
  EXPECT_TRUE(Logged("toy has no animation fly"));
}

TEST_F(SkeletonTest, FittingItsBoundsKeepsItInPlace) {
  view.node().position = {5, 5};
  view.FitToBounds();
  EXPECT_THAT(view.node().worldBounds().min, IsAt(-5, 5));
  EXPECT_THAT(view.node().worldBounds().max(), IsAt(35, 85));
}

TEST_F(SkeletonTest, BrokenFilesAreRefused) {
  // In order: a parent listed after its child, an unknown bone, an offset that moves slot 0 to
  // place 2 of two slots, an unknown event, text for a number, five curve numbers where x and y
  // need eight, and a colour that is not hexadecimal.
  const std::pair<std::string_view, std::string_view> kEdits[] = {
      {R"({"name": "root"})", R"({"name": "root", "parent": "hand"})"},
      {R"("bone": "ball")", R"("bone": "tail")"},
      {R"("offset": 1)", R"("offset": 2)"},
      {R"("name": "begin")", R"("name": "end")"},
      {R"("x": 20)", R"("x": "far")"},
      {"0.5, 0, 0.5, 0]", "0.5]"},
      {"00ff00ff", "green"},
  };
  for (const auto& [from, to] : kEdits) EXPECT_FALSE(Read(ReplaceAll(std::string(kJson), from, to))) << to;
  EXPECT_FALSE(Read(kJson.substr(0, kJson.size() / 2)));
  // Nesting this deep could exhaust the stack of a parser that recurses without a limit; it has to
  // come back as a failure.
  EXPECT_FALSE(Read(std::string(100000, '[') + std::string(100000, ']')));
  EXPECT_FALSE(Read(kJson, kAtlas.substr(0, kAtlas.find("20,10"))));
  EXPECT_FALSE(Read(kJson, "\x01\x02: 7\nlost.png\n"));
  EXPECT_TRUE(Logged("cannot load skeleton toy"));
}

TEST_F(SkeletonTest, AKeyGivenTwiceReadsAsItsLastValue) {
  // An earlier value of the wrong type does no harm, since the later one replaces it before types
  // are checked.
  EXPECT_TRUE(Read(ReplaceAll(std::string(kJson), R"("x": 20)", R"("x": "far", "x": 20)")));
  EXPECT_FALSE(Read(ReplaceAll(std::string(kJson), R"("x": 20)", R"("x": 20, "x": "far")")));
}

}  // namespace
}  // namespace tumbo
