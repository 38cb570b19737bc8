/*
 * Puts headers on the module's HTTP calls, renews the access token and uploads a child's work.
 * Main holds the shared state: RenewToken writes TestToken there, and HeadersOf reads it whenever
 * a call is dressed, so a call that got its headers before a renewal still carries the old token.
 * An upload runs from UploadFile, which filters, through UploadForm, which picks address and
 * fields by the kind of lesson, to Upload, which sends and reports.
 */
#include "core/requests.h"

#include <algorithm>

#include "core/event_bus.h"
#include "core/host.h"
#include "core/http_request.h"
#include "core/level_progress.h"
#include "core/main.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

Pairs HeadersOf(Headers profile) {
  const std::string& token = Main::Instance().TestToken;
  constexpr auto kForm = "application/x-www-form-urlencoded";
  switch (profile) {
    case Headers::Referer:
      // Empty because WithHeaders adds the referer to whatever profile it is given.
      return {};
    case Headers::Authorised:
      return {{"Authorization", token}};
    case Headers::JsonPost:
      return {{"Content-Type", "application/json;charset=utf-8"},
              {"User-Agent", "Darwin"},
              {"code", "xxx"},
              {"Authorization", token}};
    case Headers::FormPost:
      return {{"Content-Type", kForm}, {"User-Agent", "Darwin"}, {"code", "*"}, {"Authorization", token}};
    case Headers::Token:
      return {{"Content-Type", kForm}, {"User-Agent", "Darwin"}, {"code", "*"}};
  }
}

// Changes Main only on success; after a failure TestToken still holds its former value, and
// FirstLaunchAppRefreshToken counts on that. The announcement is taken by value so that it lives
// in the coroutine's frame.
Task<bool> RenewToken(std::string announcement) {
  Main& main = Main::Instance();
  Pairs form{{"grant_type", "refresh_token"},
             {"client_id", "nd-btsac-dls"},
             {"deviceId", main.deviceID},
             {"mark", main.systemVersion},
             {"requestSource", "1"}};
  Log("{}{}", announcement, Json(form).Dump());
  // Inserted only after the form has been logged, which keeps the refresh token out of the log. It
  // lands behind "client_id", a position that shifts if the entries before it change.
  form.insert(form.begin() + 2, {"refresh_token", main.RefreshToken});
  const HttpReply reply =
      co_await Send(WithHeaders(Headers::Token, FormPost(Defines::ToeknUrl() + "/oauth/token", form)));

  const auto answer = Json::Parse(reply.body);
  // A failed request, a body that does not parse and an answer without a token all end as an empty
  // string, so one check below covers them.
  const std::string accessToken = reply.ok() && answer ? (*answer)["access_token"].text() : "";
  if (accessToken.empty()) {
    LogError("刷新Token错误: {}", reply.ok() ? "the answer holds no token" : reply.error);
    co_return false;
  }
  Log("Token刷新成功");
  // Stored with its "Bearer " prefix, since HeadersOf sends the field unchanged as the
  // Authorization value.
  main.TestToken = "Bearer " + accessToken;
  main.tokenRefreshed = true;
  co_return true;
}

std::string CurrentProfile() {
  const auto& questions = Main::Instance().testDetails;
  // CurrQuesIndex counts from 1, so question 1 is element 0, and an index of 0 becomes -1 and
  // yields an empty profile. The signed std::ssize keeps that comparison correct.
  const int index = LevelProgress::Instance().CurrQuesIndex - 1;
  return index >= 0 && index < std::ssize(questions) ? std::string(questions[index].quesContents->profile) : "";
}

// The address stays empty for an upload that has nowhere to go.
HttpCall UploadForm(const std::string& code, const std::string& recordTime) {
  const Main& main = Main::Instance();
  const std::string profile = CurrentProfile();
  // Outside period "1" the age is blank, and the number helper then leaves the field out.
  const std::string monthAge = main.period == "1" ? main.monthage : "";
  HttpCall call{.method = "POST"};
  const auto text = [&](std::string name, std::string value) {
    call.parts.push_back({std::move(name), std::move(value)});
  };
  const auto number = [&](std::string name, const std::string& value) {
    // A value that ParseInt refuses drops its field from the form instead of failing the upload.
    if (const auto parsed = ParseInt(value)) text(std::move(name), std::to_string(*parsed));
  };

  if (main.isSpecialTheme == "0") {
    number("version", main.courseVersion);
    number("courseId", main.courseId);
    number("courseMonth", main.courseMonth);
    text("gameId", std::to_string(main.curr_testId));
    number("unitMark", main.unitMark);
    number("audioDuration", recordTime);
    number("monthAge", monthAge);
    number("dataFlag", code);
    if (!profile.empty()) text("profile", profile);
    Log("isSpecialTheme = 0 verison={},courseId={},courseMonth={},gameId={},unitMark={},profile={},monthAge={}",
        main.courseVersion, main.courseId, main.courseMonth, main.curr_testId, main.unitMark, profile, main.monthage);
    call.url = Defines::BaseUrl() + "/games/upload";
  } else if (main.isSpecialTheme == "4" && !main.monthage.empty()) {
    number("version", main.courseVersion);
    // ParseInt serves only as a check here; the id goes out in its original spelling.
    if (ParseInt(main.basicId)) text("basicId", main.basicId);
    number("courseId", main.courseId);
    number("monthAge", monthAge);
    number("monthInfo", main.courseMonth);
    text("gameId", std::to_string(main.curr_testId));
    number("audioDuration", recordTime);
    text("dataFlag", code);
    // A read-aloud recording, code "3", goes without the profile even when the question has one.
    if (code != "3" && !profile.empty()) text("profile", profile);
    Log("isSpecialTheme = 4 verison={},basicId={},courseId={},monthInfo={},gameId={},profile={},monthAge={}",
        main.courseVersion, main.basicId, main.courseId, main.courseMonth, main.curr_testId, profile, main.monthage);
    call.url = Defines::BaseUrl() + "/gameV2/saveBabyCreation";
  }
  return call;
}

