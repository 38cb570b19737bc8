/*
 * Builds a theme's query string and sends reads that need the renewed token.
 */
#include "download/theme_query.h"

#include "core/http_request.h"
#include "core/main.h"

namespace tumbo {

Task<HttpReply> GetWithFreshToken(std::string path) {
  const Main& main = Main::Instance();
  co_await Until([&] { return main.tokenRefreshed; });
  // The token is read after the wait, so an outdated one is not sent.
  co_return co_await HttpRequest::Get(Defines::BaseUrl() + path, main.TestToken);
}

std::string ThemeQuery() {
  const Main& main = Main::Instance();
  return fmt::format("?version={}&themeId={}", PercentEncode(main.versionName), PercentEncode(main.themeId));
}

}  // namespace tumbo
