/*
 * Runs routines as fibers. A fiber keeps a stack of coroutine calls, with the awaited one on top,
 * and at most one wait, which Resume polls at the matching moment of a frame. A stop may come from
 * inside the running routine, so Stop then only marks the fiber, and the coroutines are destroyed
 * once control is back out.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>

#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/fault.h"

namespace tumbo {

Fiber::Fiber(const Object& owner, Routine routine, std::string name, FiberKind kind)
    : owner(owner), name(std::move(name)), kind(kind), root(std::move(routine)) {
  Push(root->coroutine, root->coroutine.promise());
}

void Fiber::Push(std::coroutine_handle<> coroutine, detail::PromiseBase& promise) {
  promise.fiber = this;
  calls.push_back({coroutine, &promise, Get<Clock>().frame()});
}

void Fiber::Stop() {
  stopped = true;
  if (running) return;
  // Moved out first, because a local's destructor may stop this fiber again.
  const std::optional<Routine> ending = std::move(root);
  // A moved-from optional still holds a value, and Resume erases a fiber only once `root` is
  // empty.
  root.reset();
}

bool Fiber::IsDue(WakeAt moment, uint64_t frame) {
  if (isOver() || moment != (wait ? wait->wakeAt : WakeAt::Routines)) return false;
  if (moment == WakeAt::Routines && lastFrame == frame) return false;
  bool done = !wait;
  // Marks the fiber as running while the condition is asked, so a Stop from inside it leaves the
  // wait alive until the call returns.
  running = true;
  if (wait && !Guarded([&] { done = wait->IsDone(); })) stopped = true;
  running = false;
  return done && !stopped;
}

void Fiber::Run() {
  lastFrame = Get<Clock>().frame();
  running = true;
  while (RunTop()) continue;
  running = false;
  if (isOver()) Stop();
}

// Returns true when more can run in this frame. A call begun in frame 10 and ended in 12 lets its
// caller go on in 12; if it also ended in 10, the caller waits for 11.
bool Fiber::RunTop() {
  const Call top = calls.back();
  wait = nullptr;
  top.coroutine.resume();
  if (!top.coroutine.done()) return !wait && !isOver();

  calls.pop_back();
  // With a caller left, the exception stays in the promise and is rethrown when that caller
  // resumes.
  if (top.promise->exception && (calls.empty() || isOver())) {
    Guarded([&] { std::rethrow_exception(top.promise->exception); });
  }
  if (calls.empty()) stopped = true;
  // Awaiting a routine is a wait like any other: it costs a frame even when that routine never waited.
  return !isOver() && (top.firstFrame != lastFrame || top.promise->exception);
}

RoutineHandle Scheduler::Start(const Object& owner, Routine routine, std::string name, FiberKind kind) {
  Fiber& fiber = *fibers.emplace_back(std::make_unique<Fiber>(owner, std::move(routine), std::move(name), kind));
  fiber.Run();
  return RoutineHandle(fiber);
}

void Scheduler::Stop(const Object& owner, FiberKind kind, std::string_view name) {
  for (size_t i = 0, count = fibers.size(); i < count; ++i) {
    Fiber& fiber = *fibers[i];
    if (fiber.owner == &owner && fiber.kind == kind && (name.empty() || fiber.name == name)) fiber.Stop();
  }
}

bool Scheduler::IsRunning(const Object& owner, FiberKind kind, std::string_view name) const {
  return std::ranges::any_of(fibers, [&](const auto& fiber) {
    return fiber->owner == &owner && fiber->kind == kind && fiber->name == name && !fiber->isOver();
  });
}

void Scheduler::Resume(WakeAt moment) {
  const uint64_t frame = Get<Clock>().frame();
  // Fibers started during this pass have already had their first run, so the count leaves them
  // out.
  for (size_t i = 0, count = fibers.size(); i < count; ++i) {
    Fiber& fiber = *fibers[i];
    if (fiber.IsDue(moment, frame)) fiber.Run();
    if (fiber.isOver()) fiber.Stop();
  }
  std::erase_if(fibers, [](const auto& fiber) { return !fiber->root; });
}

void Scheduler::StopEverything() {
  for (size_t i = 0; i < fibers.size(); ++i) fibers[i]->Stop();
  fibers.clear();
}

}  // namespace tumbo
