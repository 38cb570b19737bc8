/*
 * Drives the dialogs through simulated time and checks what they show, what they hold still behind
 * them and which result JSON they hand back. A case opens the shell or a single dialog with launch
 * fields, raises a UI event or presses a button, lets time run, and then reads handBacks, the
 * current scene, the sounds playing or the engine's faults. The launch fields, above all
 * isSpecialTheme, and flags set on main() decide whether leaving hands a record back or opens a
 * list scene. Those flags live in shared singletons, so cases that loop over a table call Reopen()
 * before each row.
 */
#include "core/cn_data.h"
#include "core/level_progress.h"
#include "engine/graphics/bitmap.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/video/video_player.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/ui/records.h"
#include "tests/ui/shell_test.h"
#include "ui/exit_panel.h"
#include "ui/next_level_load.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

// Builds a skeleton from memory. The reader asks the callback for files by name: the atlas and its
// 4x4 page are answered by name, and any other name gets the JSON. The one animation turns the
// root bone to 90 within 0.4 s, and the waits in the data error test are chosen against that
// length.
SkeletonRef Waver() {
  return *ReadSkeleton("waver", [](const std::string& name) -> Result<std::string> {
    if (name == "waver.atlas") return std::string("page.png\nsize: 4,4\n");
    if (name == "page.png") return EncodePng(Bitmap(4, 4));
    return std::string(R"({"bones": [{"name": "root"}],
      "animations": {"wave": {"bones": {"root": {"rotate": [{}, {"time": 0.4, "value": 90}]}}}}})");
  });
}

using enum UIEventCode;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

struct Dialogs : ShellTest {
  // Parses the hand-back only when there is exactly one. After none or two the list is empty, so
  // expecting one record here also proves that nothing was handed back twice.
  ResultList HandedBack() { return handBacks.size() == 1 ? *ParseResults(handBacks[0]) : ResultList{}; }

  // The arguments fill isSpecialTheme, versionName and themeId in that order, so Theme("1", "5",
  // "7") is kind 1, edition 5, theme 7.
  static demo::Fields Theme(std::string kind, std::string edition, std::string id) {
    return {{"isSpecialTheme", kind}, {"severType", "0"}, {"versionName", edition}, {"themeId", id}};
  }
};

TEST_F(Dialogs, QuittingALessonHandsBackOneExitRecordBehindTheEndMask) {
  OpenShell({{"isSpecialTheme", "0"}, {"period", "2"}, {"gameType", "1"}});
  // The return button has to answer even while the shell blocks touches.
  shell().BlockTouches(true);
  ASSERT_TRUE(Do(demo::Tap(shell().returnBtn)));
  ASSERT_TRUE(Press(alert().confirmBtn));
  // A second tap, as the board leaves, reports nothing more.
  alert().confirmBtn->onClick.Emit();
  // Covers both taps: a second hand-back would leave HandedBack() empty and fail here.
  ASSERT_THAT(HandedBack(), SizeIs(1));
  // A plain exit carries only the times and info, with none of the lesson's own fields.
  EXPECT_THAT(KeysOf(HandedBack()[0]), ElementsAre("gameStartTime", "gameEndTime", "info"));
  EXPECT_EQ(HandedBack()[0]["info"].text(), "exit");
  EXPECT_THAT(Sent(StopCalculateGameTime), SizeIs(1));
  EXPECT_TRUE(FindNode("AlertPanel/EndMask")->active());
  // The event travels to the server on its own, so the test lets frames run until it arrives.
  EXPECT_TRUE(RunUntil([&] { return !server.Events("cls_large_exercise_leave").empty(); }));
}

