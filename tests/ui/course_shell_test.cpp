/*
 * Runs the real course shell on the virtual clock and checks, by what is heard, shown and sent on
 * the bus, how a question opens, is answered and gives way to the next. A test typically opens the
 * shell, dispatches UI events or taps, and measures with Time() how long the reaction takes, in
 * frames of a sixtieth of a second. The lengths of voices are asked of the audio manager, so the
 * expected times follow the sounds in use. Tests that try several lessons call Reopen() before
 * each, which empties the recorded events and starts a new module.
 */
#include "core/defines.h"
#include "engine/input/input.h"
#include "engine/io/store.h"
#include "engine/scene/scenes.h"
#include "engine/video/video_player.h"
#include "tests/ui/shell_test.h"
#include "ui/common_ui_control.h"
#include "ui/level_strip.h"
#include "ui/widgets.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::IsEmpty;
using testing::SizeIs;

struct Shell : ShellTest {
  static float Length(SoundEnum sound) { return AudioManager::Instance().GetAudioPlayTime(sound); }
};

TEST_F(Shell, OnlyTheFirstQuestionOpensWithTheIntroVoiceAndASlowCurtain) {
  OpenShell({{"isSpecialTheme", "0"}, {"period", "2"}, {"gameType", "1"}});
  EXPECT_TRUE(Prefs().Has("large_exercise_module"));
  auto opening = shell().StartRoutine(shell().Open(SceneIndex::SingleChoice));
  EXPECT_EQ(Playing(SoundEnum::GiveItAtry), 1);
  EXPECT_FALSE(demo::CanTouch(shell().volumeBtn));
  // The opening lasts as long as the voice and 2 seconds more, and the volume button cannot be
  // touched until it is over.
  EXPECT_NEAR(Time([&] { return opening.IsDone(); }), Length(SoundEnum::GiveItAtry) + 2, 0.1);
  EXPECT_TRUE(demo::CanTouch(shell().volumeBtn));

  shell().Advance();
  RunFrames(3);
  opening = shell().StartRoutine(shell().Open(SceneIndex::SingleChoice));
  EXPECT_LE(Time([&] { return opening.IsDone(); }), 1 / 30.0);
}

// No curtain hangs before a later question, so the games that open in the shell ask it as soon as they stand.
TEST_F(Shell, LaterQuestionsAreAskedAsSoonAsTheirGameOpens) {
  const std::pair<const char*, const char*> cases[] = {{"choice-multiple", Defines::MultipleGame},
                                                       {"jigsaw-animals", Defines::PuzzleGame},
                                                       {"record-talk", "RecordGame"}};
  for (const auto& [lesson, firstPlayKey] : cases) {
    SCOPED_TRACE(lesson);
    Reopen();
    Prefs().SetInt(firstPlayKey, 1);
    // The edit runs as the loading scene is left, so the index already stands at 2 when the game's
    // scene opens. The question itself is not changed.
    Begin(lesson, [](TestDetails&) { LevelProgress::Instance().CurrQuesIndex = 2; });
    ASSERT_TRUE(RunUntil([&] { return Get<Scenes>().current() != "LoadScene" && InstanceSlot<CourseShell>(); }, 30));
    EXPECT_LE(Time([&] { return !Sent(GameStartPlayAudio).empty(); }), 0.1);
  }
}

TEST_F(Shell, TheCurtainNamesTheKindOfModule) {
  using Art = PreloadedArt;
  // Pointers to members let the table name a picture before any lesson is loaded; each is read
  // from the art of the run at hand.
  const std::pair<demo::Fields, Sprite Art::*> cases[] = {
      {{{"isSpecialTheme", "0"}, {"gameType", "1"}, {"period", "1"}}, &Art::trySmall},
      {{{"isSpecialTheme", "0"}, {"gameType", "2"}, {"period", "2"}}, &Art::challengeBig},
      {{{"isSpecialTheme", "0"}, {"isFestival", "2"}, {"period", "2"}}, &Art::big},
      {{{"isSpecialTheme", "4"}, {"gameType", "2"}, {"period", "2"}}, &Art::challengetask},
      {{{"isSpecialTheme", "4"}, {"gameType", "3"}, {"period", "1"}}, &Art::challengeBig},
  };
  for (const auto& [lesson, card] : cases) {
    Reopen();
    OpenShell(lesson);
    // Without this check, a card that was never set would pass against art that is missing too.
    ASSERT_TRUE(shell().alertPanel->levelBG->sprite());
    EXPECT_EQ(shell().alertPanel->levelBG->sprite(), LoadResources::ins().*card);
  }
}

