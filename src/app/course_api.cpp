#include "app/course_api.h"

#include "core/event_bus.h"
#include "core/http_request.h"
#include "core/main.h"

namespace tumbo {

Task<HttpReply> GetWithFreshToken(std::string path) {
  const Main& main = Main::Instance();
  co_await Until([&] { return main.tokenRefreshed; });
  co_return co_await HttpRequest::Get(Defines::BaseUrl() + path, main.TestToken);
}

std::string ThemeQuery() {
  const Main& main = Main::Instance();
  return fmt::format("?version={}&themeId={}", PercentEncode(main.versionName), PercentEncode(main.themeId));
}

void LogRequestFailure(const HttpReply& reply) { LogError("服务端请求异常======================{}", reply.error); }

bool ListArrived(const HttpReply& reply) {
  if (reply.ok() && !reply.body.empty()) return true;
  LogRequestFailure(reply);
  DispatchUIEvent(UIEventCode::NetErrorQuit, "网络异常039");
  return false;
}

}  // namespace tumbo