TEST_F(Dialogs, AnErrorThatItsSceneDoesNotHearIsAFaultAndStillGivesTheDialogAndItsWayOut) {
  StartIdle({{"isSpecialTheme", "0"}, {"period", "2"}, {"gameType", "1"}});
  LoadResources::ins().StartRoutine(LoadResources::ins().LoadPhase_1());
  // The scene's builder adds nothing, so no node of it can listen for the error.
  Get<Scenes>().Register("Deaf", [](Node&) {});
  OpenScene("Deaf");
  DispatchUIEvent(NetErrorQuit, "网络数据异常099");
  // The fault is not raised by the dispatch itself. A listener may still be on its way, as in the
  // next test, so the verdict falls within the following frames.
  EXPECT_THAT(engine().faults(), IsEmpty());
  RunFrames(2);
  EXPECT_THAT(engine().TakeFaults(),
              ElementsAre(HasSubstr(R"(NetErrorQuit "网络数据异常099" has no listener in scene Deaf)")));
  EXPECT_THAT(Texts(NetErrorQuit), SizeIs(1));
  // The scene built no dialog of its own, yet half a second later one is shown with the error's
  // text and a confirm button that leaves.
  RunFor(0.5);
  ASSERT_TRUE(alert().isShown());
  EXPECT_EQ(alert().quitTtext->text, "网络数据异常099");
  ASSERT_TRUE(Press(alert().confirmBtn));
  ASSERT_THAT(HandedBack(), SizeIs(1));
  EXPECT_EQ(HandedBack()[0]["info"].text(), "exit");
}

// A screen that reads its content as it is made, and finds it wrong before its dialog is made.
struct HastyScreen : MonoBase {
  void OnCreate() override { DispatchUIEvent(NetErrorQuit, "网络数据异常098"); }
};

TEST_F(Dialogs, AnErrorOfASceneThatIsBeingMadeReachesItsDialog) {
  StartIdle({{"isSpecialTheme", "0"}, {"period", "2"}, {"gameType", "1"}});
  LoadResources::ins().StartRoutine(LoadResources::ins().LoadPhase_1());
  // The order inside this builder is the point of the case: the screen raises its error before
  // AlertPanel is instantiated. With the two swapped, the listener would already be there and the
  // test would prove nothing about a waiting event.
  Get<Scenes>().Register("Hasty", [](Node& root) {
    const auto canvas = Builder(root).Canvas("Canvas");
    canvas.Add<HastyScreen>();
    Instantiate("AlertPanel", canvas);
  });
  OpenScene("Hasty");
  RunFor(0.5);
  // The listener turned up while the scene was being made, so the wait must not be reported as it
  // is for the deaf scene.
  EXPECT_THAT(engine().faults(), IsEmpty());
  ASSERT_TRUE(alert().isShown());
  EXPECT_EQ(alert().quitTtext->text, "网络数据异常098");
}

TEST_F(Dialogs, TheQuitQuestionHoldsRemindersAndSoundUntilItIsCancelled) {
  OpenShell({{"period", "1"}});
  // The reminder and the sound are both started before the question opens, so they have to be held
  // while already under way.
  DispatchUIEvent(UseAudioRemind, std::vector<Vec2>{{100, 100}});
  AudioManager::Instance().PlayAudio(SoundEnum::MultipleChoiceRemind);
  DispatchUIEvent(QuitShowAni);
  // A full minute passes behind the question, with neither the reminder logged nor the sound
  // counted as playing.
  RunFor(60);
  EXPECT_FALSE(Logged("音频提醒一次"));
  EXPECT_EQ(Playing(SoundEnum::MultipleChoiceRemind), 0);

  ASSERT_TRUE(Press(alert().cancelBtn));
  // The sound was held and not dropped: it counts as playing again as soon as the button is
  // pressed, while GameContinue may take up to 1.1 s more.
  EXPECT_EQ(Playing(SoundEnum::MultipleChoiceRemind), 1);
  ASSERT_TRUE(RunUntilEvent(GameContinue, 1.1));
  EXPECT_THAT(Sent(AlertPanelCancel), SizeIs(1));
  EXPECT_FALSE(alert().isShown());
}

