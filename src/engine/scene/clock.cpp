#include "engine/scene/clock.h"

#include <cmath>

#include "engine/scene/engine.h"

namespace tumbo {
namespace {

// After a hitch the game carries on where it was, rather than leaping ahead.
constexpr double kLongestFrame = 1 / 3.0;

// To the nearest millisecond, a half to the even one, as every time stamp of the module is taken.
int64_t SystemMillis() {
  using namespace std::chrono;
  return round<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Clock::Clock() : virtualClock(Engine::Current().config().virtualClock) {
  dateOffsetMillis = Engine::Current().config().startUnixMillis.value_or(SystemMillis()) - unixMillis();
}

int64_t Clock::unixMillis() const {
  return dateOffsetMillis + (virtualClock ? std::llround(unscaledTime * 1000) : SystemMillis());
}

void Clock::BeginFrame() {
  const auto now = std::chrono::steady_clock::now();
  const double measured = std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count();
  const double seconds = virtualClock ? kVirtualFrame : std::min(measured, kLongestFrame);
  ++frameCount;
  unscaledDelta = static_cast<float>(seconds);
  scaledDelta = unscaledDelta * timeScale;
  unscaledTime += seconds;
  scaledTime += seconds * timeScale;
}

bool Clock::TakeFixedStep() {
  inFixedStep = fixedTime + kFixedStep <= scaledTime;
  if (inFixedStep) fixedTime += kFixedStep;
  return inFixedStep;
}

float DeltaTime() { return Get<Clock>().delta(); }

void SetTimeScale(float scale) { Get<Clock>().timeScale = scale; }

}  // namespace tumbo
