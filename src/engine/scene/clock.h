// Frame time and the date. Game code asks here, never the system, so that a run can be replayed.
#pragma once

#include <chrono>
#include <cstdint>

namespace tumbo {

class Clock {
 public:
  static constexpr float kFixedStep = 1 / 50.f;
  static constexpr double kVirtualFrame = 1 / 60.0;

  Clock();

  // 0 freezes timed waits, fixed steps, tweens and skeletons from the next frame on.
  float timeScale = 1;

  // Seconds since the last frame and since the start, scaled by timeScale. During a fixed step, the step.
  float delta() const { return inFixedStep ? kFixedStep : scaledDelta; }
  double time() const { return scaledTime; }
  // The same, whatever timeScale is.
  float realDelta() const { return unscaledDelta; }
  double realTime() const { return unscaledTime; }

  uint64_t frame() const { return frameCount; }
  bool isVirtual() const { return virtualClock; }

  // The date. It goes on between frames on the real clock, as it does while the app is in the background.
  int64_t unixMillis() const;
  int64_t unixSeconds() const { return unixMillis() / 1000; }
  // Moves the date alone, as a spell in the background does.
  void SkipDate(double seconds) { dateOffsetMillis += static_cast<int64_t>(seconds * 1000); }

 private:
  friend class Engine;

  void BeginFrame();
  bool TakeFixedStep();

  bool virtualClock;
  bool inFixedStep = false;
  int64_t dateOffsetMillis = 0;
  std::chrono::steady_clock::time_point lastFrame = std::chrono::steady_clock::now();
  uint64_t frameCount = 0;
  float scaledDelta = 0, unscaledDelta = 0;
  double scaledTime = 0, unscaledTime = 0, fixedTime = 0;
};

// Scaled seconds since the last frame.
float DeltaTime();
void SetTimeScale(float scale);

}  // namespace tumbo
