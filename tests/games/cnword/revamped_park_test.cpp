/*
 * Plays the revamped park's three games, the single choice on theme 147, the multi-select on 148
 * and the drive on 149, and checks the stars, the shared LevelProgress and the requests that reach
 * the test server. OpenLevel starts the lesson, waits for the list scene and calls EnterLevel,
 * which sets the month and level state, clears the server's record and loads the game through
 * LoadScene. From there each test answers by taps or by moving cards, then waits for the end event
 * before it looks at the reports, since these go out later.
 */
#include "core/cn_data.h"
#include "engine/graphics/text.h"
#include "engine/io/json.h"
#include "engine/ui/button.h"
#include "games/cnword/word_choice.h"
#include "games/cnword/word_drive.h"
#include "games/cnword/word_multi.h"
#include "games/cnword/word_submit_results.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {
namespace {

using namespace testing;

// The revamped park entered from its level map, which the tests stand in for: it leaves the month and level and goes
// through the loading scene, as the map's level tap does.
class RevampedPark : public LessonTest {
 protected:
  // Once the drive has started, steers into three cards of the target word.
  void DriveIntoThreeRightCards(const Handle<MainGameWordDrive>& drive) {
    // Cards count only while the drive is moving, so the steering waits for that. Each matching
    // card is put onto the figure instead of the figure being led to it, and the 0.1 s lets the
    // game notice the contact before the next card comes.
    ASSERT_TRUE(RunUntil([&] { return drive->ismove; }, 60));
    int hit = 0;
    for (const auto& card : drive->option) {
      if (card->key != std::string_view(drive->target.key) || hit == 3) continue;
      card->node().SetWorldPosition(drive->Skeleton_feedback->node().worldPosition());
      RunFor(0.1);
      ++hit;
    }
  }
  void OpenLevel(const std::string& theme, bool directUnlock = true, std::function<void()> edit = {}) {
    AddScene("CNWordList");
    AddScene("ChineseCharacterSelectLevel");
    StartLesson("park-first-7");
    ASSERT_TRUE(RunUntilScene("CNWordList"));
    if (edit) {
      // The edit has to fall between loading and play: when LoadScene is left, testDetails holds
      // the level's questions, and any earlier there would be none to change. The handler is
      // connected before EnterLevel so that it doesn't miss that moment.
      Get<Scenes>().onUnloaded.Connect(owner, [this, edit](const std::string& left) {
        if (left == "LoadScene" && !main().testDetails.empty()) edit();
      });
    }
    EnterLevel(theme, directUnlock);
  }
  // A question can be answered only when the loading page and the touch mask are gone and three
  // tiles stand there with their words; a tap before that would be lost.
  static bool ChoiceAsked() {
    const auto game = MainGameWordV2::Instance();
    return game && !game->loadpage->active() && !game->RayCastMask->active() && game->option.size() == 3 &&
           !game->option[0]->wordtext->text.empty();
  }
  testing::AssertionResult TapChoice(bool right) {
    for (const auto& tile : MainGameWordV2::Instance()->option) {
      if (tile->isRight() == right) return Do(demo::Tap(tile->node()));
    }
    return testing::AssertionFailure() << "no such tile";
  }
  // The map's level tap.
  void EnterLevel(const std::string& theme, bool directUnlock = true) {
    LevelProgress& progress = LevelProgress::Instance();
    progress.ChineseCharacter_themeIdlist = {"147", "148", "149"};
    progress.ChineseCharacter_themeId = theme;
    progress.ChineseCharacter_CurrMonth = "202409";
    // With theme 147 this is the second level, the same number that the stage report is expected
    // to carry as stage=2.
    progress.lockLevel = theme == "147" ? 2 : 3;
    auto& month = main().monthCartoonList["202409"];
    month.levelCartoon.key = 1;
    month.directUnlock = directUnlock ? "1" : "0";
    main().monthCartoonlevel2List["202409"].key = 1;
    main().monthCartoonlevel3List["202409"].key = 1;
    main().themeId = "147";
    main().download = 1;
    // Counts start from zero for each level. Without this, a test that plays two levels would take
    // the first one's report for the second's.
    server.ClearRecord();
    LoadScene("LoadScene");
    ASSERT_TRUE(RunUntilScene("ThreeWordGameV2"));
  }
};

// Besides the repeated question, this covers a token refresh at the end of the level: the report
// must wait for it and still carry the level's three words, although LevelProgress has been reset
// by then.
TEST_F(RevampedPark, TheSingleChoiceAsksAgainUntilRightAndRecordsEachWord) {
  OpenLevel("147");
  const auto asked = [] {
    const auto game = MainGameWordV2::Instance();
    return game && !game->loadpage->active() && !game->RayCastMask->active() && game->option.size() == 3 &&
           !game->option[0]->wordtext->text.empty();
  };
  const auto tap = [this](bool right) {
    for (const auto& tile : MainGameWordV2::Instance()->option) {
      if (tile->isRight() == right) return Do(demo::Tap(tile->node()));
    }
    return testing::AssertionFailure() << "no such tile";
  };
  ASSERT_TRUE(RunUntil(asked));
  const auto first = MainGameWordV2::Instance();
  ASSERT_TRUE(tap(false));
  // The mask must be off again and the tiles filled, which shows that the wrong answer has been
  // played out and the same question is open once more.
  ASSERT_TRUE(RunUntil([&] { return first->RayCastMask->active() == false && asked(); }, 20));
  EXPECT_EQ(MainGameWordV2::Instance(), first) << "asked again in the same scene";
  EXPECT_EQ(LevelProgress::Instance().topicindex, 0);
  for (int question = 0; question < 3; ++question) {
    ASSERT_TRUE(RunUntil(asked, 20));
    // The last answer finds the token being refreshed, which takes a while.
    if (question == 2) main().tokenRefreshed = false;
    ASSERT_TRUE(tap(true));
    // The third answer ends the level, so there is no next index to wait for.
    if (question < 2) ASSERT_TRUE(RunUntil([&] { return LevelProgress::Instance().topicindex == question + 1; }, 20));
  }
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, 20));
  // The wrong tap at the start costs nothing: three questions answered right in the end give three
  // stars.
  EXPECT_EQ(main().starNums, 3);
  EXPECT_TRUE(LevelProgress::Instance().chinesefinshgame);
  // Three seconds give a report that ignored the token time to arrive, so the zero count means
  // that it was held back.
  RunFor(3);
  EXPECT_EQ(server.Count("*/saveWordGameRecord"), 0u) << "the report waits for the token";
  EXPECT_THAT(LevelProgress::Instance().wordRecordlist, IsEmpty()) << "the level was reset";
  main().tokenRefreshed = true;
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveWordGameRecord") > 0; }, 5));
  const auto body = Json::Parse(server.Last("*/saveWordGameRecord").body);
  ASSERT_TRUE(body);
  EXPECT_EQ((*body)["version"].integer(), 7);
  EXPECT_EQ((*body)["themeId"].text(), "147");
  EXPECT_EQ((*body)["monthInfo"].integer(), 202409);
  EXPECT_TRUE((*body)["reqStartIndex"].isNumber() && (*body)["reqEndIndex"].isNumber()) << body->Dump();
  const auto words = (*body)["wordRecordList"].items();
  ASSERT_EQ(words.size(), 3u) << "the words of the level that ended, whatever came since";
  for (const auto& word : words) EXPECT_FALSE(word["finishedWord"].text().empty() || word["gameId"].isNull());
  // Checked after the words, to show that the wait for the token led to one report and not to
  // several.
  EXPECT_EQ(server.Count("*/saveWordGameRecord"), 1u);
  EXPECT_EQ(server.Count("*/saveStars"), 0u) << "the revamped park posts no stars";
  const auto stages = server.Requests("*/saveStageV2");
  ASSERT_EQ(stages.size(), 3u) << "one for each question's screen";
  EXPECT_EQ(stages[0].body, "?version=7&themeId=147&stageMonth=202409&stage=2");
  EXPECT_EQ(stages[0].query,
            (demo::Fields{{"version", "7"}, {"themeId", "147"}, {"stageMonth", "202409"}, {"stage", "2"}}));
}