// A first play's tutorial, whose end starts the question's voice, runs while the child asks to quit.
TEST_F(Dialogs, TheQuitQuestionHoldsAVideoAndEverySoundThatWouldStartBehindIt) {
  OpenShell({{"period", "1"}});
  auto& video = SceneRoot().AddChild("Tutorial").Add<VideoPlayer>();
  ASSERT_TRUE(video.PrepareBytes(ColoursVideo()));
  video.onEnd.Connect(video, [] { AudioManager::Instance().PlayAudio(SoundEnum::MultipleChoiceRemind); });
  video.Play();
  RunFor(0.5);
  DispatchUIEvent(QuitShowAni);
  // Gives the board time to arrive before the video's position is sampled. From then on, 5 s may
  // move it by no more than 0.05.
  RunFor(1.5);
  const double held = video.time();
  RunFor(5);
  EXPECT_NEAR(video.time(), held, 0.05) << "the video goes on behind the board";
  EXPECT_TRUE(video.isPlaying()) << "a held video has not ended";
  // This sound is first asked for while the question is open, so it has to be kept back and
  // started later, not lost.
  AudioManager::Instance().PlayAudio(SoundEnum::ClickRemind);
  RunFor(0.1);
  // This voice is started only by the video's onEnd, so a count of 0 also shows that the end has
  // not fired behind the board.
  EXPECT_EQ(Playing(SoundEnum::MultipleChoiceRemind), 0);
  EXPECT_EQ(Playing(SoundEnum::ClickRemind), 0);

  ASSERT_TRUE(Press(alert().cancelBtn));
  EXPECT_EQ(Playing(SoundEnum::ClickRemind), 1) << "what was held starts when the board leaves";
  // Once released, the video plays out its remainder and its onEnd starts the voice, for which 3 s
  // are allowed.
  EXPECT_TRUE(RunUntil([&] { return Playing(SoundEnum::MultipleChoiceRemind) == 1; }, 3)) << "the video ends";
}

// A game that meets a broken file after it has started its music, its scenery and its video.
TEST_F(Dialogs, ADataErrorStopsTheScenesSoundsVideosAndLoopsButNotTheMusic) {
  OpenShell({{"period", "1"}});
  Node& stage = SceneRoot().AddChild("Stage");
  auto& video = stage.AddChild("Intro").Add<VideoPlayer>();
  ASSERT_TRUE(video.PrepareBytes(ColoursVideo()));
  video.loop = true;
  video.Play();
  // The wave lasts 0.4 s and loops, so its time keeps changing for as long as the scenery is not
  // stopped.
  auto& scenery = stage.AddChild("Scenery").Add<SkeletonView>(Waver());
  scenery.Loop("wave");
  auto& own = stage.AddChild("Voice").Add<SoundSource>();
  own.loop = true;
  // This voice plays from a SoundSource in the scene and not through AudioManager, so stopping the
  // manager's sounds alone would leave it running.
  own.Play(AudioManager::Instance().BuiltInClip(SoundEnum::ClickRemind));
  AudioManager::Instance().PlayAudio(SoundEnum::MultipleChoiceRemind, true);
  AudioManager::Instance().BGMPlay(SoundEnum::ClickAudio);
  // The error is raised from a component on Stage, the node above the video, the scenery and the
  // voice.
  auto& game = stage.Add<MonoBase>();
  RunFor(0.5);

  QuitWithError(game, "资源加载错误002");
  // Lets the dialog arrive and everything stop before the two positions are sampled.
  RunFor(1.5);
  ASSERT_TRUE(alert().isShown());
  EXPECT_EQ(alert().quitTtext->text, "资源加载错误002");
  const double videoAt = video.time();
  const float sceneryAt = scenery.Current().time();
  // 2.1 s is five waves of 0.4 s and 0.1 s more, so scenery that still looped could not come back
  // to the sampled time by chance.
  RunFor(2.1);
  EXPECT_NEAR(video.time(), videoAt, 0.05) << "the intro video plays on";
  // Compared exactly, as a stopped track keeps the very same time.
  EXPECT_EQ(scenery.Current().time(), sceneryAt) << "the scenery loops on";
  EXPECT_FALSE(own.isPlaying()) << "the game's own voice plays on";
  EXPECT_EQ(Playing(SoundEnum::MultipleChoiceRemind), 0) << "the looping sound plays on";
  EXPECT_TRUE(AudioManager::Instance().audioBGM->isPlaying()) << "the app's music is kept";

  // A figure whose bundle comes only now.
  auto& late = stage.AddChild("Late").Add<SkeletonView>(Waver());
  late.Loop("wave");
  // 0.25 s is less than one 0.4 s wave, so a figure that moved would stand at a time above 0 and
  // could not have wrapped round to it.
  RunFor(0.25);
  EXPECT_EQ(late.Current().time(), 0) << "a figure that starts behind the dialog loops";

  // A voice that the game starts now, after a picture's loader raised the error and left the game running, stops as
  // it starts; the click of a press on the board is heard.
  AudioManager::Instance().PlayAudio(SoundEnum::MultipleChoiceRemind);
  // One voice plays once and the other loops, as both kinds have to be silenced when they start
  // behind the dialog.
  AudioManager::Instance().PlayAudio(SoundEnum::ClickRemind, true);
  RunFor(0.1);
  EXPECT_EQ(Playing(SoundEnum::MultipleChoiceRemind), 0) << "a voice that starts behind the dialog is heard";
  EXPECT_EQ(Playing(SoundEnum::ClickRemind), 0) << "a looping sound that starts behind the dialog is heard";
  // The music changes from ClickAudio to another clip before ClickAudio is played as the board's
  // click. The count of 1 below therefore cannot come from the music. It also shows that new music
  // may start behind the dialog.
  AudioManager::Instance().BGMPlay(SoundEnum::LetsPaint);
  AudioManager::Instance().PlayAudio(SoundEnum::ClickAudio);
  RunFor(0.1);
  EXPECT_EQ(Playing(SoundEnum::ClickAudio), 1) << "the board's click is cut short";
  EXPECT_TRUE(AudioManager::Instance().audioBGM->isPlaying()) << "the app's music is stopped";
}

