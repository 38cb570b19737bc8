/*
 * Sends the loading scene one lesson message after another and checks which loader it adds or
 * which error it raises. Most tests set up server replies and faults, call Enter to begin a run
 * with recording loaders, and read the result through Outcome, which gives loader names followed
 * by error texts. State that an earlier screen would have left behind goes into the callback of
 * Enter, which runs after the module is reopened and before the message is sent. The later tests
 * measure the loading view itself, and the last one plays a lesson whose download fails.
 */
#include "engine/io/store.h"
#include "engine/net/http.h"
#include "engine/skeleton/skeleton_view.h"
#include "tests/app/router_test.h"
#include "tests/support/module/lesson_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using namespace testing;
using SelectLoadTest = RouterTest;

// Builds the message of a course flow. The defaults matter to the expectations: Flow("2", "3")
// with edition 6 ends in NetWorkLoadSceneResFixed, while the same flow with edition 4 ends in
// NetWorkLoadEveryLevel.
demo::Fields Flow(const char* period, const char* gameType, const char* edition = "6", const char* month = "202409") {
  return {{"isSpecialTheme", "4"},
          {"period", period},
          {"gameType", gameType},
          {"courseVersion", edition},
          {"courseMonth", month}};
}

// One row for each route through the choice of loader: the message, the download flag as the
// previous screen left it, and the names or error text expected. An error text carries its own
// number, so a row also shows which branch gave up.
TEST_F(SelectLoadTest, EachKindOfModuleGetsItsLoader) {
  const struct {
    demo::Fields message;
    int download;
    Names outcome;
  } cases[] = {
      {{}, 0, {"NetWorkLoadEveryLevel"}},
      {Theme("1", "5", "7"), 1, {"NetWorkLoadToyFixed"}},
      {Theme("1", "6", "14"), 0, {"LogicFourLoad"}},
      {Theme("1", "6", "999"), 0, {"网络异常037或APP版本过低"}},
      {{{"isSpecialTheme", "2"}, {"isPortrait", "1"}}, 0, {"TumboPhoneGameLoad"}},
      {Theme("2", "4", "21"), 0, {"NetWorkResumeTest"}},
      {Theme("2", "5", "136"), 1, {"NetWorkLoadSceneResFixed"}},
      {Theme("2", "6", "143"), 0, {"NetWorkLoadChineseCharacter"}},
      {Theme("2", "6", "999"), 0, {"网络异常032或APP版本过低"}},
      {{{"isSpecialTheme", "3"}}, 0, {"NetWorkLoadDWK"}},
      {Flow("1", "3"), 0, {"NetWorkLoadEveryLevel"}},
      {Flow("2", "3"), 0, {"NetWorkLoadSceneResFixed"}},
      {Flow("2", "3", "4"), 0, {"NetWorkLoadEveryLevel"}},
      {Flow("2", "9"), 0, {"网络异常033或APP版本过低"}},
      {Flow("1", "9"), 0, {"网络异常033_2或APP版本过低"}},
      {Flow("3", "3"), 0, {}},
  };
  for (const auto& c : cases) {
    // The trace is the row's index in the table, which is all that tells one failing row from
    // another.
    SCOPED_TRACE(&c - cases);
    // Level 3 is set for every row, but it decides the route puzzle of theme 136: there level 3
    // takes NetWorkLoadSceneResFixed and level 1 would take NetWorkLoadToyFixed.
    Enter(c.message, [&] {
      main().download = c.download;
      LevelProgress::Instance().CurrQuesIndex = 3;
    });
    // The last row expects neither a loader nor an error, so Outcome waits out its five seconds
    // there before it returns an empty list.
    EXPECT_EQ(Outcome(), c.outcome);
    // The flag is used up by the visit: a row that starts with 1 must also end with 0, or the next
    // visit would be taken for a download again.
    EXPECT_EQ(main().download, 0);
  }
}

// The table above reads the error from the event; here the text must also reach the dialog and be
// visible.
TEST_F(SelectLoadTest, AnUnknownKindOfModuleEndsInTheQuitDialog) {
  Enter({{"isSpecialTheme", "5"}});
  RunFor(2);
  EXPECT_EQ(AlertPanel::Instance()->quitTtext->text, "网络异常034或APP版本过低");
  EXPECT_TRUE(AlertPanel::Instance()->quitTtext->isLive());
}

// Start is called without Enter, so no recording loader is registered under the name that kind 3
// asks for.
TEST_F(SelectLoadTest, ALoaderThatThisBuildLacksEndsInTheQuitDialog) {
  Start({{"isSpecialTheme", "3"}});
  EXPECT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
}

// Both requests fail together, in three ways: an error status, an empty reply and an unreadable
// one. Each must lead to NetWorkLoad, where the same empty message gets NetWorkLoadEveryLevel from
// a working server.
TEST_F(SelectLoadTest, WithoutATokenHostOrAConfigurationTheOlderLoadersStillRun) {
  for (const auto fault : {demo::Fault::Status, demo::Fault::Empty, demo::Fault::Garbage}) {
    server.ClearFaults();
    server.Inject({fault, "/oauth/token"});
    server.Inject({fault, "*/queryConfigure"});
    Enter({});
    EXPECT_EQ(Outcome(), Names{"NetWorkLoad"});
  }
  // No ClearFaults comes before this run, so it follows on the last round's faults. The same
  // message and flag give NetWorkLoadToyFixed in the table of loaders.
  Enter(Theme("1", "5", "7"), [&] { main().download = 1; });
  EXPECT_EQ(Outcome(), Names{"NetWorkLoadToy"});
}

