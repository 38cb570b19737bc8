/*
 * Reports the outcome of a big challenge to the server and counts a draw once the report is
 * accepted. CalculateResults reads the play state from Main, builds a JSON record and posts it;
 * its callback sets isCalculate again and adds the draw. CalculateResultsFestival posts a
 * different body and shares only the reply check. A token refused in either case leads to
 * NetErrorQuit.
 */
#include "ui/challenge_submit.h"

#include "core/requests.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "reporting/up_load_active.h"
#include "ui/alert_panel.h"
#include "ui/first_positive.h"
#include "util/kiv_http.h"
#include "util/kiv_numbers.h"

namespace tumbo {
namespace {

constexpr int kUnauthorized = 401;

bool IsOlderCourseFour(const Main& main) { return main.courseVersion == "4" && main.newedition == "0"; }

// Only the race has a content of its own, which says how many stars a card costs.
bool HasChallengeContent(const Main& main) { return ToJson(*main.quesContents) != ToJson(QuesContent()); }

Json ProgressOf(const Main& main, int rightAnswers, std::string_view status) {
  Json record = Json::Object{{"bestNum", rightAnswers}, {"synthStatus", status}};
  if (main.courseVersion == "3" && !main.monthage.empty()) {
    record.Set("monthAge", KivTool::GetNumberFromString(main.monthage));
  }
  return record;
}

// Says whether the server took it. Only a token it turned down is worth the child's attention.
bool Acknowledge(const HttpReply& reply) {
  if (reply.ok()) {
    Log("{}", reply.body);
  } else if (reply.status == kUnauthorized) {
    challengeSubmit::Instance().NetErrorQuit("网络数据异常090");
  }
  return reply.ok();
}

void AddDraw(const Main& main) {
  // The key begins with webID, so each webID keeps its own count in the preferences.
  const std::string key = main.webID + "DrawNumber";
  Prefs().SetInt(key, Prefs().GetInt(key) + 1);
}

}  // namespace

bool IsTemplateChallenge(const Main& main) {
  return main.gameType == "3" && (main.period == "1" || IsOlderCourseFour(main));
}

bool IsTemplateChallengeCourse(const Main& main) {
  return main.gameType == "3" && (main.courseVersion == "3" || IsOlderCourseFour(main));
}

bool EarnedDraw(const Main& main) {
  // The card limit is strict: with a maximum of 3, a count of 2 passes and 3 does not.
  return main.bigchallengereqCardNum < main.bigchallengemaxCardNum && main.starNums >= main.quesContents->guessStart &&
         HasChallengeContent(main);
}

void challengeSubmit::CalculateResults(std::string_view ChallengesynthStatus) {
  Main& main = Main::Instance();
  LoadFirstPositive::ins().BigchallengeCalculateResults();
  const auto version = ParseInt(main.courseVersion), basicId = ParseInt(main.basicId), synthId = ParseInt(main.synthId);
  // A value that fails to parse leaves the flag true and nothing is posted, so nobody waits for a
  // reply that cannot come. Past the return, the optionals dereferenced below are known to hold
  // numbers.
  isCalculate = !version || !basicId || !synthId || !ParseInt(main.courseMonth);
  if (isCalculate) return;

  // Zeroed in Main before the record is built, so obtainStar, hasChance and the EarnedDraw check
  // on the reply all work from it.
  if (ChallengesynthStatus == kLeftEarly) main.starNums = 0;
  Json record = main.IsV3Course() ? ProgressOf(main, questrueindex, ChallengesynthStatus) : Json();
  record.Set("version", *version).Set("basicId", *basicId).Set("monthInfo", main.courseMonth).Set("synthId", *synthId);
  record.Set("obtainStar", main.starNums).Set("hasChance", main.starNums >= 1 && EarnedDraw(main) ? 1 : 0);

  const auto finish = [this, &main](const HttpReply& reply) {
    // Set before the reply is judged, so a failed submission ends the wait too.
    isCalculate = true;
    if (Acknowledge(reply) && EarnedDraw(main)) AddDraw(main);
  };
  const char* path = main.IsV3Course() ? Defines::BigchallengeReportdataV3 : Defines::BigchallengeReportdata;
  KivTool::Post(Defines::BaseUrl() + path, record.Dump(), {*this, finish});
}

void challengeSubmit::CalculateResultsFestival() {
  const Main& main = Main::Instance();
  if (main.isFestival != "4") return;
  // Acknowledge is the whole callback here: isCalculate stays untouched and no draw is counted.
  KivTool::Post(Defines::BaseUrl() + Defines::LargeAgeUpgrade, UpLoadActive::UpgradeBody(), {*this, Acknowledge});
}

void challengeSubmit::NetErrorQuit(const std::string& text) {
  if (!Main::Instance().isNetErrorToken) return;
  if (const Handle<AlertPanel> panel = AlertPanel::Instance()) panel->ExecuteUIEvent(UIEventCode::NetErrorQuit, text);
}

}  // namespace tumbo