TEST_F(Shell, TheOlderBandSeesTheSceneryThroughABlankPanel) {
  enum Panel { kBlank, kPictured, kPlain };
  // Period 2 gives the blank panel for either question type. In period 1 type 2 gets the picture,
  // and type 9 gets no sprite at all.
  const std::tuple<const char*, const char*, Panel> cases[] = {
      {"2", "2", kBlank}, {"2", "9", kBlank}, {"1", "2", kPictured}, {"1", "9", kPlain}};
  for (const auto& [period, quesType, kind] : cases) {
    Reopen();
    OpenShell({{"isSpecialTheme", "0"}, {"period", period}},
              [quesType](TestDetails& question) { question.quesType = quesType; });
    const CommonUIControl& controls = *SceneRoot().AllBelow<CommonUIControl>().front();
    const Sprite expected = kind == kBlank      ? Art("Common/Images/blank")
                            : kind == kPictured ? LoadResources::ins().GameMainBG
                                                : Sprite{};
    EXPECT_EQ(controls.GameMainPanel->sprite(), expected) << period << " " << quesType;
    EXPECT_EQ(controls.GameMainPanel->color, kWhite);
    EXPECT_EQ(controls.backdrop->node().activeInTree(), kind == kBlank) << period << " " << quesType;
  }
}

TEST_F(Shell, TheCurrentBadgeIsWhollyInsideTheLevelStrip) {
  // With one question the current badge is also the last, so both limits apply to it: its lower
  // edge must lie within half a unit of the view's.
  const std::pair<int, int> lessons[] = {{1, 1}, {3, 1}, {3, 3}, {5, 3}, {10, 1}, {10, 6}, {10, 10}};
  for (const auto& [questions, current] : lessons) {
    Reopen();
    OpenShell();
    const auto strip = LevelStrip::Build(Builder(SceneRoot()).Canvas("Strip"), 0.1f);
    strip->GenerateCarouselMap(questions, current);
    RunFor(0.1);
    const Rect view = strip->node().Find("ScrollView/Viewport")->worldBounds();
    const Node& content = *strip->node().Find("ScrollView/Viewport/Content");
    // Questions count from 1 and children from 0, so question 6 is child 5.
    const Rect badge = content.child(current - 1).worldBounds();
    const Rect last = content.child(questions - 1).worldBounds();
    EXPECT_GE(badge.min.y, view.min.y - 0.5f) << questions << " " << current;
    EXPECT_LE(badge.max().y, view.max().y + 0.5f) << questions << " " << current;
    // The strip scrolls no further than the end of the lesson.
    EXPECT_LE(last.min.y, view.min.y + 0.5f) << questions << " " << current;
  }
}

TEST_F(Shell, AQuestionIsRecordedAndAdvancedOnce) {
  OpenShell({{"isSpecialTheme", "0"}});
  // The second round records the opposite verdict, which tells whose answer was kept: one record,
  // the wrong one, and question 2 rather than 3.
  for (const bool right : {false, true}) {
    shell().RecordAnswer(right);
    shell().Advance();
  }
  RunFor(1);
  ASSERT_THAT(Sent(AnswerOver), SizeIs(1));
  EXPECT_FALSE(Sent(AnswerOver)[0].As<AnswerRecord>().answerRight);
  EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, 2);
}