TEST_F(RevampedPark, ASingleChoiceWhoseAnswerIsNoneOfItsWordsEndsInTheErrorDialog) {
  // Asked again until right, it would never end.
  OpenLevel("147", true, [this] {
    for (TestDetails& question : main().testDetails) question.quesContents->check = "西红柿";
  });
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 20));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
}

// The theme here contains "&stage=3"; put in as it is, it would add a second stage to the query.
// The space, the slash and the equals sign must be escaped as well.
TEST_F(RevampedPark, TheStageReportEncodesWhatItPutsInItsQuery) {
  Main& host = main();
  host.versionName = "7 b";
  host.themeId = "147&stage=3";
  LevelProgress progress;
  progress.ChineseCharacter_CurrMonth = "2024/09";
  EXPECT_EQ(WordSubmitResultsv2::StageQuery(host, progress, 2),
            "?version=7%20b&themeId=147%26stage%3D3&stageMonth=2024%2F09&stage=2");
}

// Five turns are played twice, with three and with two right ones. Both earn two stars, so only
// the word report can tell the two runs apart.
TEST_F(RevampedPark, TheMultiSelectRecordsItsWordAfterThreeRightTurns) {
  for (const int rightTurns : {3, 2}) {
    Reopen();
    OpenLevel("148", false);
    const auto game = demo::Visible<MainGameWordMulti>().at(0);
    ASSERT_TRUE(RunUntil([&] { return !game->loadpage->active() && demo::CanTouch(game->btn_letgo->node()); }));
    ASSERT_TRUE(Do(demo::Tap(game->btn_letgo->node())));
    for (int turn = 0; turn < 5; ++turn) {
      // A new row slides in, so the tiles are tapped only once the row rests within one unit of
      // the middle and its words are set.
      ASSERT_TRUE(RunUntil(
          [&] {
            return !game->RayCastMask->active() && !game->option.empty() &&
                   std::abs(game->optionParent->position.x) < 1 && !game->option[0]->wordtext->text.empty();
          },
          30));
      if (turn == 0) EXPECT_EQ(game->cardtext->text, Join(game->answerList, ","));
      int picked = 0;
      for (const auto& tile : game->option) {
        // A right turn taps every tile that carries the right key; a wrong one taps up to two
        // tiles that don't.
        const bool pick = turn < rightTurns ? tile->rightKey : (!tile->rightKey && picked < 2);
        if (!pick) continue;
        ++picked;
        ASSERT_TRUE(Do(demo::Tap(tile->node())));
      }
      // Only the first wrong turn is timed: turn 3 in the first run and turn 2 in the second.
      if (turn == rightTurns) {
        // A wrong row slides away half a second after the character's wrong verdict begins.
        ASSERT_TRUE(RunUntil([&] { return game->Skeleton_feedback->Current().name().starts_with("wrongchange"); }));
        EXPECT_NEAR(Time([&] { return std::abs(game->optionParent->position.x) > 1; }), 0.5, 0.05);
      }
      if (turn < 4) ASSERT_TRUE(RunUntil([&] { return LevelProgress::Instance().topicindex == turn + 1; }, 20));
    }
    ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, 20));
    EXPECT_EQ(main().starNums, 2);
    // The run with two right turns expects no report, which proves something only after a report
    // has had time to arrive.
    RunFor(3);
    const auto reports = server.Requests("*/saveWordGameRecord");
    ASSERT_EQ(reports.size(), rightTurns == 3 ? 1u : 0u) << "a word is learned with three right turns";
    if (!reports.empty()) {
      const auto body = Json::Parse(reports[0].body);
      const auto words = (*body)["wordRecordList"].items();
      ASSERT_EQ(words.size(), 1u);
      EXPECT_EQ(words[0]["finishedWord"].text(), Join(game->answerList, ","));
    }
    // OpenLevel was called with directUnlock false, which leaves "0" in the month's entry.
    EXPECT_EQ(server.Count("*/saveStageV2"), 0u) << "a month without direct unlocking";
  }
}