TEST_F(Dialogs, AToastDoesNotStayOverADialogThatStopsTheTime) {
  OpenShell();
  DispatchUIEvent(ShowErrorText, "数据发送失败[500]");
  DispatchUIEvent(QuitShowAni);
  // The toast goes between 3.4 s and 3.6 s after it was raised, although the quit question has
  // stopped the game's time. It therefore has to count time that does not stand still with the
  // game.
  RunFor(3.4);
  EXPECT_TRUE(FindNode("AlertPanel/ShowError"));
  RunFor(0.2);
  EXPECT_FALSE(FindNode("AlertPanel/ShowError"));
}

// The curtain reaches half a screen beyond the screen, so the little drop with which it starts the first question's
// lift shows nothing of the game at the top. Once lifted it stays up, out of sight.
TEST_F(Dialogs, TheCurtainCoversTheTopOfTheScreenAsItDipsBeforeTheFirstLift) {
  // One wide screen and one nearly square, since the curtain's size follows the screen: 1080 gives
  // a height of 1620, 1536 gives 2304.
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    SCOPED_TRACE(screen.y);
    Reopen();
    engine().SetScreenSize(screen);
    OpenDialog("AlertPanel", {{"isSpecialTheme", "0"}, {"period", "2"}, {"gameType", "1"}});
    // The drop belongs to the lift before the first question, so the index has to be 1 before
    // BoardMoveUp().
    LevelProgress::Instance().CurrQuesIndex = 1;
    AlertPanel& panel = *AlertPanel::Instance();
    Node& curtain = panel.alertMask->node();
    curtain.SetActive(true);
    RunFrames(1);
    EXPECT_NEAR(curtain.worldBounds().size.y, screen.y * 1.5f, 1);
    panel.BoardMoveUp();
    float lowestTop = screen.y * 2;
    // The top edge is sampled on each frame, because the dip is over by the end and a single check
    // there would miss it. The lowest value seen must not fall below the screen's top.
    for (int frame = 0; frame < 150; ++frame) {
      RunFrames(1);
      lowestTop = std::min(lowestTop, curtain.worldBounds().max().y);
    }
    EXPECT_GE(lowestTop, screen.y) << "the game shows above the curtain";
    // Its lower edge has passed the top of the screen, so it is out of sight although its node is
    // still active.
    EXPECT_GE(curtain.worldBounds().min.y, screen.y) << "the curtain is up";
    EXPECT_TRUE(curtain.active());
  }
}

TEST_F(Dialogs, CancellingInTheMiddleOfTheSlideLeavesTheGameRunning) {
  OpenShell();
  DispatchUIEvent(QuitShowAni);
  RunFor(0.5);
  // The click is emitted directly so that it lands 0.5 s into the slide, before the board has
  // settled.
  alert().cancelBtn->onClick.Emit();
  RunFor(2);
  // Two seconds are enough for a slide that was not cancelled to finish. If its end still stopped
  // the time, the game would stand frozen with no board to press.
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(alert().isShown());
}

TEST_F(Dialogs, AnErrorThatComesWhileTheBoardIsLeavingStillShows) {
  OpenShell();
  DispatchUIEvent(ShowErrorWindow, "提示");
  ASSERT_TRUE(Press(alert().confirmBtn));
  // The press has just sent the information window away, so the error arrives while the board is
  // on its way out. Hiding the board when that slide ends must not take the error with it.
  DispatchUIEvent(NetErrorQuit, "网络异常038");
  RunFor(2);
  EXPECT_EQ(alert().quitTtext->text, "网络异常038");
  // An error offers only the way out, so the cancel button must not be pressable.
  EXPECT_FALSE(alert().cancelBtn->isLive());
  ASSERT_TRUE(Autoplay());
  EXPECT_THAT(HandedBack(), SizeIs(1));
}

