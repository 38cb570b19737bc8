/*
 * Carries a component through its life and ties its routines and delayed calls to it. Sync
 * compares what the component should be with what it is and calls the hooks that are due;
 * switching it or its node on or off leads there. Retire ends that life for good. Timed work is
 * handed to the Scheduler with this component as owner.
 */
#include "engine/scene/component.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/scheduler.h"

namespace tumbo {
namespace {

// Every(1, 0.5, call) calls after about 1, 1.5 and 2 seconds and so on. An interval of 0 still
// repeats, as the loop asks only whether there is one.
Routine CallLater(float first, std::optional<float> interval, std::function<void()> call) {
  co_await Seconds(first);
  call();
  while (interval) {
    co_await Seconds(*interval);
    call();
  }
}

}  // namespace

void Component::SetEnabled(bool enabled) {
  switchedOn = enabled;
  // Before Attach there is no node to ask, so only the wish is recorded.
  if (home) Sync();
}

void Component::Destroy() { Get<SceneTree>().doomedComponents.push_back(*this); }

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  if (retired) return {};
  if (!node().activeInTree()) {
    LogWarning("a routine was not started, because {} is inactive", node().Path());
    return {};
  }
  hasFibers = true;
  return Get<Scheduler>().Start(*this, std::move(routine), std::move(name));
}

RoutineHandle Component::RestartRoutine(Routine routine, std::string name) {
  StopRoutine(name);
  return StartRoutine(std::move(routine), std::move(name));
}

void Component::StopRoutine(std::string_view name) {
  // An empty name stops nothing here, whereas for CancelDelayed it means all.
  if (!name.empty()) Get<Scheduler>().Stop(*this, FiberKind::Routine, name);
}

bool Component::IsRoutineRunning(std::string_view name) const {
  return Get<Scheduler>().IsRunning(*this, FiberKind::Routine, name);
}

void Component::StopAllRoutines() {
  if (hasFibers) Get<Scheduler>().Stop(*this, FiberKind::Routine);
}

RoutineHandle Component::After(float seconds, std::function<void()> call, std::string name) {
  hasFibers = true;
  return Get<Scheduler>().Start(*this, CallLater(seconds, {}, std::move(call)), std::move(name),
                                FiberKind::DelayedCall);
}

RoutineHandle Component::Every(float first, float interval, std::function<void()> call, std::string name) {
  hasFibers = true;
  return Get<Scheduler>().Start(*this, CallLater(first, interval, std::move(call)), std::move(name),
                                FiberKind::DelayedCall);
}

void Component::CancelDelayed(std::string_view name) {
  if (hasFibers) Get<Scheduler>().Stop(*this, FiberKind::DelayedCall, name);
}

bool Component::IsDelayed(std::string_view name) const {
  return Get<Scheduler>().IsRunning(*this, FiberKind::DelayedCall, name);
}

void Component::Sync() {
  if (held || retired) return;
  if (!created && node().activeInTree()) {
    // Set ahead of the hook, so that a hook which leads back into Sync, or throws, does not make
    // OnCreate run twice.
    created = true;
    Guarded([&] { OnCreate(); });
  }
  // Worked out after OnCreate, which may itself have switched the component or its node off.
  const bool shouldLive = switchedOn && node().activeInTree();
  if (shouldLive == live) return;
  live = shouldLive;
  if (live && !started) Get<SceneTree>().unstarted.push_back(*this);
  Guarded([&] { live ? OnEnable() : OnDisable(); });
}

void Component::Retire() {
  if (std::exchange(retired, true)) return;
  if (std::exchange(live, false)) Guarded([&] { OnDisable(); });
  if (created) Guarded([&] { OnDestroy(); });
  // These come after the hooks because After and Every, unlike StartRoutine, still accept work
  // from a retired component.
  StopAllRoutines();
  CancelDelayed();
}

}  // namespace tumbo
