/*
 * Runs the clock behind tweens. The service owns the motions and advances them in its phase;
 * Advance leads to Seek, which waits out the delay, begins the motion once, walks through the
 * passes and calls Show with a time within the pass. Callbacks may kill, restart or start tweens
 * on the way, hence the checks for death and for a changed `elapsed`.
 */
#include "engine/tween/motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/clock.h"

namespace tumbo {
namespace {

// Frame times do not add up exactly, yet a tween of 1 s should not take sixty-one frames.
constexpr double kSlack = 1e-5;
constexpr double kBeforeStart = -1;

}  // namespace

double Motion::length() const {
  // Without a duration, passes count for nothing. Seek is then at the end as soon as the delay is
  // over, and so does not divide by zero.
  if (duration == 0) return delay;
  return passes == kForever ? std::numeric_limits<double>::infinity() : delay + duration * passes;
}

float Motion::Progress(double time) const {
  if (time < 0) return 0;
  return time >= duration ? 1 : static_cast<float>(time / duration);
}

void Motion::Seek(double time) {
  ticked = true;
  elapsed = time;
  const double played = time - delay;
  if (isDead() || (played < -kSlack && !begun)) return;
  if (!std::exchange(begun, true)) {
    onStart();
    if (isDead()) return;
    Begin();
  }

  const bool atEnd = time >= length() - kSlack;
  const bool wasComplete = std::exchange(complete, complete && atEnd);
  if (atEnd && wasComplete) return;
  if (played < -kSlack) {
    pass = 0;
    Show(kBeforeStart);
    return;
  }

  // With a delay of 0.5 and passes of 1 s, time 2.75 lies 0.25 s into pass 2. Coming from pass 0,
  // the ends of passes 0 and 1 are shown first.
  GoToPass(atEnd ? std::max(passes - 1, 0) : static_cast<int>(played / duration));
  ShowInPass(atEnd ? duration : std::max(pass == 0 ? played : played - pass * duration, 0.0));
  if (!isDead()) onUpdate();
  // A call along the way may have restarted this tween.
  if (!atEnd || elapsed != time || isDead()) return;
  complete = true;
  onComplete();
}

void Motion::ShowInPass(double time) {
  if (!isDead()) Show(RunsBackward() ? duration - time : time);
}

void Motion::GoToPass(int wanted) {
  for (const double time = elapsed; pass < wanted && elapsed == time;) {
    ShowInPass(duration);
    ++pass;
    // A backward pass goes on from where the last one ended. A forward one first shows the state
    // before its start, which lets a sequence rewind its steps.
    if (!RunsBackward() && !isDead()) Show(kBeforeStart);
  }
  pass = std::min(pass, wanted);
}

// A tween that has begun stays begun: the start value it read the first time serves again, and
// onStart is not repeated.
void Motion::Restart() {
  Seek(kBeforeStart);
  elapsed = 0;
  paused = false;
}

Tween Tweens::Start(std::unique_ptr<Motion> motion) { return Tween(*motions.emplace_back(std::move(motion))); }

std::unique_ptr<Motion> Tweens::Release(const Motion& motion) {
  const auto found = std::ranges::find(motions, &motion, &std::unique_ptr<Motion>::get);
  // Leaves a null in the list, since erasing here could shift the indexes of a running Tick, which
  // clears it at its end.
  return found == motions.end() ? nullptr : std::move(*found);
}

std::vector<Tween> Tweens::Matching(const std::function<bool(const Motion&)>& matches) const {
  std::vector<Tween> found;
  for (const auto& motion : motions) {
    if (motion && !motion->isOver() && matches(*motion)) found.emplace_back(*motion);
  }
  return found;
}

void Tweens::Tick(Phase phase) {
  if (phase != Phase::Tweens) return;
  const Clock& clock = Get<Clock>();
  // By index and count: a callback may start more tweens, which wait for the next frame.
  for (size_t i = 0, count = motions.size(); i < count; ++i) {
    Motion* motion = motions[i].get();
    if (!motion || motion->paused || motion->isOver()) continue;
    const float seconds = motion->ignoresTimeScale ? clock.realDelta() : clock.delta();
    if (seconds > 0 && !Guarded([&] { motion->Advance(seconds); })) motion->Kill();
  }
  std::erase_if(motions, [](const auto& motion) { return !motion || motion->isOver(); });
}

}  // namespace tumbo
