/*
 * Checks the word chosen for an exit and the way an exit record joins the results already pending.
 * Both tests walk a table of plain values and need no engine or scene. The merge table sends each
 * list through two functions, one for the alert panel and one for the pause window, and compares
 * the JSON text they give.
 */
#include "ui/result_list.h"

#include <gtest/gtest.h>

namespace tumbo {
namespace {

// In the theme 3 rows a finished challenge gives challengeHome, even for a month that is no
// number, but 202408 stays at finish.
TEST(ExitInfo, FollowsTheThemeAndTheChallenge) {
  const std::pair<ExitCase, const char*> cases[] = {
      {{.specialTheme = "0"}, "exit"},
      {{.specialTheme = "1"}, ""},
      {{.specialTheme = "1", .isUpdate = true}, "exit"},
      {{.specialTheme = "3", .courseMonth = "202409"}, "finish"},
      {{.specialTheme = "3", .courseMonth = "202408", .isChallengeFinish = true}, "finish"},
      {{.specialTheme = "3", .courseMonth = "202409", .isChallengeFinish = true}, "challengeHome"},
      {{.specialTheme = "3", .courseMonth = "abc", .isChallengeFinish = true}, "challengeHome"},
      {{.specialTheme = "4"}, "exit"},
      {{.specialTheme = "4", .courseHome = "1"}, "exit_ChallengeHome"},
      {{.specialTheme = "4", .courseHome = "1", .isChallengeFinish = true}, "challengeHome"},
  };
  for (const auto& [exit, info] : cases) EXPECT_EQ(AlertExitInfo(exit), info) << exit.specialTheme << exit.courseMonth;
}

TEST(ExitMerge, TheAlertPanelAndThePauseWindowEachHaveTheirRule) {
  const std::string exit = R"({"gameStartTime":"1","gameEndTime":"2","isPromotion":"1","info":"own"})";
  const std::string bare = R"({"gameStartTime":"1","gameEndTime":"2","info":"exit"})";
  const std::string played = R"({"gameId":"7","info":"next"})", other = R"({"info":"next"})";
  const std::string cut = R"({"gameId":"7","info":"exit"})", failed = R"({"gameId":"7","info":"error"})";
  struct Case {
    std::string pending;
    bool redoing;
    std::string alert, pause;
  };
  // When redoing, the last pending record is altered and none is added: next becomes exit, while
  // error stays. Otherwise the alert panel adds the exit record, cut down to `bare` if a pending
  // record has a gameId. The pause window leaves a single record alone and adds one only to the
  // lists of two.
  const Case cases[] = {
      {"", false, "", ""},
      {"", true, "", ""},
      {played, false, played + "," + bare, played},
      {other, false, other + "," + exit, other},
      {played + "," + other, false, played + "," + other + "," + bare, played + "," + other + R"(,{"info":"exit"})"},
      {other + "," + other, false, other + "," + other + "," + exit, other + "," + other + "," + exit},
      {played, true, cut, cut},
      {failed, true, failed, failed},
      {played + R"(,{"gameId":"7"})", true, played + "," + cut, played + "," + cut},
  };
  for (const Case& each : cases) {
    const ResultList pending = *ParseResults("[" + each.pending + "]");
    EXPECT_EQ(WriteResults(MergeAlertExit(pending, *Json::Parse(exit), each.redoing, "0")), "[" + each.alert + "]");
    EXPECT_EQ(WriteResults(MergePauseExit(pending, *Json::Parse(exit), each.redoing, "0")), "[" + each.pause + "]");
  }
}

}  // namespace
}  // namespace tumbo
