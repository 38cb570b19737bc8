// A data folder serves one process at a time: two processes that download, unpack and clean up in one folder damage
// each other's files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tumbo {

// Holds a folder for this process while it lives. Any number of holders in one process share the folder; a holder in
// another process is refused. The hold is the kernel's lock on a file in the folder, so a process that is killed lets
// go of it with its last breath.
class FolderLock {
 public:
  enum class Outcome { Held, InUse, CannotWrite };

  // Makes the folder when it is missing.
  explicit FolderLock(const std::filesystem::path& folder);

  Outcome outcome() const { return state; }
  // Why the folder is not held; empty when it is.
  const std::string& reason() const { return why; }

  // What the holders of one folder in this process share.
  struct Hold;

 private:
  std::shared_ptr<Hold> hold;
  Outcome state = Outcome::Held;
  std::string why;
};

}  // namespace tumbo