TEST_F(Dialogs, AnErrorOverAnOpenInformationWindowLeavesTheModule) {
  // Reopen() also starts a fresh list of hand-backs, since HandedBack() has to find exactly one in
  // both rounds.
  for (const UIEventCode error : {NetErrorQuit, ErrorForceQuit}) {
    Reopen();
    OpenShell();
    DispatchUIEvent(ShowErrorWindow, "提示");
    RunFor(1.1);
    DispatchUIEvent(error, "网络异常038");
    RunFor(1.1);
    // On an information window alone this button only closes the board. With an error on top, the
    // same button has to leave.
    ASSERT_TRUE(Press(alert().confirmBtn));
    EXPECT_THAT(HandedBack(), SizeIs(1)) << static_cast<int>(error);
  }
}

TEST_F(Dialogs, TheQuitQuestionIsWholeAgainAfterAnInformationWindow) {
  OpenShell();
  DispatchUIEvent(ShowErrorWindow, "提示");
  ASSERT_TRUE(Press(alert().confirmBtn));
  RunFor(1.1);
  DispatchUIEvent(QuitShowAni);
  // The information window put its own text on the same board, so the question has to set its text
  // again and bring back the cancel button, which is pressed next.
  EXPECT_EQ(alert().quitTtext->text, "确定退出");
  ASSERT_TRUE(Press(alert().cancelBtn));
  EXPECT_THAT(handBacks, IsEmpty());
}

TEST_F(Dialogs, TheUpdateButtonExitsEvenFromALevelMapTheme) {
  // A theme of kind 1 can go back to a list scene when it is left, as the failed download test
  // shows. The update prompt has to hand back an exit all the same.
  OpenDialog("AlertPanel", {{"isSpecialTheme", "1"}});
  DispatchUIEvent(ShowErrorWindow, "提示");
  DispatchUIEvent(GameVersionNotExist, "请更新");
  // With the update prompt up, the cancel button is the one that updates. The information window
  // opened before it must not leave it hidden or closing only the board.
  ASSERT_TRUE(Press(alert().cancelBtn));
  EXPECT_EQ(HandedBack().at(0)["info"].text(), "exit");
}

TEST_F(Dialogs, TheThemesUpdatePromptOpensOnceItsButtonHasItsPicture) {
  // Each window is paired with the picture its button needs, given as a pointer to member:
  // ExitPanel waits for alertUpdate, the other two for Update.
  const std::pair<const char*, Sprite PreloadedArt::*> cases[] = {{"PauseWindow", &PreloadedArt::Update},
                                                                  {"WordPauseWindow", &PreloadedArt::Update},
                                                                  {"ExitPanel", &PreloadedArt::alertUpdate}};
  for (const auto& [window, field] : cases) {
    Reopen();
    OpenDialog(window);
    Sprite& picture = LoadResources::ins().*field;
    // Takes the picture out and keeps it, so that it can be put back later as if its loading had
    // just finished.
    const Sprite loaded = std::exchange(picture, Sprite());
    DispatchUIEvent(GameVersionNotExist, "请更新");
    RunFor(2);
    EXPECT_FALSE(FindNode("QuitPanel")) << window;
    picture = loaded;
    RunFor(1.1);
    EXPECT_TRUE(FindNode("QuitPanel")) << window;
    // Time stands still once the prompt is open.
    EXPECT_EQ(timeScale(), 0) << window;
  }
}

TEST_F(Dialogs, AFlowPracticeThatChainsExitsEvenOverAnError) {
  OpenDialog("AlertPanel", {{"isSpecialTheme", "4"}, {"gameType", "1"}, {"gameTogether2309", "6"}});
  // The cached record says "error". Leaving rewrites its info to "exit", hands that record back
  // with its gameId and empties the cache.
  main().resultCache = R"([{"gameId":"7","info":"error"}])";
  main().redoing = true;
  AlertPanel::Instance()->ReturnApp();
  EXPECT_THAT(handBacks, ElementsAre(R"([{"gameId":"7","info":"exit"}])"));
  EXPECT_THAT(main().resultCache, IsEmpty());
}