TEST_F(RevampedPark, ADriveIntoThreeRightCardsRecordsItsWordAndUnlocksTheNextLevel) {
  OpenLevel("149");
  const auto game = demo::Visible<MainGameWordDrive>().at(0);
  DriveIntoThreeRightCards(game);
  EXPECT_EQ(LevelProgress::Instance().correcttopicindex, 3);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, 60));
  // DrivingStars gives two stars for 3 of 4, since three quarters is still below the share needed
  // for three.
  EXPECT_EQ(main().starNums, 2) << "three of four";
  EXPECT_TRUE(LevelProgress::Instance().chinesefinshgame);
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveWordGameRecord") > 0; }, 5));
  const auto body = Json::Parse(server.Last("*/saveWordGameRecord").body);
  const auto records = (*body)["wordRecordList"].items();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["finishedWord"].text(), std::string_view(game->target.contest));
  // The drive is a single screen and sends one stage report, where the single choice sends one for
  // each of its three questions.
  EXPECT_EQ(server.Count("*/saveStageV2"), 1u);
  EXPECT_EQ(server.Count("*/saveStars"), 0u);
  ASSERT_EQ(server.Events("cnword_list_level_finish").size(), 1u);
  EXPECT_EQ(server.Events("cnword_list_level_finish")[0]["level"], "3");
}

// The drive's learned word goes out with the drive alone: the next level that the child plays reports only its own.
TEST_F(RevampedPark, TheNextLevelAfterADriveReportsOnlyItsOwnWords) {
  OpenLevel("149");
  const auto drive = demo::Visible<MainGameWordDrive>().at(0);
  DriveIntoThreeRightCards(drive);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameOverUIShow, 60));
  // The drive's report must be in before the next level starts, because its gameId is read here
  // and EnterLevel clears the server's record.
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveWordGameRecord") == 1; }, 5));
  const auto driven = Json::Parse(server.Last("*/saveWordGameRecord").body);
  const auto driveId = (*driven)["wordRecordList"].items().at(0)["gameId"].integer();
  // Lets whatever the finished drive still has to do run out, so that it can't mix with the next
  // level.
  RunFor(5);

  EnterLevel("147");
  for (int question = 0; question < 3; ++question) {
    ASSERT_TRUE(RunUntil(ChoiceAsked, 20));
    ASSERT_TRUE(TapChoice(true));
    if (question < 2) ASSERT_TRUE(RunUntil([&] { return LevelProgress::Instance().topicindex == question + 1; }, 20));
  }
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/saveWordGameRecord") > 0; }, 20));
  const auto body = Json::Parse(server.Last("*/saveWordGameRecord").body);
  const auto words = (*body)["wordRecordList"].items();
  // A drive word left behind in the shared record list would make this four, and its gameId would
  // show up in the check below.
  EXPECT_EQ(words.size(), 3u) << body->Dump();
  for (const auto& word : words) EXPECT_NE(word["gameId"].integer(), driveId) << body->Dump();
}

}  // namespace
}  // namespace tumbo
