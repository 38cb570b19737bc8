/*
 * Passes a handle's orders on to the motion behind it, and lets callers give such orders by target
 * or by name. An empty handle ignores settings and orders, so a tween may end at any time.
 * Settings change the motion in place and return a handle on the same one. The free functions
 * first collect the matching tweens from the Tweens service and then address them one by one.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/tween/motion.h"

namespace tumbo {

Tween Tween::Ease(tumbo::Ease ease) const {
  if (motion) motion->ease = ease;
  return *this;
}

Tween Tween::Delay(float seconds) const {
  if (motion) motion->delay = std::max(seconds, 0.f);
  return *this;
}

Tween Tween::Loops(int passes, LoopMode mode) const {
  if (!motion) return *this;
  // Any negative count is endless, and 0 plays once.
  motion->passes = passes < 0 ? kForever : std::max(passes, 1);
  motion->loopMode = mode;
  return *this;
}

Tween Tween::Relative(bool relative) const {
  if (motion) motion->relative = relative;
  return *this;
}

Tween Tween::IgnoreTimeScale() const {
  // Tweens::Tick reads this, as it does `paused`. A step is driven by its sequence instead, so
  // both matter for the sequence and not for the tweens inside it.
  if (motion) motion->ignoresTimeScale = true;
  return *this;
}

Tween Tween::Id(std::string id) const {
  if (motion) motion->id = std::move(id);
  return *this;
}

Tween Tween::OnStart(const Object& owner, std::function<void()> call) const {
  if (motion) motion->onStart = {owner, std::move(call)};
  return *this;
}

Tween Tween::OnUpdate(const Object& owner, std::function<void()> call) const {
  if (motion) motion->onUpdate = {owner, std::move(call)};
  return *this;
}

Tween Tween::OnComplete(const Object& owner, std::function<void()> call) const {
  if (motion) motion->onComplete = {owner, std::move(call)};
  return *this;
}

void Tween::Pause() const {
  if (motion) motion->paused = true;
}

void Tween::Resume() const {
  if (motion) motion->paused = false;
}

void Tween::Restart() const {
  if (motion) motion->Restart();
}

void Tween::Kill() const {
  if (motion) motion->Kill();
}

void Tween::Complete() const {
  if (IsDone()) return;
  if (std::isinf(motion->length())) {
    motion->Kill();
  } else {
    // Goes by way of the end of every pass still to come, so a sequence makes its outstanding
    // calls.
    motion->Seek(motion->length());
  }
}

bool Tween::IsDone() const { return !motion || motion->isOver(); }

bool Tween::IsPlaying() const { return !IsDone() && !motion->paused; }

namespace tween {
namespace {

// Tweens inside a sequence are left out: they are reached through the sequence, whose target is
// its owner.
std::vector<Tween> On(const Target& target) {
  return Get<Tweens>().Matching([&](const Motion& motion) { return motion.target == target; });
}

std::vector<Tween> Named(std::string_view id) {
  return Get<Tweens>().Matching([&](const Motion& motion) { return motion.id == id; });
}

// The list holds handles of its own, so callbacks that start or end tweens do not disturb the
// loop.
void Tell(const std::vector<Tween>& tweens, void (Tween::*order)() const) {
  for (const Tween& tween : tweens) (tween.*order)();
}

}  // namespace

void Kill(const Target& target) { Tell(On(target), &Tween::Kill); }
void Pause(const Target& target) { Tell(On(target), &Tween::Pause); }
void Resume(const Target& target) { Tell(On(target), &Tween::Resume); }
void Restart(const Target& target) { Tell(On(target), &Tween::Restart); }
void Complete(const Target& target) { Tell(On(target), &Tween::Complete); }
// Paused and delayed tweens count too.
bool IsTweening(const Target& target) { return !On(target).empty(); }

void Kill(std::string_view id) { Tell(Named(id), &Tween::Kill); }
void Pause(std::string_view id) { Tell(Named(id), &Tween::Pause); }
void Resume(std::string_view id) { Tell(Named(id), &Tween::Resume); }

void KillAll() {
  Tell(Get<Tweens>().Matching([](const Motion&) { return true; }), &Tween::Kill);
}

}  // namespace tween
}  // namespace tumbo