TEST_F(Shell, TheStarsThatAreLeftFlyIntoTheBoxAndTheLessonGoesOn) {
  OpenShell({{"period", "1"}});
  // Each wrong answer costs a star and asks the child to try again. After three of them only Star0
  // is left to fly when the right answer comes.
  for (const bool right : {false, false, false, true}) {
    DispatchUIEvent(AswerRightShowStar, right);
    RunFrames(2);
  }
  EXPECT_THAT(Sent(SmallAgeAswerWrong_Again), SizeIs(3));
  ASSERT_TRUE(RunUntilEvent(CloseAudio));
  EXPECT_FALSE(FindNode("Star1/Picture"));
  ASSERT_TRUE(RunUntil([&] { return Playing(SoundEnum::StarsFlyIntoBox); }));
  // The sound starts as the star arrives, so by then it must be within one unit of the box. The
  // next question follows a second later.
  EXPECT_LT(glm::distance(FindNode("Star0/Picture")->worldPosition(), FindNode("StarMask/Box")->worldPosition()), 1);
  EXPECT_NEAR(Time([] { return LevelProgress::Instance().CurrQuesIndex == 2; }), 1, 0.1);
}

TEST_F(Shell, ASecondRightAnswerWhileTheStarsFlyDoesNotStartThemAgain) {
  OpenShell({{"period", "1"}});
  DispatchUIEvent(AswerRightShowStar, true);
  int chimes = 0;
  bool wasPlaying = false;
  // Runs once a frame as the condition of RunUntil, and counts a chime only in the frame where it
  // begins, so a sound that lasts many frames counts once. Its result tells whether the lesson has
  // moved on.
  const auto listen = [&] {
    const bool playing = Playing(SoundEnum::NextQuestion) > 0;
    chimes += playing && !wasPlaying;
    wasPlaying = playing;
    return LevelProgress::Instance().CurrQuesIndex == 2;
  };
  // The second right answer has to come before the lesson moves on, so one second must pass
  // without reaching question 2.
  EXPECT_FALSE(RunUntil(listen, 1));
  DispatchUIEvent(AswerRightShowStar, true);
  ASSERT_TRUE(RunUntil(listen));
  EXPECT_EQ(chimes, 1);
}

TEST_F(Shell, AQuitOrErrorDialogHidesTheBoxUntilTheNextRightAnswer) {
  for (const UIEventCode dialog : {QuitShowAni, NetErrorQuit, ErrorForceQuit, ShowErrorWindow}) {
    Reopen();
    OpenShell({{"period", "1"}});
    DispatchUIEvent(AswerRightShowStar, true);
    ASSERT_TRUE(RunUntilEvent(CloseAudio));
    // The box must be there before the dialog, or its absence afterwards would prove nothing.
    ASSERT_TRUE(FindNode("StarMask/Box"));
    DispatchUIEvent(dialog, std::string("网络数据异常"));
    RunFrames(1);
    EXPECT_FALSE(FindNode("StarMask/Box")) << static_cast<int>(dialog);
  }
  Reopen();
  OpenShell({{"period", "1"}});
  // Here the dialog comes before the answer: what hides the box must not last into the next right
  // answer.
  DispatchUIEvent(NetErrorQuit, std::string("网络数据异常"));
  DispatchUIEvent(AswerRightShowStar, true);
  ASSERT_TRUE(RunUntilEvent(CloseAudio));
  EXPECT_TRUE(FindNode("StarMask/Box"));
}

TEST_F(Shell, TheVolumeButtonReplaysTheQuestionButNotWhileItSpeaks) {
  OpenShell({{"period", "2"}});
  DispatchUIEvent(Game_startAni);
  DispatchUIEvent(GameStartPlayAudio);
  // This tap falls while the question is being spoken, and must not send CutFirstRemind; the tap
  // after SoundOver must.
  ASSERT_TRUE(Do(demo::Tap(shell().volumeBtn)));
  ASSERT_TRUE(RunUntilEvent(SoundOver));
  EXPECT_THAT(Sent(CutFirstRemind), IsEmpty());

  ASSERT_TRUE(Do(demo::Tap(shell().volumeBtn)));
  // The end of the first play is still in the record, so the replay's end is the second SoundOver.
  EXPECT_NEAR(Time([&] { return Sent(SoundOver).size() == 2; }), Length(SoundEnum::ClickRemind), 0.3);
  EXPECT_THAT(Sent(CutFirstRemind), SizeIs(1));
  std::vector<bool> overs;
  for (const EventData& over : Sent(StartVolumeOver)) overs.push_back(over.As<bool>());
  EXPECT_THAT(overs, testing::ElementsAre(false, true, false));
}

