// Holds a loop to sixty rounds a second.
#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

namespace tumbo::desktop {

class Pacer {
 public:
  void WaitForNextFrame() {
    constexpr std::chrono::microseconds kFrame(16'667);
    due = std::max(due + kFrame, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(due);
  }

 private:
  std::chrono::steady_clock::time_point due;
};

}  // namespace tumbo::desktop
