// What the services hear of lessons that a child plays from the start message to the hand-back.
#include "engine/base/strings.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// Plays whole lessons and then asks the server what it heard. Since Play closes the module before
// it returns, reports sent on closing, such as the play time, are already there when a test reads
// them.
class PlayedLessons : public ModuleTest {
 protected:
  // `answers` holds a letter for each question, r for right and w for wrong. The function returns
  // void because ASSERT_TRUE leaves it with a bare return, in which case the module is not closed
  // here.
  void Play(std::string_view lesson, std::string answers) {
    StartLesson(lesson);
    ASSERT_TRUE(Autoplay(std::move(answers)));
    Close();
  }

  // The values of those keys in each such event. Reports travel side by side, so the list is sorted.
  std::multiset<std::string> Heard(std::string_view event, std::initializer_list<const char*> keys) {
    // A multiset rather than a set, so that an event reported twice shows up twice.
    std::multiset<std::string> heard;
    for (const demo::LogItem& item : server.Events(event)) {
      std::vector<std::string> values;
      for (const char* key : keys) values.push_back(item[key]);
      heard.insert(Join(values, " "));
    }
    return heard;
  }

  std::vector<std::string> BehaviourRecords() {
    std::vector<std::string> records;
    for (const auto& post : server.Requests("/api/v1.0/lms/behavior/record")) {
      // The blanks are added even around empty fields, so a record without operaDesc ends in a
      // blank, as in "1 关卡1 ".
      records.push_back(post.Field("element3") + " " + post.Field("element4") + " " + post.Field("operaDesc"));
    }
    return records;
  }
};

TEST_F(PlayedLessons, ACourseLessonReportsEachAnswerTheJumpAndItsPlayTime) {
  Play("flow-poster", "w");
  // One letter serves both parts: each asks its own first question, and both take the w, reported
  // as result 0.
  EXPECT_THAT(Heard("cls_play_game", {"gameType", "gameNo", "subType", "result"}),
              ElementsAre("middleTest 1 2 0", "middleTry 1 4 0"));
  EXPECT_THAT(Heard("cls_automatic_jump", {"currentModule", "targetModule"}), testing::Contains("练一练 试一试"));
  EXPECT_THAT(Heard("cls_middle_test_leave", {"unit", "isFirst"}), ElementsAre("4 0"));
  EXPECT_THAT(server.Events("cls_large_flow2_game_finish"), IsEmpty());
  // One post for the whole lesson, although it went through two parts.
  EXPECT_THAT(server.Requests("/courseV2/setUsageDuration"), SizeIs(1));
}

TEST_F(PlayedLessons, AFlowReportsEachPartAndItsChallenge) {
  Play("flow-challenge", "rw");
  // Parts 2 and 3 each have a single question and start again at the first letter, the r, so both
  // are right. The challenge below has two questions and uses both letters: the first is right and
  // the second wrong.
  EXPECT_THAT(Heard("cls_large_flow2_game_finish", {"flow", "gamenumber", "iscorrect"}), ElementsAre("2 1 1", "3 1 1"));
  EXPECT_THAT(Heard("cls_large_upgrade_flow2_firstpositiverate", {"quesnum", "iscorrect"}), ElementsAre("1 回答正确"));
  EXPECT_THAT(Heard("cls_large_flow_finish", {"flow", "completionrate"}), ElementsAre("1 100", "2 100", "3 100"));

  EXPECT_THAT(server.Events("bigchallengefive"), SizeIs(1));
  EXPECT_THAT(Heard("bigchallengegame_quescorrect", {"quesnum", "is_correct"}), ElementsAre("1 1", "2 0"));
  EXPECT_THAT(Heard("cls_large_upgrade_challenge_completion", {"completionrate"}), ElementsAre("100"));
  // The run's right answers, three of them, are rated against the challenge's two questions: no percentage.
  EXPECT_THAT(Heard("cls_large_upgrade_challenge_accuracy", {"accuracys"}), IsEmpty());
  // Three right answers over two questions would be 150 percent, so the accuracy is logged as out
  // of range and not sent.
  EXPECT_TRUE(Logged("正确率不符合规范,不上报"));
  EXPECT_THAT(Heard("bigchallengegame_quesprogress", {"quesnum"}), ElementsAre("2"));
  EXPECT_THAT(server.Events("cls_play_game"), IsEmpty());

  // The same part may appear twice, once with an empty operaDesc and once as finished. The order
  // is left open, as the posts travel side by side.
  EXPECT_THAT(BehaviourRecords(),
              UnorderedElementsAre("2 逻辑/阅读/特色 ", "2 逻辑/阅读/特色 完成", "3 逻辑/阅读/特色 完成",
                                   "1 进入大挑战 完成", "1 关卡1 ", "1 关卡2 ", "1 关卡2 完成"));
}

}  // namespace
}  // namespace tumbo