// Each play keeps its own end: the first still says it is over at its time, while the second speaks on.
TEST_F(Shell, PlayingTheQuestionAgainKeepsTheFirstPlaysEnd) {
  OpenShell({{"period", "2"}});
  DispatchUIEvent(Game_startAni);
  DispatchUIEvent(GameStartPlayAudio);
  RunFor(0.5);
  DispatchUIEvent(GameStartPlayAudio);
  // The second play starts 0.5 seconds after the first. A voice of 3 seconds would end at 3 and at
  // 3.5, and as the second wait begins where the first ended, it should last the same 0.5.
  const float first = Time([&] { return Sent(SoundOver).size() == 1; });
  const float second = Time([&] { return Sent(SoundOver).size() == 2; });
  EXPECT_GT(first, 0.1);
  EXPECT_NEAR(second, 0.5, 0.1);
}

TEST_F(Shell, AQuestionWhoseVoiceIsMissingStillGoesOn) {
  // An empty local path leaves the question without a voice to play; SoundOver must still come,
  // within 5 seconds, or the game would wait for it without end.
  OpenShell({}, [](TestDetails& question) { question.quesContents->audio.localPath = ""; });
  DispatchUIEvent(GameStartPlayAudio);
  EXPECT_TRUE(RunUntilEvent(SoundOver, 5));
}

TEST_F(Shell, AnIdleChildIsShownTheDragUntilRemindersAreClosed) {
  OpenShell({{"period", "2"}}, [](TestDetails& question) { question.quesType = "1"; });
  const std::vector<Vec2> path{{900, 600}, {300, 200}};
  DispatchUIEvent(UseAudioRemind, path);
  RunFor(10);
  // The tap after 10 seconds starts the idle time afresh, so the hand is due 15 seconds after the
  // tap plus the length of the spoken reminder, not 5 seconds after it.
  ASSERT_TRUE(Do(demo::TapAt({1200, 100})));
  EXPECT_NEAR(Time([] { return FindNode("Hand"); }), 15 + Length(SoundEnum::ChoiceRemind), 0.3);
  EXPECT_EQ(Playing(SoundEnum::ChoiceRemind), 1);
  const Handle<Node> hand = FindNode("Hand");
  // The hand starts at the second point of the path and ends at the first.
  EXPECT_THAT(hand->worldPosition(), IsAt(300, 200));
  // The hand fades in as it comes.
  const Image& picture = *FindNode("Hand/Picture")->Get<Image>();
  EXPECT_LT(picture.color.a, 0.1);
  RunFor(0.25);
  EXPECT_GT(picture.color.a, 0.3);
  EXPECT_LT(picture.color.a, 0.95);
  RunFor(0.3);
  EXPECT_EQ(picture.color.a, 1);
  // The hand's whole showing takes 9 seconds, of which the two waits above have used 0.25 and 0.3.
  EXPECT_NEAR(Time([&] { return !Sent(HandRemindEnd).empty(); }), 9 - 0.55, 0.1);
  EXPECT_THAT(hand->worldPosition(), IsAt(900, 600));

  DispatchUIEvent(CloseRemind);
  DispatchUIEvent(UseAudioRemind, path);
  // Thirty seconds go well past the 15 of idling after which the reminder came before, so a new
  // request must have had no effect.
  EXPECT_FALSE(RunUntil([&] { return hand->active(); }, 30));
}

TEST_F(Shell, AnOlderChildIsPromptedTwiceUnlessItActs) {
  OpenShell({{"period", "2"}});
  const auto prompting = [&] { return Playing(SoundEnum::ClickRemind) > 0; };
  DispatchUIEvent(OldAgeRemind);
  // The first prompt comes after 15 idle seconds, and the second 10 seconds after the first has
  // fallen silent.
  EXPECT_NEAR(Time(prompting), 15, 0.1);
  ASSERT_TRUE(RunUntil([&] { return !prompting(); }));
  EXPECT_NEAR(Time(prompting), 10, 0.1);

  RunFor(5);
  DispatchUIEvent(OldAgeRemind);
  // Stops one second short of the 15 at which the prompt would come, so that closing has a pending
  // prompt to cancel.
  RunFor(14);
  DispatchUIEvent(CloseOldAgeRemind);
  EXPECT_FALSE(RunUntil(prompting, 20));
}

