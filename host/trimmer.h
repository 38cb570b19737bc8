// Gives the allocator's freed memory back to the system a few times a second.
#pragma once

#include <malloc.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tumbo::desktop {

// Freed memory between blocks still in use stays with the process until the allocator is asked to give it back: the
// documents of a large reply, read and let go, would be held for as long as the window is open. What a page turn or a
// video's frames churn through goes back within a tenth of a second, before the next burst adds to it.
class Trimmer {
 public:
  static constexpr std::chrono::milliseconds kEvery{100};

  Trimmer()
      : thread([this](std::stop_token stop) {
          std::unique_lock lock(mutex);
          while (!wake.wait_for(lock, stop, kEvery, [] { return false; })) {
            if (stop.stop_requested()) return;
            malloc_trim(0);
          }
        }) {}

 private:
  std::mutex mutex;
  std::condition_variable_any wake;
  std::jthread thread;
};

}  // namespace tumbo::desktop
