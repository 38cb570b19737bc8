#include "engine/io/files.h"

#include <fstream>

#include "engine/io/worker.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

// Folders on their way out. A run that was killed may have left some, which the first removal of a run sweeps away.
struct Trash {
  fs::path folder;
  int taken = 0;
};

}  // namespace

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

bool RemoveFolder(const fs::path& folder, std::error_code& error) {
  error.clear();
  Engine* engine = Engine::CurrentOrNull();
  const fs::path data = engine ? engine->config().dataFolder : fs::path();
  const bool ours = !data.empty() && IsInside(data, folder);
  // A module removes only what lies in its own folders, whatever path a caller worked out.
  if (engine && !ours && !(!engine->config().editorFolder.empty() && IsInside(engine->config().editorFolder, folder))) {
    error = std::make_error_code(std::errc::permission_denied);
    return false;
  }
  if (!ours || !fs::is_directory(folder, error)) {
    fs::remove_all(folder, error);
    return !error;
  }
  Trash& trash = engine->Get<Trash>();
  const bool sweep = trash.folder.empty();
  if (sweep) trash.folder = data / ".trash";
  // The clock keeps the name of this run's first removal apart from whatever a killed run left.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const fs::path doomed = trash.folder / fmt::format("{}-{}", now, ++trash.taken);
  fs::create_directories(trash.folder, error);
  if (!error) fs::rename(folder, doomed, error);
  if (error) {
    fs::remove_all(folder, error);
    return !error;
  }
  detail::SubmitWork(
      [doomed, sweep] {
        std::error_code ignored;
        if (!sweep) return static_cast<void>(fs::remove_all(doomed, ignored));
        for (const auto& left : fs::directory_iterator(doomed.parent_path(), ignored)) fs::remove_all(left, ignored);
      },
      [] {});
  return true;
}

std::optional<uintmax_t> FileSize(const fs::path& path) {
  std::error_code error;
  const uintmax_t size = fs::file_size(path, error);
  return error ? std::nullopt : std::optional(size);
}

namespace {

// No empty, "." or ".." step and no NUL, such as "/data/cache/" or "3_bg.png": its lexical normal form is itself,
// give or take a slash at either end.
bool HasPlainSteps(std::string_view path) {
  if (path.starts_with('/')) path.remove_prefix(1);
  if (path.ends_with('/')) path.remove_suffix(1);
  if (path.empty() || path.find('\0') != path.npos) return false;
  for (size_t start = 0; start <= path.size();) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}

// Most paths a download checks are plain, and then the folder's text leading the path's settles it without the
// lexical work, which allocates at every step. Nothing when the texts alone cannot tell.
std::optional<bool> PlainlyInside(std::string_view folder, std::string_view path) {
  if (!HasPlainSteps(folder) || !HasPlainSteps(path) || path.ends_with('/')) return std::nullopt;
  if (folder.ends_with('/')) folder.remove_suffix(1);
  if (path.size() > folder.size() + 1 && path.starts_with(folder) && path[folder.size()] == '/') return true;
  return std::nullopt;
}

}  // namespace

bool IsInside(const fs::path& folder, const fs::path& path) {
  if (PlainlyInside(folder.native(), path.native())) return true;
  const fs::path way = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !way.empty() && way != "." && *way.begin() != ".." && path.native().find('\0') == std::string::npos;
}

std::optional<fs::path> JoinInside(const fs::path& folder, std::string_view relative) {
  const fs::path path = folder / relative;
  if (!relative.starts_with('/') && PlainlyInside(folder.native(), path.native())) return path;
  if (relative.starts_with('/') || !IsInside(folder, path)) return std::nullopt;
  return path.lexically_normal();
}

}  // namespace tumbo