TEST_F(Dialogs, AChallengeCanBeLeftBeforeItHasQuestions) {
  OpenDialog("AlertPanel", {{"isSpecialTheme", "4"}, {"gameType", "3"}, {"period", "1"}});
  // Only the panel has been opened and no questions were loaded, so leaving must not depend on a
  // current question.
  AlertPanel::Instance()->ReturnApp();
  EXPECT_THAT(HandedBack(), SizeIs(1));
  EXPECT_TRUE(RunUntil([&] { return !server.Events("cls_large_upgrade_challenge_completion").empty(); }));
  EXPECT_EQ(server.Last("/gameV3/saveSynthRecord").Field("synthStatus"), "1");
}

TEST_F(Dialogs, AFailedLevelDownloadReturnsToTheThemesOwnList) {
  // Each row holds the theme, the level chosen for download and the scene expected. The last two
  // rows share a theme: with level "16" it opens LoadScene, but with no level chosen there is no
  // list to return to, so it stays in Dialog and hands a record back.
  const std::tuple<demo::Fields, const char*, const char*> cases[] = {
      {Theme("1", "5", "7"), "15", "GameLevelListNew"},
      {Theme("1", "7", "152"), "29", "PhoneticLevelList"},
      {Theme("1", "6", "14"), "16", "LoadScene"},
      {Theme("1", "6", "14"), "", "Dialog"},
  };
  for (const auto& [theme, chosenLevel, list] : cases) {
    Reopen();
    AddScene("GameLevelListNew");
    AddScene("PhoneticLevelList");
    OpenDialog("AlertPanel", theme);
    main().download = kDownloadFailed;
    main().currentgamedown.quesType = chosenLevel;
    AlertPanel::Instance()->ReturnApp();
    RunFrames(2);
    EXPECT_EQ(scene(), list);
    // The failure is used up by the return. Left set, it would still be there for the next exit to
    // read.
    EXPECT_EQ(main().download, 0);
    EXPECT_THAT(handBacks, SizeIs(scene() == "Dialog" ? 1 : 0));
  }
}

TEST_F(Dialogs, AfterAFailedDownloadTheWordPauseWindowForgetsTheLevelAndGoesBackToItsPark) {
  // The first park's list, and the revamped park's loader, which opens its map.
  const std::pair<demo::Fields, const char*> cases[] = {{Theme("2", "7", "101"), "CNWordList"},
                                                        {Theme("2", "7", "147"), "LoadScene"}};
  for (const auto& [theme, list] : cases) {
    Reopen();
    AddScene("CNWordList");
    OpenDialog("WordPauseWindow", theme);
    AddScene(list);
    main().download = kDownloadFailed;
    main().isautomaticskip = true;
    main().isNetErrorToken = true;
    // Sets the level in both singletons, so the checks below can tell a reset from a value that
    // was 0 all along.
    CNData::Instance().topicindex = LevelProgress::Instance().topicindex = 2;
    DispatchUIEvent(NetErrorQuit, std::string("网络异常,请重新登录036"));
    RunFor(1.2);
    ASSERT_TRUE(Do(demo::Tap("ConfirmBtn")));
    EXPECT_TRUE(RunUntilScene(list, 1)) << list;
    EXPECT_EQ(main().download, 0);
    EXPECT_FALSE(main().isautomaticskip);
    EXPECT_EQ(CNData::Instance().topicindex, 0);
    // Only the row that goes through LoadScene requires this second index to be reset. The
    // string_view makes this a comparison of text, as two const char* would compare addresses.
    if (list == std::string_view("LoadScene")) EXPECT_EQ(LevelProgress::Instance().topicindex, 0);
    EXPECT_THAT(handBacks, IsEmpty());
  }
}

TEST_F(Dialogs, TheWaitingScreenQuitsWithABareRecord) {
  OpenShell();
  // The cached record is there to be ignored: this exit hands back info alone, without the gameId.
  main().resultCache = R"([{"gameId":"7"}])";
  DispatchUIEvent(NextLevelLoadShow);
  ASSERT_TRUE(Do(demo::Tap("NextLevelLoad/LoadAnimation/BackButton")));
  ASSERT_TRUE(Press(FindNode("NextLevelLoad")->Get<NextLevelLoad>()->confirmBtn));
  EXPECT_THAT(handBacks, ElementsAre(R"([{"info":"exit"}])"));
}

