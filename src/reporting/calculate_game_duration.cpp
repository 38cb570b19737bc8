/*
 * Times a play module and reports its length in two separate ways. Start sends the record left by
 * the module before and then notes the start second, OnFocus adds up the time spent away, and Stop
 * subtracts it, may post the seconds, and stores the minutes in Prefs for the next Start to send.
 * The flag main.isTiming decides whether focus changes count, and main.isDurationReporting lets
 * Stop post seconds only once.
 */
#include "reporting/calculate_game_duration.h"

#include "core/requests.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/net/http.h"
#include "reporting/up_load_bi_log.h"

namespace tumbo {
namespace {

constexpr char kStoredRecord[] = "CalculateGameDuration";
constexpr std::string_view kUnnamedModule = "999";
constexpr int64_t kMinute = 60;
// Anything longer is taken for a device that was left lying.
constexpr int64_t kMostMinutes = 60;
constexpr float kFlowTimeout = 5;

std::string_view ModuleLabel(std::string_view code) {
  constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
      {"1", "课程"},
      {"5", "主题游戏_绘本"},
      {"6", "主题游戏_汉字"},
      {"7", "主题游戏_字母游戏"},
      {"8", "主题游戏_逻辑"},
      {"9", "主题游戏_思维辑"},
      {"10", "主题游戏_Tumbo电话"},
      {"11", "拆解_字母游戏"},
      {"12", "拆解_汉字游戏"},
      {"13", "主题游戏_逻辑思维游戏"},
      {"14", "主题游戏_汉字大测试"},
      {"15", "主题游戏_成长乐园改版"},
  };
  for (const auto& [known, label] : kLabels) {
    if (known == code) return label;
  }
  return "???";
}

void ReportStoredRecord() {
  if (!Prefs().Has(kStoredRecord)) return LogError("没有上个模块的时长缓存,不上报");
  // A record such as "5+12" splits into module "5" and 12 minutes. A module code must not contain
  // '+', or the wrong parts would be sent.
  const std::vector<std::string> parts = Split(Prefs().GetString(kStoredRecord), '+');
  if (parts.size() >= 2) UpLoadBILog::CalculateGameDuration(parts[0], parts[1]);
  // Deleted even when it was malformed, so that no record is looked at twice.
  Prefs().Delete(kStoredRecord);
}

bool ReportsSeconds(const Main& main) {
  return IsOneOf(main.isSpecialTheme, "0", "3") || !main.gameType.empty() || main.InSpecialThemeType == "7";
}

// Both the plan and a six-digit month are needed: "202409" passes, "2024-9" is logged and refused,
// and an empty month is refused without a line of its own.
bool NamesACourseMonth(const Main& main) {
  const std::string& month = main.courseMonth;
  if (main.basicId.empty()) Log("basicId为空");
  if (main.basicId.empty() || month.empty()) return false;
  if (IsSixDigits(month)) return true;
  Log("courseMonth值为{},非六位纯数字,不上报", month);
  return false;
}

std::string SecondsBody(const Main& main, const std::optional<std::string>& version, int64_t seconds) {
  Json body;
  // Without a version the key is missing from the body, not sent empty.
  if (version) body.Set("version", *version);
  body.Set("basicId", main.basicId);
  if (main.courseVersion == "3") body.Set("monthAge", main.monthage);
  body.Set("monthInfo", main.courseMonth);
  body.Set("duration", std::to_string(seconds));
  return body.Dump();
}

}  // namespace

void CalculateGameDuration::OnCreate() {
  BindUIEvent({UIEventCode::StartCalculateGameTime, UIEventCode::StopCalculateGameTime});
}

void CalculateGameDuration::OnDestroy() {
  // A module cut short by the screen's end still gets its minutes stored, and the next Start sends
  // them.
  if (main.isTiming) Stop();
  ScreenBase::OnDestroy();
}

void CalculateGameDuration::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == UIEventCode::StartCalculateGameTime) Start(data.text());
  if (eventCode == UIEventCode::StopCalculateGameTime) Stop();
}

void CalculateGameDuration::Start(std::string moduleCode) {
  module = std::move(moduleCode);
  main.isTiming = true;
  Log("开始游戏计时:{}", ModuleLabel(module));
  // Must run before this module's Stop, which writes to the same single slot. The clock is read
  // after it, so the time it takes is not counted as play.
  ReportStoredRecord();
  startTimeSpan = Tools::GetTimeSecondStamp();
}

