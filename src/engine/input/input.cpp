/*
 * Turns the reports that came in between frames into the state that games poll. The Pointer phase
 * swaps in the collected keys, wheel and text, drops ended touches, then applies queued pointer
 * reports in order, passing presses, moves and releases on to PointerRouter.
 */
#include "engine/input/input.h"

#include <algorithm>

#include "engine/input/pointer_router.h"

namespace tumbo {

void Input::KeyDown(Key key) {
  next.keys.insert(key);
  keysHeld.insert(key);
}

void Input::KeyUp(Key key) {
  next.released.insert(key);
  keysHeld.erase(key);
}

void Input::Tick(Phase phase) {
  // The fixed step that has just run has seen them.
  if (phase == Phase::FixedStep) step = {};
  if (phase != Phase::Pointer) return;
  now = std::exchange(next, {});
  // Added, not assigned, since several frames may pass before a fixed step clears them.
  step.keys.insert(now.keys.begin(), now.keys.end());
  step.released.insert(now.released.begin(), now.released.end());
  std::erase_if(fingers, [](const Touch& finger) { return finger.phase == TouchPhase::Ended; });
  for (Touch& finger : fingers) finger = {finger.id, finger.position, {}, TouchPhase::Still};

  // Stops at the first report that must wait, which holds back those behind it and keeps their
  // order. A Down and an Up queued together take two frames: Began, then Ended.
  size_t applied = 0;
  while (applied < queue.size() && Apply(Report(queue[applied]))) ++applied;
  queue.erase(queue.begin(), queue.begin() + static_cast<ptrdiff_t>(applied));
  if (now.wheel != 0) Get<PointerRouter>().Wheel(lastSeen, now.wheel);
}

bool Input::Apply(const Report& report) {
  auto& router = Get<PointerRouter>();
  const auto finger = std::ranges::find(fingers, report.id, &Touch::id);
  if (finger == fingers.end()) {
    if (fingers.empty()) lastSeen = report.position;
    if (report.motion == Motion::Move && fingers.empty()) router.Move(report.id, report.position);
    if (report.motion == Motion::Down && (multiTouch || fingers.empty())) {
      fingers.push_back({.id = report.id, .position = report.position});
      router.Press(report.id, report.position);
    }
    return true;
  }

  // Code that polls once a frame must see both ends of every tap.
  if (finger->phase == TouchPhase::Began || finger->phase == TouchPhase::Ended) return false;
  if (finger == fingers.begin()) lastSeen = report.position;
  if (report.position != finger->position) {
    // Several moves in one frame add up: from 10 to 15 to 12 gives 5 − 3 = 2.
    finger->delta += report.position - std::exchange(finger->position, report.position);
    finger->phase = TouchPhase::Moved;
    router.Move(report.id, report.position);
  }
  if (report.motion == Motion::Up) {
    finger->phase = TouchPhase::Ended;
    router.Release(report.id);
  }
  return true;
}

}  // namespace tumbo
