#include "engine/scene/routine.h"

#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/scheduler.h"

namespace tumbo {
namespace {

// Sixty frames of 1/60 s do not add up to exactly 1, yet a wait of 1 s should not take sixty-one.
constexpr double kSlack = 1e-6;

}  // namespace

Seconds::Seconds(double seconds) : end(Get<Clock>().time() + seconds - kSlack) {}
bool Seconds::IsDone() const { return Get<Clock>().time() >= end; }

RealSeconds::RealSeconds(double seconds) : end(Get<Clock>().realTime() + seconds - kSlack) {}
bool RealSeconds::IsDone() const { return Get<Clock>().realTime() >= end; }

bool RoutineHandle::IsRunning() const { return fiber && !fiber->isOver(); }

void RoutineHandle::Stop() const {
  if (fiber) fiber->Stop();
}

void detail::PromiseBase::Suspend(Wait& wait) { fiber->WaitFor(wait); }

void detail::PromiseBase::Call(std::coroutine_handle<> child, PromiseBase& childPromise) {
  fiber->Push(child, childPromise);
}

}  // namespace tumbo
