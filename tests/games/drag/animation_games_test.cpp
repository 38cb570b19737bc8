/*
 * Plays the tap and long-press story lessons with simulated touches and checks which animation the
 * figure runs, which sounds are heard and what the lesson sends and records. Begin opens a whole
 * lesson whose figure appears some frames later, so a test that touches it first waits by
 * animation name. Two tests call StartIdle instead and build a canvas and a figure from inline
 * JSON by hand. Where one test opens several lessons, Reopen comes before each Begin.
 */
#include "core/paths.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/skeleton/skeleton_reader.h"
#include "games/drag/long_press.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/lesson_test.h"
#include "tests/support/module/package_faults.h"
#include "ui/alert_panel.h"
#include "ui/course_scene.h"
#include "ui/tap_story.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::ElementsAre;
using testing::IsEmpty;

struct AnimationGames : LessonTest {
  SkeletonView& figure() { return *FindNode("default_SkeletonData")->Get<SkeletonView>(); }
  bool RunUntilPlaying(std::string_view animation) {
    // The node is tested first because figure() dereferences the lookup, and this is polled before
    // the figure has loaded.
    return RunUntil([&] { return FindNode("default_SkeletonData") && figure().Current().name() == animation; });
  }
  void Press() { Get<Input>().PointerDown(ScreenSize() / 2.f); }
  void Release() { Get<Input>().PointerUp(ScreenSize() / 2.f); }

  // Animations of one second each, named by their position.
  static SkeletonRef Numbered(int count) {
    std::vector<std::string> animations;
    // The single key at time 1 gives the animation its length. Doubled braces are fmt's escape for
    // one, so a count of 2 yields the names "0" and "1".
    for (int i = 0; i < count; ++i) animations.push_back(fmt::format(R"("{}": {{"drawOrder": [{{"time": 1}}]}})", i));
    const std::string json = R"({"bones": [{"name": "root"}], "animations": {)" + Join(animations, ",") + "}}";
    return *ReadSkeleton("story", [&](const std::string& name) { return name == "story.json" ? json : ""; });
  }
};

TEST_F(AnimationGames, ThreeTapsFinishAStoryOfTenAnimations) {
  Begin("tap-stories");
  for (const auto& [waiting, started] : {std::pair{"idle0", "act0"}, {"guide1", "act1"}, {"idle2", "act2"}}) {
    ASSERT_TRUE(RunUntilPlaying(waiting));
    // The second tap lands while the reaction is already running and must not move the story on.
    for (int twice = 0; twice < 2; ++twice) ASSERT_TRUE(Do(demo::TapAt(ScreenSize() / 2.f)));
    EXPECT_EQ(figure().Current().name(), started);
    EXPECT_TRUE(IsPlaying(started));
  }
  events.clear();
  ASSERT_TRUE(RunUntilEvent(AswerRightShowStar));
  std::vector<UIEventCode> codes;
  for (const auto& [code, payload] : events) codes.push_back(code);
  EXPECT_THAT(codes, ElementsAre(CloseAudio, AnswerOver, AswerRightShowStar));
  EXPECT_THAT(Records(), ElementsAre(true));
  EXPECT_TRUE(RunUntilQuestion(2));
}

TEST_F(AnimationGames, AStoryWhoseLastStageIsIncompleteEndsWithItsLastAnimation) {
  StartIdle();
  const auto canvas = Builder(SceneRoot()).Canvas("Canvas");
  // Up to three animations play out untouched, while five or six need one tap on the way. The last
  // name is the count less one, so 6 has to end on "5".
  for (const int count : {1, 2, 3, 5, 6}) {
    const auto view = canvas.With<SkeletonView>("Story", kFill, Numbered(count));
    auto& story = view.Add<TapStory>(*view, std::vector<ClipRef>{});
    // The story goes in as a parameter because a coroutine keeps its parameters in its own frame,
    // whereas a capture would live in the lambda object, which is gone after this statement.
    const RoutineHandle telling = story.StartRoutine([](TapStory& told) -> Routine { co_await told.Play(); }(story));
    if (count > 4) {
      ASSERT_TRUE(Do(demo::Tap(view)));
    }
    EXPECT_TRUE(RunUntil([&] { return telling.IsDone(); }, 10)) << count;
    EXPECT_EQ(view->Current().name(), std::to_string(count - 1));
  }
  EXPECT_TRUE(Logged("当前动画: 0"));
}

