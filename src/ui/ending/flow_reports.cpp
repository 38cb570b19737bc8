/*
 * Tells the course API and the usage services how a part of a course flow ended, taking most
 * values from the shared Main instance. For the submissions gameType picks the path: "1" goes out
 * as a practice, "2" as a task and "3" as a challenge, and a value that does not fit returns
 * without sending. Practice and task each build a JSON record and hand it to PostRecord, while a
 * challenge is left to challengeSubmit. The Report functions and the click functions pass on usage
 * events only.
 */
#include "ui/ending/flow_reports.h"

#include "core/level_progress.h"
#include "core/requests.h"
#include "engine/base/strings.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/challenge_submit.h"

namespace tumbo {
namespace {

// Later courses have the race, which submits its own result.
constexpr int kLastCourseWithoutRace = 4;

int QuestionNumber() { return LevelProgress::Instance().CurrQuesIndex; }

// Leaves out what is no integer, and says whether nothing was.
bool AddIntegers(Json& record, const Pairs& texts) {
  bool all = true;
  for (const auto& [key, text] : texts) {
    const auto number = ParseInt(text);
    if (number) record.Set(key, *number);
    // The loop goes on after a failure, so the remaining integers still reach the record.
    all &= number.has_value();
  }
  return all;
}

void PostRecord(const char* path, const Json& record) {
  const std::string url = Defines::BaseUrl() + path;
  Log("环节上报url=={}", url);
  const auto finish = [](const HttpReply& reply) {
    if (reply.ok()) return Log("环节上报:    {}", reply.body);
    NetErrorToken(reply);
    LogError("上报失败,code={},text={}", reply.status, reply.error);
  };
  // The record is turned into text here, so the caller's Json need not live until the reply comes.
  HttpCall call{.method = "POST", .url = url, .headers = {{"Content-Type", "application/json"}}, .body = record.Dump()};
  Send(WithHeaders(Headers::Authorised, std::move(call)), {Main::Instance(), finish});
}

// Needs basicId and courseId to be present. The result of AddIntegers is not looked at, so a text
// that is no integer only drops its own field and the record is still sent.
void SubmitPractice(const Main& main, int stars) {
  if (main.basicId.empty() || main.courseId.empty()) return;
  Json record;
  AddIntegers(record, {{"version", main.courseVersion},
                       {"courseId", main.courseId},
                       {"practiceId", main.practiceId},
                       {"basicId", main.basicId}});
  Log("version={},courseId={},practiceId={},basicId={},obtainStar={}", main.courseVersion, main.courseId,
      main.practiceId, main.basicId, stars);
  PostRecord(main.IsV3Course() ? Defines::SavePracticeRecordV3 : Defines::SavePracticeRecord,
             record.Set("obtainStar", stars));
}

// Stricter than a practice: if one of the four required texts is no integer, nothing is sent. The
// other three are optional. With an empty themeId and bookID "12", the record carries bookId 12
// and no themeId.
void SubmitTask(const Main& main, int stars) {
  Json record;
  const Pairs required = {
      {"version", main.courseVersion}, {"taskId", main.taskId}, {"basicId", main.basicId}, {"courseId", main.courseId}};
  if (!AddIntegers(record, required)) return;
  AddIntegers(record, {{"themeId", main.themeId}, {"bookId", main.bookID}, {"monthInfo", main.courseMonth}});
  Log("flow第三环节只上报 version={},taskId={},courseId={},themeId={},bookId={},monthInfo={},basicId={},obtainStar={}",
      main.courseVersion, main.taskId, main.courseId, main.themeId, main.bookID, main.courseMonth, main.basicId, stars);
  PostRecord(main.IsV3Course() ? Defines::SaveTaskRecordV3 : Defines::SaveTaskRecord, record.Set("obtainStar", stars));
}

}  // namespace

// Sends only when isSpecialTheme is "4", and then at most one record, since gameType cannot be
// both "1" and "2".
void SubmitRecord(int starsNum) {
  const Main& main = Main::Instance();
  if (main.isSpecialTheme != "4") return;
  if (main.gameType == "1") SubmitPractice(main, starsNum);
  if (main.gameType == "2") SubmitTask(main, starsNum);
}

void SubmitChallenge() {
  Main& main = Main::Instance();
  const auto version = ParseInt(main.courseVersion);
  // Version "4" is still submitted here; "5", or a text that is no number, is not.
  if (main.gameType != "3" || !version || *version > kLastCourseWithoutRace) return;
  // This festival kind returns before isChallengeFinish is set, so the flag keeps its earlier
  // value.
  if (main.isFestival == "4") return challengeSubmit::Instance().CalculateResultsFestival();
  main.isChallengeFinish = true;
  challengeSubmit::Instance().CalculateResults(challengeSubmit::kFinished);
}

// The question number goes into two of the fields: on question 3 they read "关卡3" and
// "大挑战关卡3CRM统计".
void ReportChallengeLevel(std::string_view description) {
  UpLoadCRM::CRMRequestNow({.CRMelement3 = Main::Instance().upLoadCRM.week,
                            .CRMelement4 = fmt::format("关卡{}", QuestionNumber()),
                            .CRMoperaName = "44",
                            .CRMblockName = "课程",
                            .CRMoperaElement = "大挑战",
                            .CRMoperaDesc = std::string(description),
                            .CRMBehavior = fmt::format("大挑战关卡{}CRM统计", QuestionNumber())});
}

// The completion and the accuracy go out as separate events, each as text, followed by the answer
// time and the win.
void ReportChallengeWon(int completion, int accuracy) {
  Log("完成率quescompletion-------{} {}", completion, QuestionNumber());
  UpLoadBILog::BigChallengeFive_largeupgradechallengecompletion_BI(std::to_string(completion));
  UpLoadBILog::BigChallengeFive_largeupgradechallengeaccuracy_BI(std::to_string(accuracy));
  UpLoadBILog::BigChallengeFive_answertime_BI(Main::Instance().questimes);
  UpLoadBILog::BigChallengeFive_successfullyuser_BI("用户胜利");
}

// The checks are independent, so one ending may send several reports. The gameType test guards
// only the last one and has to stay below the challenge reports.
void ReportPartFinished() {
  const Main& main = Main::Instance();
  if (IsTemplateChallengeCourse(main)) ReportChallengeLevel("完成");
  if (IsTemplateChallenge(main)) UpLoadBILog::BigChallengeFive_quesprogress_BI(std::to_string(QuestionNumber()));
  if (!IsOneOf(main.gameType, "1", "2")) return;
  UpLoadCRM::CRMRequestNow({.CRMelement3 = std::string(UpLoadBILog::CurrentFlow()),
                            .CRMelement4 = "逻辑/阅读/特色",
                            .CRMoperaName = "82",
                            .CRMblockName = "课程",
                            .CRMoperaDesc = "完成"});
}

void FlowClick() {
  const Main& main = Main::Instance();
  // The second test is turned round: it asks whether the empty text is among the three values, and
  // so stops when the id, the course or its name is missing.
  if (IsOneOf(main.isSpecialTheme, "0", "1") || IsOneOf("", main.basicId, main.courseId, main.courseName)) return;
  UpLoadBILog::FlowClick(UpLoadBILog::CurrentFlow());
}

// A caller may call this and Zari3Over for the same button, as at most one of them matches
// gameType and sends.
void Flow2Over(std::string_view button) {
  if (Main::Instance().gameType == "1") UpLoadBILog::Flow2Over(button);
}

void Zari3Over(std::string_view button) {
  if (Main::Instance().gameType == "2") UpLoadBILog::Zari3Over(button);
}

}  // namespace tumbo