// The failed configuration leaves isThemeGameDownloadFixed false, which would send other themes to
// the older loaders. The two levels show that the choice between the two resuming loaders still
// depends on the level.
TEST_F(SelectLoadTest, TheRoutePuzzlesTakeTheResumingLoadersWhateverTheConfigurationSays) {
  server.Inject({demo::Fault::Status, "*/queryConfigure"});
  for (const auto& [level, loader] : {std::pair{1, "NetWorkLoadToyFixed"}, std::pair{3, "NetWorkLoadSceneResFixed"}}) {
    Enter(Theme("2", "5", "136"), [&, level = level] {
      main().download = 1;
      LevelProgress::Instance().CurrQuesIndex = level;
    });
    EXPECT_FALSE(main().isThemeGameDownloadFixed);
    EXPECT_EQ(Outcome(), Names{loader}) << level;
  }
}

// The first visit gets its configuration and picks the loader that fetches question by question.
// On the second visit the reply is held back and then fails, and that failure must not switch off
// isEveryLevelDownload under a loader that relies on it.
TEST_F(SelectLoadTest, AConfigurationThatFailsLateOnALaterVisitLeavesTheChosenLoadersModeAlone) {
  Enter({});
  ASSERT_EQ(Outcome(), Names{"NetWorkLoadEveryLevel"});
  server.Override("*/queryConfigure", demo::Reply{.status = 500});
  server.Inject({demo::Fault::Stall, "*/queryConfigure"});
  Get<Http>().ExpectStall("queryConfigure");
  main().LoadScene();
  RunFor(1);
  // The 500 goes out only now, a second into the visit. ExpectStall and ExpectNoStalls enclose the
  // time in which a hanging request is intended.
  server.Release();
  Get<Http>().ExpectNoStalls();
  RunFor(1);
  EXPECT_TRUE(Logged("_Get 错误url"));
  EXPECT_EQ(loaders(), Names(2, "NetWorkLoadEveryLevel"));
  EXPECT_TRUE(main().isEveryLevelDownload);
}

// The flow takes NetWorkLoadEveryLevel although the configuration says "0". The lesson after it
// must follow that "0" and not the flag the flow left set, even while its own configuration
// request hangs.
TEST_F(SelectLoadTest, ACourseFlowFetchingOneByOneLeavesTheConfigurationToTheNextLesson) {
  server.Override("*/queryConfigure", demo::Reply::Data(R"({"everyLevelDownloadFixed":"0"})"));
  Enter(Flow("2", "2"));
  ASSERT_EQ(Outcome(), Names{"NetWorkLoadEveryLevel"});
  main().isEveryLevelDownload = true;  // As the flow's loader leaves it, so that its games fetch the next question.
  // Without this the wait below would end at once on the flow's loader. Enter is not used for the
  // second lesson because it would reopen the module and lose what the flow left behind.
  loaders().clear();
  server.Inject({demo::Fault::Stall, "*/queryConfigure"});
  Get<Http>().ExpectStall("queryConfigure");
  Start();
  ASSERT_TRUE(RunUntil([&] { return !loaders().empty(); }, 5));
  EXPECT_EQ(loaders(), Names{"NetWorkLoad"});
  server.Release();
  Get<Http>().ExpectNoStalls();
}

// Two ways out of the wait: the time limit, crossed between 2.9 and 3.2 seconds, and the host's
// "closed" message, which lets the loader in within two frames after only half a second. The
// splash is hidden already during the wait, or it would cover the popup.
TEST_F(SelectLoadTest, TheLoaderWaitsForTheHostsPopupForThreeSecondsAtMost) {
  Enter(Flow("2", "1"));
  RunFor(2.9);
  EXPECT_THAT(loaders(), IsEmpty());
  EXPECT_EQ(splashesHidden, 1);
  RunFor(0.3);
  EXPECT_THAT(loaders(), SizeIs(1));

  Enter(Flow("2", "1"));
  RunFor(0.5);
  module->Send("LoadView", "messageFromApp", "closed");
  RunFrames(2);
  EXPECT_THAT(loaders(), SizeIs(1));
}

// With inSelectNumber 0 this is the first step and no banner shows; with 1 it is live after a
// second. By the fourth second it is gone in both cases and exactly one loader has been added.
TEST_F(SelectLoadTest, OnlyALaterStepOfAChainedFlowShowsItsBanner) {
  demo::Fields message = Flow("2", "1");
  message.emplace_back("gameTogether2309", "2");
  for (const int earlierSteps : {0, 1}) {
    Enter(message, [&] { main().inSelectNumber = earlierSteps; });
    RunFor(1);
    EXPECT_EQ(AlertPanel::Instance()->alertMask->isLive(), earlierSteps > 0);
    RunFor(3);
    EXPECT_FALSE(AlertPanel::Instance()->alertMask->isLive());
    EXPECT_THAT(loaders(), SizeIs(1));
  }
}

