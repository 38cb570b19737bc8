#include "engine/io/files.h"

#include <fstream>

namespace tumbo {

Result<std::string> ReadFile(const fs::path& path) {
  const auto size = FileSize(path);
  std::ifstream file(path, std::ios::binary);
  std::string bytes(size.value_or(0), '\0');
  if (!size || !file.read(bytes.data(), std::ssize(bytes))) return Failure{"cannot read " + path.string()};
  return bytes;
}

Result<> WriteFile(const fs::path& path, std::string_view bytes) {
  const fs::path draft = path.string() + ".tmp";
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::ofstream file(draft, std::ios::binary);
  file.write(bytes.data(), std::ssize(bytes));
  file.close();
  if (file) fs::rename(draft, path, error);
  if (file && !error) return {};
  fs::remove(draft, error);
  return Failure{"cannot write " + path.string()};
}

std::optional<uintmax_t> FileSize(const fs::path& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  return error ? std::nullopt : std::optional(size);
}

bool IsInside(const fs::path& folder, const fs::path& path) {
  const fs::path way = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !way.empty() && way != "." && *way.begin() != ".." && path.native().find('\0') == std::string::npos;
}

std::optional<fs::path> JoinInside(const fs::path& folder, std::string_view relative) {
  const fs::path path = folder / relative;
  if (relative.starts_with('/') || !IsInside(folder, path)) return std::nullopt;
  return path.lexically_normal();
}

}  // namespace tumbo
