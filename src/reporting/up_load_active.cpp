/*
 * Reports a finished game to the server while a promotion activity runs, and hands the result back
 * to the host app. JudgeActiveRequest decides whether a request is due, ActiveRequest posts it,
 * and TakeAnswer stores the returned state in Main::isPromotion and raises the matching behaviour
 * events. Main::ActiveList remembers which kinds have been handled; it blocks a second report and
 * is what HandBackPromotion waits for. JudgeReturnApp passes the state to the host through ToApp.
 */
#include "reporting/up_load_active.h"

#include "core/host.h"
#include "core/requests.h"
#include "core/screen.h"
#include "core/texture_cache.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "reporting/up_load_bi_log.h"
#include "util/kiv_http.h"

namespace tumbo {
namespace {

constexpr std::string_view kPointsActivity = "3", kUpgradeActivity = "4";
constexpr std::string_view kTaskDone = "1", kAllTasksDone = "2";

bool ActivityRuns() { return IsOneOf(Main::Instance().isFestival, kPointsActivity, kUpgradeActivity); }

// The kind is part of the key, so kinds 6 and 7 are handled apart, and so are two webIDs or
// editions.
std::string ReportKey(int integerType) {
  const Main& main = Main::Instance();
  return fmt::format("{}_{}_{}", main.webID, main.versionName, integerType);
}

bool IsHandled(const std::string& reportKey) { return std::ranges::count(Main::Instance().ActiveList, reportKey) > 0; }

std::string PointsBody(const Main& main, int integerType) {
  Json body = Json::Object{{"id", main.festivalTypeID},
                           {"resId", main.festivalTaskID},
                           {"integerType", integerType},
                           {"activityType", main.festivalType}};
  // A courseVersion that isn't a number is left out of the body rather than sent as text.
  if (const auto version = ParseInt(main.courseVersion)) body.Set("version", *version);
  return body.Dump();
}

std::optional<std::string> DataOf(const std::string& answer) {
  const Result<Json> reply = Json::Parse(answer);
  // A failed parse becomes an empty Json, which is neither text nor number, so it ends in the same
  // early return.
  const Json data = reply ? (*reply)["data"] : Json();
  if (!data.isText() && !data.isNumber()) return std::nullopt;
  return data.text();
}

void TakeAnswer(const std::string& answer, const std::string& reportKey, int taskType) {
  const auto state = DataOf(answer);
  if (!state) return LogError("促活上报的返回无法解析: {}", answer);
  Main& main = Main::Instance();
  main.isPromotion = *state;
  main.ActiveList.push_back(reportKey);
  // State "2" passes both ifs: the task that completes the set raises its own event first, then
  // the one for all tasks.
  if (IsOneOf(*state, kTaskDone, kAllTasksDone)) UpLoadBILog::Activating_task_finish_BI(std::to_string(taskType));
  if (*state == kAllTasksDone) UpLoadBILog::Activating_alltask_finish_BI();
}

}  // namespace

UpLoadActive& UpLoadActive::ins() { return RunLong<UpLoadActive>("UpLoadActive"); }

std::string UpLoadActive::UpgradeBody() {
  const Main& main = Main::Instance();
  return Json(Pairs{{"largeAgeId", main.festivalTypeID}, {"resId", main.festivalTaskID}}).Dump();
}

void UpLoadActive::JudgeActiveRequest(const PromotionTask& task) {
  // Set even when nothing is sent, because HandBackPromotion asks about the kind of the last game.
  gameType = task.integerType;
  gameBI = task.BI;
  if (!ActivityRuns() || IsHandled(ReportKey(gameType))) return;
  Main& main = Main::Instance();
  if (main.isPromotionFinish == "0") ActiveRequest(task);
  // With "1" no request is made, yet the kind is listed so that HandBackPromotion can give the
  // stored state.
  if (main.isPromotionFinish == "1") main.ActiveList.push_back(ReportKey(gameType));
}

void UpLoadActive::ActiveRequest(const PromotionTask& task) {
  Main& main = Main::Instance();
  const bool isUpgrade = main.isFestival == kUpgradeActivity;
  const std::string body = isUpgrade ? UpgradeBody() : PointsBody(main, task.integerType);
  Log("{} {}", task.ActiveBehavior, body);

  // Another game may end before the answer comes, so the answer keeps to the values of its own request.
  const auto onAnswer = [&main, isUpgrade, body, key = ReportKey(task.integerType),
                         BI = task.BI](const HttpReply& reply) {
    if (reply.ok()) return TakeAnswer(reply.body, key, BI);
    NetErrorToken(reply);
    if (isUpgrade) {
      LogError("升级预告上报服务器失败====={}", reply.body);
    } else {
      LogError("促活活动积分上报服务器失败====={}", body);
    }
    // A failed request counts as handled too: it isn't repeated, and the hand-back goes on with
    // the isPromotion already stored.
    main.ActiveList.push_back(key);
  };
  KivTool::Post(Defines::BaseUrl() + (isUpgrade ? Defines::LargeAgeUpgrade : Defines::ActivityIntegral), body,
                {*this, onAnswer});
}

std::optional<std::string> UpLoadActive::HandBackPromotion() const {
  if (!ActivityRuns() || !IsHandled(ReportKey(gameType))) return std::nullopt;
  return Main::Instance().isPromotion;
}

void UpLoadActive::JudgeReturnApp(int) {
  const Json record = Pairs{{"info", "finish"}, {"isPromotion", Main::Instance().isPromotion}};
  MessageToApp = Json(Json::Array{record}).Dump();
  Log("{}", MessageToApp);
  // Has to go out before ToApp, which ends the module.
  DispatchUIEvent(UIEventCode::StopCalculateGameTime);
  ToApp(MessageToApp);
}

void UpLoadActive::ToApp(const std::string& messageToApp) {
  Textures().ClearMemory();
  try {
    // A std::exception from the host is only logged, so the caller carries on either way.
    host::finishVortaGame(messageToApp);
    Log("上报给APP完成");
  } catch (const std::exception& error) {
    Log("{}", error.what());
  }
}

}  // namespace tumbo
