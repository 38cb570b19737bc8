/*
 * Takes the child out of a lesson and hands the results back to the app. ReturnApp reports the
 * departure, sets time running at normal speed and tries the theme list first; if that does not
 * take over, it builds the exit record, merges it with the pending results, closes the dialog and
 * sends the message through ReturnAppDelay.
 */
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "reporting/up_load_bi_log.h"
#include "ui/alert_panel.h"
#include "ui/challenge_submit.h"
#include "ui/ending/rating.h"
#include "ui/first_positive.h"
#include "ui/hand_back.h"

namespace tumbo {

void AlertPanel::ReturnApp(const std::string& needUpdate) {
  ReportLeaving();
  if (IsTheme(ThemeFamily::ChineseCharacterNew)) {
    Log("成长乐园改版,列表返回app重置数据");
    levelProgress.isloadapp = false;
    levelProgress.chinesefinshgameAnim = false;
  }
  DispatchUIEvent(UIEventCode::StopCalculateGameTime);
  SetTimeScale(1);
  // The reports above have been made by now on either way out, but a return to the theme list
  // takes no exit record.
  if (ReturnToThemeList()) return;
  Log("当前Time.timeScale ={}", Get<Clock>().timeScale);

  ResultList results = TakePendingWith(TakeExitRecord(needUpdate == "1"), MergeAlertExit);
  const bool isFlowPractice = main.isSpecialTheme == "4" && main.gameType == "1";
  // The test for an empty list guards back(), which needs an element.
  if (isFlowPractice && IsOneOf(main.gameTogether2309, "3", "6") && !results.empty())
    results.back().Set("info", "exit");
  const std::string message = WriteResults(results);
  Log("退出回到app1111============{}", message);
  CancelQuit();
  ReturnAppDelay(message);
}

void AlertPanel::ReturnAppDelay(const std::string& messageToApp) {
  Log("进入app===");
  if (main.isSpecialTheme == "4") ReportFlowFinish(true);
  HandBack(messageToApp, EndMask);
}

void AlertPanel::ReportLeaving() {
  UpLoadBILog::LeaveReport("0");
  if (main.isSpecialTheme == "4" && main.gameType == "1") LoadFirstPositive::ins().FlowCalculateResults();
  ReportAbandonedBookDownload();
  Log("盲盒返回数据====={}", main.isSpecialTheme);
  if (IsTemplateChallenge(main) && main.isSpecialTheme != "3") ReportAbandonedChallenge();
}

void AlertPanel::ReportAbandonedChallenge() {
  // CurrQuesIndex counts from 1 and the question on screen is not answered yet: leaving at
  // question 4 of 10 reports 3 answered, and PercentOf gets 3 and 10.
  const int answered = levelProgress.CurrQuesIndex - 1;
  const int percent = main.testDetails.empty() ? 0 : PercentOf(answered, static_cast<int>(main.testDetails.size()));
  challengeSubmit::Instance().CalculateResults(challengeSubmit::kLeftEarly);
  UpLoadBILog::BigChallengeFive_quesprogress_BI(std::to_string(answered));
  UpLoadBILog::BigChallengeFive_answertime_BI(main.questimes);
  UpLoadBILog::BigChallengeFive_largeupgradechallengecompletion_BI(std::to_string(percent));
}

Json AlertPanel::TakeExitRecord(bool isUpdate) {
  main.gameEndTime = Tools::GetTimeMilliSecondStamp();
  Log("游戏结束时间戳={}", main.gameEndTime);
  Log("退出回到app============");
  Json record;
  AddPlayTimes(record);
  AddPromotion(record);
  record.Set("info", AlertExitInfo({.specialTheme = main.isSpecialTheme,
                                    .courseMonth = main.courseMonth,
                                    .courseHome = main.courseHome,
                                    .isUpdate = isUpdate,
                                    .isChallengeFinish = main.isChallengeFinish}));
  // Cleared after AlertExitInfo has read it; clearing it earlier would lose the finished challenge
  // from this record.
  if (IsOneOf(main.isSpecialTheme, "3", "4")) main.isChallengeFinish = false;
  return record;
}

}  // namespace tumbo
