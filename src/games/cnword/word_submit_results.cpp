/*
 * Sends the word games' results to the server and keeps the daily gate in the stored preferences.
 * For the first park, a method builds a form from Main and starts a routine that awaits PostForm,
 * which tells the child of a failure by a toast. The gate's entries are reset by integraltime and
 * marked finished by integralSubmitResult, both under keys that Prefix builds. For the revamped
 * park, the routines wait until Main says that the token is refreshed, then post through KivTool.
 * The free functions at the end pick the park's own values for the reports of a finished or
 * unlocked level.
 */
#include "games/cnword/word_submit_results.h"

#include "core/cn_data.h"
#include "core/defines.h"
#include "core/requests.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/net/http.h"
#include "games/cnword/word_rules.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "util/kiv_http.h"
#include "util/kiv_numbers.h"

namespace tumbo {
namespace {

constexpr float kFormTimeout = 5;
constexpr int kLevels = 3;

// Serves the log texts only; what is sent is the form itself.
Json FormAsJson(const Pairs& form) {
  Json::Object members;
  for (const auto& [key, value] : form) members.emplace_back(key, value);
  return members;
}

// Gives whether the form arrived; a failure shows its status in a toast.
Task<bool> PostForm(std::string path, Pairs form, std::string_view replyLog = "消息返回 :") {
  // The path and form are held by value across the wait for the reply. `replyLog` is only a view
  // that is read after that wait, so it must point at text that lasts, such as a literal.
  HttpCall call = FormPost(Defines::BaseUrl() + path, form);
  call.timeout = kFormTimeout;
  // These forms carry the token and the referer, and no other header of their own.
  const HttpReply reply = co_await Send(WithHeaders(Headers::Authorised, std::move(call)));
  if (!reply.ok()) {
    DispatchUIEvent(UIEventCode::ShowErrorText, fmt::format("数据发送失败[{}]", reply.status));
    co_return false;
  }
  Log("{}{}", replyLog, reply.body);
  co_return true;
}

}  // namespace

WordSubmitResults& WordSubmitResults::Instance() { return RunLong<WordSubmitResults>("WordSubmitResults"); }

// The parts are joined without a separator, and an empty theme list simply adds nothing. The
// result is built afresh at each call, so another edition or another first theme leads to a
// different set of stored entries.
std::string WordSubmitResults::Prefix() const {
  const auto& themes = CNData::Instance().CNWthemeId;
  return main.webID + main.versionName + (themes.empty() ? "" : themes.front());
}

void WordSubmitResults::CalculateResults() {
  Pairs form{{"version", main.versionName}, {"themeId", main.themeId}, {"stars", std::to_string(main.starNums)}};
  Log("===================游戏上报=====================");
  // Logged first, because the next step moves the form into the routine.
  Log("游戏结束,表单提交信息:\n{}", FormAsJson(form).Dump());
  StartRoutine(SubmitResult(std::move(form)));
}

Routine WordSubmitResults::SubmitResult(Pairs form) { co_await PostForm(Defines::WordSceneStar, std::move(form)); }

// The reset runs when no date is stored or when the stored one differs from today's. The dates are
// compared as text for equality alone, so a clock that was set back counts as a new day too.
void WordSubmitResults::integraltime() {
  const std::string today = Tools::GetSystemDate();
  Log("系统时间20220629========{}", today);
  const std::string dateKey = Prefix() + "systemdate";
  if (!Prefs().Has(dateKey)) {
    Log("第一次存储===");
  } else if (Prefs().GetString(dateKey) == today) {
    return;
  } else {
    Log("不是当天=====");
  }
  // The stars in memory and the stored entries, "levelstar0" to "levelstar2" after the prefix, are
  // cleared together so that they agree.
  leveltopicstar.assign(kLevels, 0);
  for (int level = 0; level < kLevels; ++level) Prefs().SetInt(Prefix() + "levelstar" + std::to_string(level), 0);
  Prefs().SetString(Prefix() + "getintegral", "nofinish");
  // Stored after the resets: once this date is in place, further calls on the same day return
  // early and leave the entries alone.
  Prefs().SetString(dateKey, today);
}

void WordSubmitResults::integralResults() {
  Pairs form{{"version", main.versionName}, {"integral", "1"}};
  Log("===================积分上报=====================");
  Log("游戏结束,表单提交信息:\n{}", FormAsJson(form).Dump());
  StartRoutine(integralSubmitResult(std::move(form)));
}

// The entry turns to "finish" only when the form has arrived. After a failure it keeps its value,
// which is "nofinish" since the day's reset.
Routine WordSubmitResults::integralSubmitResult(Pairs form) {
  if (co_await PostForm(Defines::WordSceneintegral, std::move(form), "积分消息返回 :")) {
    Prefs().SetString(Prefix() + "getintegral", "finish");
  }
}

WordSubmitResultsv2& WordSubmitResultsv2::Instance() { return RunLong<WordSubmitResultsv2>("WordSubmitResultsv2"); }

std::string WordSubmitResultsv2::StageQuery(const Main& main, const LevelProgress& progress, int stage) {
  // Each value is encoded, so that no edition or month can add a parameter of its own.
  return fmt::format("?version={}&themeId={}&stageMonth={}&stage={}", PercentEncode(main.versionName),
                     PercentEncode(main.themeId), PercentEncode(progress.ChineseCharacter_CurrMonth), stage);
}

// `lockLevel` is fixed by the caller, while the edition, theme and month are read only after the
// wait for the token.
Routine WordSubmitResultsv2::UploadLevel(int lockLevel) {
  co_await Until([this] { return main.tokenRefreshed; });
  const std::string query = StageQuery(main, levelProgress, lockLevel);
  const std::string url = Defines::BaseUrl() + Defines::CNWChineseCharacterStageV2 + query;
  Log("kiv汉字成长乐园改版解锁关卡url = {}", url);
  co_await Send(url, query, "上报解锁关卡\n");
}

Routine WordSubmitResultsv2::UploadLearnedChinesecharacters() {
  Log("上报====");
  // The level's end replaces the list soon after, so the report takes it now.
  std::vector<model::wordRecordList> records = levelProgress.wordRecordlist;
  // Theme, range, edition and month are copied ahead of the wait as well, so that they belong to
  // the same level as the records.
  const std::string themeId = levelProgress.ChineseCharacter_themeId;
  const int start = levelProgress.reqStartIndex, end = levelProgress.reqEndIndex;
  const auto version = ParseInt(main.versionName);
  const auto month = ParseInt(levelProgress.ChineseCharacter_CurrMonth);
  co_await Until([this] { return main.tokenRefreshed; });
  // The body carries both as numbers, so an edition or month whose text does not parse ends the
  // routine with nothing sent.
  if (!version || !month) co_return;
  Json::Array list;
  for (const auto& record : records) list.push_back(ToJson(record));
  const Json body = Json::Object{{"version", *version},    {"themeId", themeId}, {"monthInfo", *month},
                                 {"reqStartIndex", start}, {"reqEndIndex", end}, {"wordRecordList", std::move(list)}};
  const std::string url = Defines::BaseUrl() + Defines::CNWChineseCharacterRecord;
  Log("kiv汉字成长乐园游戏上报参数 = {}\n{}", url, body.Dump());
  co_await Send(url, body.Dump(), "上报学会的汉字\n");
}

// The caller gets no result: a failure is handed to NetErrorToken and logged, and is not tried
// again here. A good reply with an empty body leaves no log line.
Routine WordSubmitResultsv2::Send(std::string url, std::string body, std::string successLog) {
  const HttpReply reply = co_await KivTool::Post(std::move(url), std::move(body));
  if (!reply.ok()) {
    NetErrorToken(reply);
    LogError("服务端请求异常======================{}", reply.error);
  } else if (!reply.body.empty()) {
    Log("{}{}", successLog, reply.body);
  }
}

void UnlockNextRevampedLevel() {
  const Main& main = Main::Instance();
  const LevelProgress& levelProgress = LevelProgress::Instance();
  const auto month = main.monthCartoonList.find(levelProgress.ChineseCharacter_CurrMonth);
  // A month that is not in the list is treated like one whose `directUnlock` is not "1": nothing
  // is reported.
  if (month == main.monthCartoonList.end() || month->second.directUnlock != "1") return;
  auto& service = WordSubmitResultsv2::Instance();
  // Started on the service and not on the calling screen, so the wait for the token can outlast
  // that screen.
  service.StartRoutine(service.UploadLevel(levelProgress.lockLevel));
}

// The theme and the list it is looked up in must come from the same park. The second theme of its
// list gives "2" and the element "关卡2"; a theme outside the first three gives an empty label, and
// both reports still go out without a number.
void ReportWordLevelFinish(bool revamped) {
  Main& main = Main::Instance();
  LevelProgress& levelProgress = LevelProgress::Instance();
  const std::string label =
      revamped ? cnword::LevelLabel(levelProgress.ChineseCharacter_themeId, levelProgress.ChineseCharacter_themeIdlist)
               : cnword::LevelLabel(main.themeId, CNData::Instance().CNWthemeId);
  if (revamped) {
    UpLoadBILog::ChineseCharacterLevelFinish(label, levelProgress.ChineseCharacter_CurrMonth);
  } else {
    UpLoadBILog::CnwordListLevelFinish(label);
  }
  // Both dates are the time of this call and the duration is "0", so the record marks the moment
  // of finishing and not the time spent playing.
  UpLoadCRM::CRMRequest({.CRMelement4 = "关卡",
                         .CRMoperaName = "3",
                         .CRMblockName = "玩具课",
                         .CRMoperaElement = "关卡" + label,
                         .CRMoperaDesc = "完成",
                         .CRMstartDate = std::to_string(KivTool::TimeStampMilliSecond()),
                         .CRMendDate = std::to_string(KivTool::TimeStampMilliSecond()),
                         .CRMoperaTime = "0",
                         .CRMoperaPercentage = "0",
                         .CRMBehavior = "完成汉字乐园关卡" + label + "CRM统计"});
}

}  // namespace tumbo
