// Rung by other threads when they bring the main thread something to take up, so that a loop asleep between frames
// can wake for it rather than sleep on to its next frame.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tumbo {

class Doorbell {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  void Ring() {
    {
      const std::lock_guard lock(mutex);
      rung = true;
    }
    heard.notify_all();
  }

  // Forgets the rings so far: what they announced is about to be looked at.
  void Answer() {
    const std::lock_guard lock(mutex);
    rung = false;
  }

  // Sleeps until the bell rings or the deadline passes; true when it rang. A ring since the last answer counts.
  bool WaitUntil(Deadline deadline) {
    std::unique_lock lock(mutex);
    return heard.wait_until(lock, deadline, [this] { return rung; });
  }

 private:
  std::mutex mutex;
  std::condition_variable heard;
  bool rung = false;
};

}  // namespace tumbo