// Waits added a runner each would leave them all looping, stacked, for the rest of the lesson.
TEST_F(Dialogs, EveryWaitForTheNextLevelShowsTheSameOneRunner) {
  OpenShell();
  for (int wait = 0; wait < 3; ++wait) {
    DispatchUIEvent(NextLevelLoadShow);
    RunFor(0.5);
    DispatchUIEvent(NextLevelLoadClose);
    RunFrames(1);
  }
  DispatchUIEvent(NextLevelLoadShow);
  RunFor(0.5);
  int runners = 0;
  // A lambda cannot name itself, so it takes itself as its first argument to walk the tree. Only
  // views that hold skeleton data are counted. With a runner added per wait, the three rounds and
  // the last opening would give four.
  const auto count = [&](const auto& self, const Node& node) -> void {
    if (const auto skeleton = node.Get<SkeletonView>(); skeleton && skeleton->data()) ++runners;
    for (const auto& child : node.children()) self(self, *child);
  };
  count(count, *FindNode("NextLevelLoad"));
  EXPECT_EQ(runners, 1);
}

TEST_F(Dialogs, TheShelfHandsBackABookExitAndABookReturnsToTheShelf) {
  OpenDialog("ExitPanel", {{"isSpecialTheme", "2"}, {"gameType", "1"}});
  // The shelf scene gets its own ExitPanel, and that is the one ExitPanel::Instance() has to give
  // after the scene change.
  AddScene("NewBookShelf", [](Builder scene) { Instantiate("ExitPanel", scene.Canvas("Canvas")); });
  main().currentScene = SceneIndex::PictureBook;
  DispatchUIEvent(DirectReturn);
  ASSERT_TRUE(RunUntilScene("NewBookShelf", 1));
  EXPECT_THAT(handBacks, IsEmpty());

  // The same panel acts by currentScene: from PictureBook it returned to the shelf with no
  // hand-back, and from BookShelf it hands back "bookExit".
  main().currentScene = SceneIndex::BookShelf;
  DispatchUIEvent(QuitShowAni);
  RunFor(1.1);
  ASSERT_TRUE(Press(ExitPanel::Instance()->confirmBtn));
  EXPECT_THAT(handBacks, ElementsAre(R"([{"isUpdate":"0","info":"bookExit"}])"));
}

TEST_F(Dialogs, TheShelfsDownloadStripStaysTwoSecondsAfterItRises) {
  OpenDialog("ExitPanel");
  main().currentScene = SceneIndex::BookShelf;
  main().downloadBookFirst = "1";
  DispatchUIEvent(FirstDownLoadBook, std::string("绘本下载中"));
  RunFor(0.15);
  ASSERT_TRUE(FindNode("Warning/Text"));
  const Node& strip = *FindNode("Warning");
  EXPECT_EQ(FindNode("Warning/Text")->Get<Text>()->text, "绘本下载中");
  // With the 0.15 s above this is 2.55 s after the event, and the strip still stands at 0 with its
  // full 0.6 alpha. It is gone about 0.55 s later, some 3.1 s in all.
  RunFor(0.5 + 2 - 0.1);
  EXPECT_EQ(strip.position.y, 0);
  EXPECT_FLOAT_EQ(strip.Get<Image>()->color.a, 0.6f);
  EXPECT_NEAR(Time([&] { return !strip.active(); }), 0.55, 0.05);
  // The flag is cleared after the strip has been hidden, so one more frame is needed before it
  // reads empty.
  RunFrames(1);
  EXPECT_THAT(main().downloadBookFirst, IsEmpty());
}

TEST_F(Dialogs, AFailedLoadOfTheParkStartsItAnew) {
  OpenDialog("ExitPanel");
  CNData::Instance().isload = true;
  // With two themes listed, the fresh start takes the first, "23".
  CNData::Instance().CNWthemeId = {"23", "24"};
  DispatchUIEvent(NetErrorQuit, "网络异常038");
  ASSERT_TRUE(Press(ExitPanel::Instance()->confirmBtn));
  EXPECT_TRUE(RunUntilScene("LoadScene", 1));
  EXPECT_EQ(main().themeId, "23");
  EXPECT_THAT(handBacks, IsEmpty());
}