TEST_F(Shell, TheTutorialPlaysItsVideoAndEndsEvenWithoutOne) {
  OpenShell();
  shell().StartRoutine(shell().PlayTutorial("Single"));
  const Handle<VideoPlayer> player = shell().novicePanel->GetBelow<VideoPlayer>();
  ASSERT_TRUE(RunUntil([&] { return player->isPlaying(); }, 1));
  // The end is announced when the video is over, so the wait is about the video's own length.
  EXPECT_NEAR(Time([&] { return !Sent(NoviceVideoEnd).empty(); }), player->length(), 0.1);
  EXPECT_TRUE(shell().raycast->active());

  // A tutorial without a video must also finish its routine and announce its end, which makes two
  // announcements in all.
  ASSERT_TRUE(Do(shell().PlayTutorial("Unknown")));
  EXPECT_THAT(Sent(NoviceVideoEnd), SizeIs(2));
}

// A release does not stop the swell that runs: for the rest of its tenth of a second the swell sets the scale too, and
// the shrink, started later, has the last word in every frame after the release's own.
TEST_F(Shell, ASwellingButtonReleasedEarlyGoesOnSwellingForAFrameAndShrinksFromWhereItWas) {
  OpenShell();
  const auto card = Builder(*FindNode("GameController")).Blocker("Card", {.size = {200, 200}});
  card.Add<ButtonScale>();
  Input& input = Get<Input>();
  const Vec2 middle = demo::CenterOf(card.node());
  std::vector<float> scales;
  input.PointerDown(middle);
  for (int frame = 0; frame < 3; ++frame) {
    RunFrames(1);
    scales.push_back(card.node().scale.x);
  }
  input.PointerUp(middle);
  for (int frame = 0; frame < 12; ++frame) {
    RunFrames(1);
    scales.push_back(card.node().scale.x);
  }
  // A swell takes six frames. The release's frame still swells; the shrink starts from the scale before it.
  const float held = scales[2], step = 0.2f / 6;
  EXPECT_NEAR(held - scales[1], step, 0.001f);
  EXPECT_NEAR(scales[3], held + step, 0.001f);
  EXPECT_NEAR(scales[4], held + (1 - held) / 6, 0.001f);
  // From the first frame of the shrink on, the scale may never grow again, though the swell may
  // still be running.
  for (size_t frame = 4; frame + 1 < scales.size(); ++frame) EXPECT_LE(scales[frame + 1], scales[frame]) << frame;
  EXPECT_THAT(card.node().scale, IsAt(1, 1));
}

TEST_F(Shell, ASwellingButtonComesBackAndClicksOnlyOnAShortPressThatStaysOnIt) {
  OpenShell();
  const auto card = Builder(*FindNode("GameController")).Blocker("Card", {.size = {200, 200}});
  int clicks = 0;
  card.Add<ButtonScale>().AddListener(owner, [&](ButtonScale&) { ++clicks; });
  // This tap and the hold of 0.15 seconds are the two clicks that count.
  ASSERT_TRUE(Do(demo::Tap(card)));
  ASSERT_TRUE(Do(demo::Hold(card, 0.15f)));
  // The card is 200 wide, so a drag of 400 ends outside it, and its release is not a click.
  ASSERT_TRUE(Do(demo::DragBy(card, {400, 0})));
  // Held past the click time, a press is a long press.
  ASSERT_TRUE(Do(demo::Hold(card, 0.3f)));
  // Gives the last shrink time to finish, so that the scale is compared at rest.
  RunFor(0.2);
  EXPECT_EQ(clicks, 2);
  EXPECT_THAT(card.node().scale, IsAt(1, 1));
}

}  // namespace
}  // namespace tumbo
