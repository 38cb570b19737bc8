// Holds a loop to sixty frames a second, with a frame in between as soon as news comes in for the engine.
#pragma once

#include <algorithm>
#include <chrono>

#include "engine/scene/engine.h"

namespace tumbo::desktop {

class Pacer {
 public:
  // Returns at the next sixtieth of a second, or sooner when the engine has news for a frame. The frames on time
  // keep their beat whatever runs in between.
  void WaitForNextFrame(Engine& engine) {
    constexpr std::chrono::microseconds kFrame(16'667);
    if (!early) due = std::max(due + kFrame, std::chrono::steady_clock::now());
    early = engine.WaitForNews(due);
  }

 private:
  std::chrono::steady_clock::time_point due;
  bool early = false;
};

}  // namespace tumbo::desktop
