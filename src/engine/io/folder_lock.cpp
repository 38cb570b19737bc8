#include "engine/io/folder_lock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <mutex>

namespace tumbo {

namespace fs = std::filesystem;

struct FolderLock::Hold {
  fs::path folder;
  int descriptor = -1;
  ~Hold();
};

namespace {

// The process's holds by folder. The lock belongs to the process, not to an engine, so this is the one table that every
// engine of the process shares.
std::mutex holding;
std::map<fs::path, std::weak_ptr<FolderLock::Hold>>& Holds() {
  static std::map<fs::path, std::weak_ptr<FolderLock::Hold>> holds;
  return holds;
}

constexpr char kLockFile[] = ".lock";

}  // namespace

FolderLock::Hold::~Hold() {
  const std::scoped_lock lock(holding);
  if (const auto found = Holds().find(folder); found != Holds().end() && found->second.expired()) Holds().erase(found);
  close(descriptor);
}

FolderLock::FolderLock(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path key = error ? folder : fs::weakly_canonical(folder, error);
  if (error || !fs::is_directory(key, error)) {
    state = Outcome::CannotWrite;
    why = fmt::format("{} cannot be made: {}", folder.string(), error ? error.message() : "it is not a folder");
    return;
  }
  const std::scoped_lock lock(holding);
  if (auto held = Holds()[key].lock()) {
    hold = std::move(held);
    return;
  }
  // Not inherited by the programs that this process starts, which would hold the folder after it has let go.
  const int descriptor = open((key / kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    state = Outcome::CannotWrite;
    why = fmt::format("{} cannot be written: {}", folder.string(), std::strerror(errno));
    return;
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int cause = errno;
    close(descriptor);
    state = cause == EWOULDBLOCK ? Outcome::InUse : Outcome::CannotWrite;
    why = cause == EWOULDBLOCK ? fmt::format("{} is in use by another process", folder.string())
                               : fmt::format("{} cannot be locked: {}", folder.string(), std::strerror(cause));
    return;
  }
  hold = std::make_shared<Hold>(key, descriptor);
  Holds()[key] = hold;
}

}  // namespace tumbo
