/*
 * Encodes names and values one by one, so that an "&" or "=" inside them cannot be taken for a
 * separator, and maps addresses to local files.
 */
#include "engine/net/http_call.h"

#include <cctype>

#include "engine/base/strings.h"
#include "engine/scene/engine.h"

namespace tumbo {

std::string PercentEncode(std::string_view text) {
  std::string encoded;
  for (const unsigned char c : text) {
    // The bound keeps a locale from passing bytes above ASCII as letters; each is encoded alone,
    // so a UTF-8 "é" becomes "%C3%A9".
    const bool plain = (c < 0x80 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~';
    encoded += plain ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return encoded;
}

std::string FormEncode(const Pairs& fields) {
  std::vector<std::string> pieces;
  for (const auto& [name, value] : fields) pieces.push_back(PercentEncode(name) + "=" + PercentEncode(value));
  return Join(pieces, "&");
}

HttpCall FormPost(std::string url, const Pairs& fields) {
  return {.method = "POST",
          .url = std::move(url),
          .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
          .body = FormEncode(fields)};
}

std::optional<std::filesystem::path> LocalPathOf(std::string_view url) {
  if (url.starts_with("file://")) return WithoutPrefix(url, "file://");
  if (!url.starts_with(kPackagedUrl)) return std::nullopt;
  // Joined as text: a path's own "/" operator would take a rest such as "/a.png" for absolute and
  // drop the folder.
  return Engine::Current().config().packagedFolder.string() + std::string(WithoutPrefix(url, kPackagedUrl));
}

}  // namespace tumbo