TEST_F(Dialogs, TheChallengesQuestionTakesNoAnswerInFlightButAnUpdatePromptOverItDoes) {
  OpenDialog("PauseWindow");
  // The question and the update prompt share this button, so one handle serves to see it locked
  // and then pressed.
  const Handle<Button> cancel = PauseWindow::Instance()->cancelBtn;
  DispatchUIEvent(ReturnAppTip, false);
  RunFor(1.5);
  EXPECT_FALSE(cancel->interactable);
  // The prompt has to unlock the button that the question had locked, or there would be no way to
  // update.
  DispatchUIEvent(GameVersionNotExist, "请更新");
  RunFor(1.1);
  ASSERT_TRUE(Press(cancel));
  EXPECT_EQ(HandedBack().at(0)["isUpdate"].text(), "1");
}

TEST_F(Dialogs, TheDownloadTipTakesATitleWithAPlus) {
  OpenDialog("ExitPanel");
  // The text holds title, size and number joined by plus signs, and the title may contain one too.
  // The last two parts are 12MB and 3, and what is left, "1+1 等于几", is the title. Its space is
  // shown as a non-breaking one.
  DispatchUIEvent(DownTipsShow, "1+1 等于几+12MB+3");
  EXPECT_THAT(FindNode("DownTips/Text")->Get<Text>()->text, HasSubstr("《1+1\u00A0等于几》绘本大小约为12MB,"));
  ASSERT_TRUE(Do(demo::Tap("DownComfirm")));
  ASSERT_THAT(Sent(DownTipsConfirm), SizeIs(1));
  // The number at the end of the text comes back as an int with the confirmation.
  EXPECT_EQ(Sent(DownTipsConfirm)[0].As<int>(), 3);
}

TEST_F(Dialogs, QuittingTheLogicFourListHandsBackThePauseRecord) {
  OpenDialog("PauseWindow", Theme("1", "6", "14"));
  // Raised with true, confirming hands a record back. The next test raises the same event with
  // false and goes to a list scene.
  DispatchUIEvent(LogicFourShowPauseWindow, true);
  ASSERT_TRUE(Press(PauseWindow::Instance()->confirmBtn));
  ASSERT_THAT(HandedBack(), SizeIs(1));
  EXPECT_THAT(KeysOf(HandedBack()[0]),
              ElementsAre("courseVersion", "courseMonth", "unitMark", "gameType", "gameId", "quesType", "subType",
                          "isUpdate", "gameStartTime", "gameEndTime", "info"));
  // Checked on the raw text, as the end time has to be the string "0" and info has to be present
  // but empty.
  EXPECT_THAT(handBacks[0], HasSubstr(R"("gameEndTime":"0","info":"")"));
}

TEST_F(Dialogs, QuittingAThemeGameGoesBackToItsListWithTimeRunning) {
  // The window, the theme, the list it goes back to and the event that says a level was left.
  const std::tuple<const char*, demo::Fields, const char*, const char*> cases[] = {
      {"PauseWindow", Theme("1", "5", "7"), "GameLevelListNew", "word_level1toend_no_finish"},
      {"PauseWindow", Theme("2", "4", "40"), "ThinkingGameList", "thinkinggame_level1toend_no_finish"},
      {"PauseWindow", Theme("2", "5", "136"), "LogicalThinkingList", "thinkinggame_level1toend_no_finish"},
      {"PauseWindow", Theme("4", "5", "0"), "BigChallengeFiveList", nullptr},
      {"WordPauseWindow", Theme("2", "6", "23"), "LoadScene", nullptr},
  };
  for (const auto& [window, theme, list, event] : cases) {
    Reopen();
    // Two rows expect the same event, so without clearing the server's record the later one could
    // count the earlier one's event as well.
    server.ClearRecord();
    OpenDialog(window, theme);
    AddScene(list);
    DispatchUIEvent(LogicFourShowPauseWindow, false);
    RunFor(1.1);
    EXPECT_EQ(timeScale(), 0);
    ASSERT_TRUE(Do(demo::Tap("ConfirmBtn")));
    EXPECT_TRUE(RunUntilScene(list, 1)) << list;
    // The window stopped the time, and it has to run again before the list is used or the list
    // would stand frozen.
    EXPECT_EQ(timeScale(), 1);
    EXPECT_THAT(handBacks, IsEmpty());
    // Rows with a null event make no claim about what is sent.
    if (event) EXPECT_TRUE(RunUntil([&] { return server.Events(event).size() == 1; })) << list;
  }
}

}  // namespace
}  // namespace tumbo