void CalculateGameDuration::OnFocus(bool focused) {
  if (!main.isTiming) return;
  const int64_t now = Tools::GetTimeSecondStamp();
  if (!focused) unfocusTimeSpan = now;
  // A return with no loss seen since the clock started (the app was away when it began) counts nothing: from the
  // zero moment it would count every second since 1970 as spent away, and the play time would come out negative.
  if (!focused || !unfocusTimeSpan) return;

  // Taking the moment out means a second return in a row counts nothing. Lost at 1000 and back at
  // 1150 gives 150 seconds and 2 minutes; two spells of 50 seconds give 100 seconds but 0 minutes.
  const int64_t away = now - *std::exchange(unfocusTimeSpan, std::nullopt);
  if (away <= 0) return Log("后台时间为负,不计算");
  backgroundMinutes += away / kMinute;
  backgroundSeconds += away;
}

// Also when nothing is timed: it then measures from 1970, which stores and sends nothing, but spends the run's one
// seconds report.
void CalculateGameDuration::Stop() {
  main.isTiming = false;
  const int64_t seconds = Tools::GetTimeSecondStamp() - startTimeSpan;
  if (seconds <= 0) return Log("时间错误,不上报游戏时长");
  if (ReportsSeconds(main)) {
    // The flag is set before the post is tried, so a duration that PostSeconds turns down uses up
    // the one report as well.
    if (!std::exchange(main.isDurationReporting, true)) SetUsageDuration2(seconds);
    if (module == kUnnamedModule) return;
  }
  // With 754 seconds on the clock and 2 minutes away, 754 / 60 gives 12 and 10 are stored.
  StoreMinutes(seconds / kMinute - backgroundMinutes);
  // The seconds spent in the background stay for the rest of the run.
  startTimeSpan = 0;
  unfocusTimeSpan.reset();
  backgroundMinutes = 0;
}

void CalculateGameDuration::StoreMinutes(int64_t minutes) const {
  // Both 1 and 60 are still stored.
  if (minutes < 1 || minutes > kMostMinutes) return LogError("{}时长为{}分钟,不记录", ModuleLabel(module), minutes);
  Prefs().SetString(kStoredRecord, fmt::format("{}+{}", module, minutes));
}

// Themes "0", "3" and "4" send the course's version, "1" and "2" the edition's number, and any
// other theme no version.
void CalculateGameDuration::SetUsageDuration2(int64_t time) {
  std::optional<std::string> version;
  if (IsOneOf(main.isSpecialTheme, "0", "3", "4")) version = main.courseVersion;
  if (IsOneOf(main.isSpecialTheme, "1", "2")) version = main.versionName;
  PostSeconds(time, version, 0, "游戏计时");
}

void CalculateGameDuration::SetUsageDuration(int64_t time) {
  PostSeconds(time, main.courseVersion, kFlowTimeout, "环节游戏计时");
}

void CalculateGameDuration::PostSeconds(int64_t time, const std::optional<std::string>& version, float timeout,
                                        std::string_view logPrefix) {
  const int64_t seconds = time - backgroundSeconds;
  // The month is checked first, so its log lines appear even if the duration is out of range.
  // After the background is taken off, 1 to 3600 seconds pass: 3700 with 150 away is sent as 3550.
  if (!NamesACourseMonth(main) || seconds < 1 || seconds > kMostMinutes * kMinute) return;

  HttpCall call{.method = "POST",
                .url = Defines::BaseUrl() + Defines::SetUsageDuration,
                .headers = {{"Content-Type", "application/json"}},
                .body = SecondsBody(main, version, seconds),
                .timeout = timeout};
  // Logged before the call is moved into Send below.
  Log("{},上报参数==>{}{}", logPrefix, call.url, call.body);
  // The prefix is captured as a view and read when the answer arrives, so callers must pass text
  // that lives that long, as the literals above do.
  const auto logAnswer = [logPrefix](const HttpReply& reply) {
    if (!reply.ok()) return Log("{}上报失败:{}", logPrefix, reply.error);
    Log("{}上报提交 :{}", logPrefix, reply.body);
  };
  Send(WithHeaders(Headers::Authorised, std::move(call)), {*this, logAnswer});
}

}  // namespace tumbo
