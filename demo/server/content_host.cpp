#include "demo/server/content_host.h"

#include <fstream>
#include <sstream>

#include "demo/server/digests.h"

namespace tumbo::demo {

std::optional<std::string> ReadInside(const std::filesystem::path& folder, const std::string& name) {
  std::error_code missing;
  const auto root = std::filesystem::canonical(folder, missing);
  if (missing) return std::nullopt;
  const auto file = std::filesystem::canonical(root / name, missing);
  if (missing || !file.native().starts_with((root / "").native())) return std::nullopt;
  if (!std::filesystem::is_regular_file(file, missing)) return std::nullopt;

  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return std::move(bytes).str();
}

std::string ContentTypeOf(const std::filesystem::path& name) {
  constexpr std::pair<const char*, const char*> kTypes[] = {
      {".png", "image/png"}, {".jpg", "image/jpeg"}, {".gif", "image/gif"},       {".mp3", "audio/mpeg"},
      {".wav", "audio/wav"}, {".mp4", "video/mp4"},  {".zip", "application/zip"}, {".json", "application/json"},
  };
  for (const auto& [extension, type] : kTypes) {
    if (name.extension() == extension) return type;
  }
  return "application/octet-stream";
}

bool HasForgedSignature(const Request& request, std::string_view privateKey) {
  if (!Has(request.query, "auth_key")) return false;
  const std::string given = ValueOf(request.query, "auth_key");
  const std::string stamp = given.substr(0, given.rfind('-'));
  const auto digest = Md5Of(fmt::format("{}-{}-{}", request.path, stamp, privateKey));
  return given != fmt::format("{}-{:02x}", stamp, fmt::join(digest, ""));
}

}  // namespace tumbo::demo