// The token is read when this routine runs, not when the form is built. An empty address sends
// nothing and takes the failure path with the preset error, which relies on such a reply not being
// ok(). The toast shows just the status; the reason goes to the log.
Routine Upload(HttpCall call) {
  Log("url=={}", call.url);
  HttpReply reply{.error = "this kind of lesson takes no uploads"};
  if (!call.url.empty()) reply = co_await Send(WithHeaders(Headers::Authorised, std::move(call)));
  if (reply.ok()) co_return Log("文件上传结果:    {}", reply.body);
  LogError("文件上传失败: {}", reply.error);
  DispatchUIEvent(UIEventCode::ShowErrorText, fmt::format("文件上传失败[{}]", reply.status));
}

}  // namespace

HttpCall WithHeaders(Headers profile, HttpCall call) {
  Pairs headers = HeadersOf(profile);
  headers.emplace_back("referer", host::settings().referer);
  for (auto& header : headers) {
    // Header names ignore case in HTTP, so a "content-type" already on the call must give way to
    // the profile's "Content-Type", or both would be sent. Headers that the profile does not name
    // stay.
    std::erase_if(call.headers,
                  [&](const auto& old) { return strcasecmp(old.first.c_str(), header.first.c_str()) == 0; });
    call.headers.push_back(std::move(header));
  }
  return call;
}

Task<std::optional<std::string>> RefreshToken() {
  if (co_await RenewToken("刷新Token上传的参数==")) co_return Main::Instance().TestToken;
  // An answer that holds no token ends here too, not only a failed request: the caller is never called back after a
  // failed refresh, so without the dialog its screen would wait for ever.
  DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据异常037");
  co_return std::nullopt;
}

Task<std::string> FirstLaunchAppRefreshToken() {
  // An answer that holds no token goes on with the host's token, as a failed request does: the start is never
  // called back otherwise, and the loading screen would wait for ever.
  co_await RenewToken("刷线Token上传的参数==");
  // The outcome of the renewal needs no check: TestToken holds either the new token or the one it
  // had before.
  co_return Main::Instance().TestToken;
}

// Without isNetErrorToken even a 401 gives false, so a caller must not read false as a valid
// token.
bool NetErrorToken(const HttpReply& reply) {
  if (!Main::Instance().isNetErrorToken) return false;
  Log("401token错误时错误弹窗");
  if (reply.status == 401) DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据异常090");
  return reply.status == 401;
}

RoutineHandle UploadFile(std::string bytes, std::string code, std::string recordTime, std::string fileName) {
  const Main& main = Main::Instance();
  // Festival lessons end here with an empty handle: no request, no toast.
  if (IsOneOf(main.isFestival, "1", "2")) return {};
  // Here courseMonth is sent as "monthInfo" and must be six digits: "202401" passes, "2024-1" is
  // only logged and dropped.
  if (main.isSpecialTheme == "4" && !IsSixDigits(main.courseMonth)) {
    LogError("courseMonth值为{},非六位纯数字,不上报", main.courseMonth);
    return {};
  }
  // The fields are copied from Main now, so moving on to another question does not alter an upload
  // under way. A lesson of kind "4" without a monthage gets this far, but with an empty address,
  // and so ends in the error toast.
  HttpCall call = UploadForm(code, recordTime);
  call.parts.insert(call.parts.begin(), {"file", std::move(bytes), std::move(fileName), "multipart/form-data"});
  // Started on the HttpRequest instance and not on a node of the current scene, so the upload can
  // outlast that scene.
  return HttpRequest::Instance().StartRoutine(Upload(std::move(call)));
}

}  // namespace tumbo
