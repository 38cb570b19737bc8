/*
 * Builds requests and sends them all through SendLogged, which lets the caller adjust the call,
 * adds the shared headers and logs the outcome before calling back. Both forms of Post go through
 * PostHandle, which adds the JSON headers first. Nothing is kept here between requests.
 */
#include "util/kiv_http.h"

#include "core/requests.h"

namespace tumbo::KivTool {
namespace {

// `log` runs even when the callback's owner is gone.
Transfer SendLogged(HttpCall call, const HeaderAction& actionHeader, ReplyCallback actionCallback,
                    std::function<void(const HttpReply&)> log) {
  // The function is used before SendLogged returns and is not stored, so a reference to it is
  // enough. An empty one is skipped, since calling it would throw.
  if (actionHeader) actionHeader(call);
  const auto finish = [log = std::move(log), actionCallback = std::move(actionCallback)](HttpReply& reply) {
    // The log must come first: the callback receives the reply as mutable and may move its body
    // away.
    log(reply);
    actionCallback(reply);
  };
  // The Http service owns the outer callback, which keeps the log independent of the caller, while
  // actionCallback still carries its own owner.
  return Send(WithHeaders(Headers::Referer, std::move(call)), {tumbo::Get<Http>(), finish});
}

}  // namespace

Transfer Post(std::string serverURL, std::string param, ReplyCallback actionCallback) {
  return PostHandle({.method = "POST", .url = std::move(serverURL), .body = std::move(param)},
                    std::move(actionCallback));
}

Transfer Post(std::string serverURL, const Pairs& form, ReplyCallback actionCallback) {
  return Post(std::move(serverURL), FormEncode(form), std::move(actionCallback));
}

Transfer PostHandle(HttpCall uwr, ReplyCallback actionCallback) {
  return SendLogged(WithHeaders(Headers::JsonPost, std::move(uwr)), {}, std::move(actionCallback),
                    [](const HttpReply& reply) {
                      if (!reply.ok()) LogError("Post error = {}", reply.error);
                    });
}

Transfer Get(std::string serverURL, ReplyCallback actionCallback, const HeaderAction& actionHeader) {
  // Whether there is a callback is noted now, because actionCallback is moved away below. Without
  // one, a success is not logged.
  const auto log = [hasCallback = static_cast<bool>(actionCallback)](const HttpReply& reply) {
    if (!reply.ok()) return LogError("Get error:  {}", reply.error);
    if (hasCallback) Log("Get Success");
  };
  return SendLogged({.url = std::move(serverURL)}, actionHeader, std::move(actionCallback), log);
}

Transfer DownloadFile(std::string url, std::filesystem::path downloadPath, ReplyCallback actionCallback,
                      const HeaderAction& actionHeader) {
  HttpCall call{.url = std::move(url), .saveTo = std::move(downloadPath)};
  return SendLogged(std::move(call), actionHeader, std::move(actionCallback), [](const HttpReply& reply) {
    if (!reply.ok()) LogError("DownloadFile error = {}", reply.error);
  });
}

Transfer UploadFile(std::string url, std::vector<FormPart> form, ReplyCallback actionCallback,
                    const HeaderAction& actionHeader) {
  HttpCall call{.method = "POST", .url = std::move(url), .parts = std::move(form)};
  return SendLogged(std::move(call), actionHeader, std::move(actionCallback), [](const HttpReply& reply) {
    // The address is logged for failures as well, ahead of the error.
    Log("uwr为：POST {}", reply.url);
    if (!reply.ok()) return LogError("UploadFile error = {}", reply.error);
    Log("文件上传接口调用成功，返回结果 = {}", reply.body);
  });
}

// Wraps the bytes as a form of one part and hands it to the overload above, so both log alike.
Transfer UploadFile(std::string url, std::string bytes, std::string fileName, ReplyCallback actionCallback,
                    const HeaderAction& actionHeader) {
  std::vector<FormPart> form = {{"file", std::move(bytes), std::move(fileName), "multipart/form-data"}};
  return UploadFile(std::move(url), std::move(form), std::move(actionCallback), actionHeader);
}

}  // namespace tumbo::KivTool