// A story that has no animations never starts: the stage stays dark, and the child leaves by the return button.
TEST_F(AnimationGames, AStoryWithoutAnimationsLeavesTheChildTheReturnButton) {
  Begin("tap-stories", [](TestDetails&) { StripAnimations(Tools::ABSpinePathNoFile(1, "") + "click"); });
  ASSERT_TRUE(RunUntil([&] { return Logged("0 动画不存在"); }, 20));
  // Ten more seconds give a late dialog or record the time to show up.
  RunFor(10);
  EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
  EXPECT_THAT(Records(), IsEmpty());
  EXPECT_FALSE(CourseShell::Instance().raycast->active());
  ASSERT_TRUE(Do(demo::Tap(CourseShell::Instance().returnBtn)));
  RunFor(1.5);
  ASSERT_TRUE(Do(demo::Tap(AlertPanel::Instance()->confirmBtn->node())));
  EXPECT_TRUE(RunUntilHandBack());
}

TEST_F(AnimationGames, TheScriptedChildLeavesAStoryWithoutAnimationsByItsWayOut) {
  Begin("tap-stories", [](TestDetails&) { StripAnimations(Tools::ABSpinePathNoFile(1, "") + "click"); });
  EXPECT_TRUE(Autoplay({}, 30));
  EXPECT_THAT(handBacks, testing::SizeIs(1));
}

TEST_F(AnimationGames, AFigureThatWasPutAwayPlaysNoMoreSoundsOfItsEvents) {
  StartIdle();
  const std::string json = R"({"bones": [{"name": "root"}], "events": {"pop": {}}, "animations": {"0": {}}})";
  const auto data =
      *ReadSkeleton("popping", [&](const std::string& name) { return name == "popping.json" ? json : ""; });
  SkeletonView& figure = *Builder(SceneRoot()).Canvas("Canvas").With<SkeletonView>("Figure", kFill, data);
  InitDragSpine(figure, {Level(1, 5, "pop")});
  const auto playing = [] {
    return std::ranges::count_if(Get<Audio>().sources(), [](const auto& source) { return source->isPlaying(); });
  };
  // This first event proves that the sound is wired up; without it the silence at the end would
  // prove nothing.
  figure.eventFired.Emit(SkeletonEvent{"pop"});
  RunFrames(1);
  EXPECT_EQ(playing(), 1);

  AudioManager::Instance().StopAllClips();
  RunFrames(1);
  // The figure is active again when the second event fires, so the silence comes from having been
  // switched off once, not from being off.
  figure.node().SetActive(false);
  figure.node().SetActive(true);
  figure.eventFired.Emit(SkeletonEvent{"pop"});
  RunFrames(1);
  EXPECT_EQ(playing(), 0);
}

TEST_F(AnimationGames, LettingGoStopsTheFigureAndItsSoundAndBringsReminders) {
  Begin("press-stories");
  ASSERT_TRUE(RunUntilPlaying("idle"));
  Press();
  RunFor(1.5);
  EXPECT_TRUE(IsPlaying("act"));
  Release();
  EXPECT_NEAR(Time([&] { return figure().timeScale == 0; }), 0.5, 0.05);
  EXPECT_FALSE(IsPlaying("act"));
  const auto reminding = [&] { return IsPlaying("LongPressRemind"); };
  EXPECT_NEAR(Time(reminding), 0.5, 0.05);
  // The clip's length is added to the silence after it, so the 9 s run from one reminder's start
  // to the next: a clip of 2 s would leave 7 s of quiet.
  const double spoken = Time([&] { return !reminding(); });
  EXPECT_NEAR(spoken + Time(reminding), 9, 0.05);

  Press();
  RunFor(2.5);
  EXPECT_TRUE(IsPlaying("act"));
  Release();
  RunFor(8);
  EXPECT_THAT(Records(), IsEmpty());
  // Within the last four seconds, a short press is enough.
  Press();
  RunFor(0.1);
  Release();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(AnimationGames, TheDeviceVibratesWhilePressedOnlyWhenTheQuestionAsks) {
  int vibrations = 0;
  callbacks.vibrate = [&] { ++vibrations; };
  // The counter is not reset between passes. The pass without vibration runs first and has to
  // leave it at 0, so the 10 expected next are one for each frame pressed and none after the
  // release.
  for (const std::string isShock : {"", "1"}) {
    Reopen();
    Begin("press-stories", [isShock](TestDetails& question) { question.quesContents->isShock = isShock; });
    ASSERT_TRUE(RunUntilPlaying("guide"));
    Press();
    RunFrames(10);
    Release();
    RunFrames(10);
    EXPECT_EQ(vibrations, isShock.empty() ? 0 : 10);
  }
}

TEST_F(AnimationGames, AMissingBundleRaisesEachGamesOwnError) {
  for (const auto& [lesson, message] :
       {std::pair{"tap-stories", "资源加载错误001"}, {"press-stories", "资源加载错误003"}}) {
    Reopen();
    // The edit leaves the question alone and deletes the bundle folder instead.
    Begin(lesson, [this](TestDetails&) { std::filesystem::remove_all(data / "AssetBundle/1"); });
    ASSERT_TRUE(Autoplay());
    EXPECT_THAT(Texts(NetErrorQuit), ElementsAre(message));
  }
}

}  // namespace
}  // namespace tumbo