// The basicId contains a question mark, which must arrive as part of the path and not begin a
// query. The other runs end in an error text each, so that a bad month, an empty reply or an error
// status cannot leave the scene waiting.
TEST_F(SelectLoadTest, TheChallengeEditionIsAskedForByMonthAndNeverAwaitedForEver) {
  Answer("*SynthType/*", "1");
  demo::Fields message = Flow("2", "3", "4");
  message.emplace_back("basicId", "1?2");
  Enter(message, [&] { main().challengeResPart = 2; });
  EXPECT_EQ(Outcome(), Names{"NetWorkLoadBigchallenge"});
  EXPECT_THAT(server.Last("*SynthType/*").path, EndsWith("/gameV3/queryCvv3SynthType/1?2/24"));

  Enter(Flow("2", "3", "4", "abc"));
  EXPECT_EQ(Outcome(), Names{"网络数据异常"});

  // The month also picks the service: 210009 asks under gameV2, whereas the default 202409 asks
  // under gameV3.
  server.Inject({demo::Fault::Empty, "/gameV2/queryCvv2SynthType/12"});
  Enter(Flow("2", "3", "4", "210009"));
  EXPECT_EQ(Outcome(), Names{"网络数据异常"});

  server.Inject({demo::Fault::Status, "/gameV3/queryCvv3SynthType/*"});
  Enter(Flow("2", "3", "4"));
  EXPECT_EQ(Outcome(), Names{"网络异常087"});
}

// Animation and bar are scaled separately: on the 2048 by 1536 screen a course flow shrinks the
// animation from 0.957 to 0.897 and leaves the bar at 0.957. The screen is set before Enter, since
// that is where the module is reopened.
TEST_F(SelectLoadTest, TheViewFitsTheScreen) {
  const struct {
    ScreenPixels screen;
    demo::Fields message;
    float animation, bar;
  } cases[] = {
      {{2400, 1080}, {}, 0.841f, 0.841f},
      {{2048, 1536}, {}, 0.957f, 0.957f},
      {{2340, 1080}, {{"isSpecialTheme", "2"}, {"isPortrait", "1"}}, 1.27f, 0.8f},
      {{2048, 1536}, Flow("1", "3"), 0.897f, 0.957f},
  };
  for (const auto& c : cases) {
    settings.screen = c.screen;
    Enter(c.message);
    ASSERT_TRUE(RunUntil([&] { return splashesHidden > 0; }));
    const Node& animation = FindNode("LoadView")->child(1);
    EXPECT_TRUE(animation.Get<SkeletonView>()->Current());
    EXPECT_NEAR(animation.scale.x, c.animation, 0.001);
    EXPECT_NEAR(FindNode("LoadView")->Find("Slider")->scale.x, c.bar, 0.001);
  }
}

// The draw number is stored before the message is sent, so the view finds it when it opens. Hiding
// the splash must not depend on an animation having started.
TEST_F(SelectLoadTest, TheSplashGoesEvenWhenTheBlindBoxesHaveNoAnimation) {
  Enter({{"isSpecialTheme", "3"}}, [] { Prefs().SetInt("10001DrawNumber", 2); });
  EXPECT_TRUE(RunUntil([&] { return splashesHidden > 0; }));
}

}  // namespace
}  // namespace tumbo

namespace tumbo {
namespace {

using LoadingBarTest = LessonTest;

// A download that fails leaves the loading scene's bar where it stopped, under the dialog: it stands apart below the
// board, narrower than it, and inside the screen, so that no edge of it shows as a piece of the board.
TEST_F(LoadingBarTest, ABarLeftUnderTheErrorDialogStandsClearOfItsBoard) {
  // The least distance kept twice, with y growing upwards: from the bar's top to the board's lower
  // edge, and from the screen's bottom to the percentage. With a board that ends at 300, the bar
  // may reach up to 260.
  constexpr float kGap = 40;
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    settings.screen = screen;
    Reopen();
    StartLesson("logicfour-error-package");
    ASSERT_TRUE(RunUntilEvent(UIEventCode::QuitShowAni, 60)) << screen.width;
    // Gives the dialog time to finish opening, so that the board is measured where it comes to
    // rest.
    RunFor(1.5);
    const Node& bar = *FindNode("LoadView")->Find("Slider");
    ASSERT_TRUE(bar.activeInTree()) << screen.width;
    const Rect shown = bar.worldBounds(), board = AlertPanel::Instance()->node().Find("QuitPanel/BG")->worldBounds();
    const Rect percent = bar.Find("Text")->worldBounds();
    EXPECT_LT(shown.size.x, board.size.x) << screen.width;
    EXPECT_LE(shown.max().y, board.min.y - kGap) << screen.width;
    EXPECT_GE(percent.min.y, kGap) << screen.width;
  }
}

}  // namespace
}  // namespace tumbo
