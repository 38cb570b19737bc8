// Runs routines and delayed calls. Components reach it through their own StartRoutine and After.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"

namespace tumbo {

// Delayed calls are routines too, but outlive StopAllRoutines and their owner's deactivation.
enum class FiberKind { Routine, DelayedCall };

// One started routine, with the routines that it is awaiting stacked on top of it.
class Fiber : public Object {
 public:
  Fiber(const Object& owner, Routine routine, std::string name, FiberKind kind);

  bool isOver() const { return stopped || !owner; }
  void Stop();

  void WaitFor(detail::Wait& next) { wait = &next; }
  void Push(std::coroutine_handle<> coroutine, detail::PromiseBase& promise);

 private:
  friend class Scheduler;

  struct Call {
    std::coroutine_handle<> coroutine;
    detail::PromiseBase* promise;
    uint64_t firstFrame;
  };

  bool IsDue(WakeAt moment, uint64_t frame);
  void Run();
  // Runs the topmost call to its next wait or its end, and says whether there is more to run right now.
  bool RunTop();

  Handle<const Object> owner;
  std::string name;
  FiberKind kind;
  std::optional<Routine> root;
  std::vector<Call> calls;
  detail::Wait* wait = nullptr;
  uint64_t lastFrame = 0;
  bool running = false, stopped = false;
};

class Scheduler {
 public:
  // Runs `routine` to its first wait. It ends at the latest when `owner` does.
  RoutineHandle Start(const Object& owner, Routine routine, std::string name = {}, FiberKind kind = FiberKind::Routine);
  // Stops the owner's fibers of one kind: those of that name, or all of them when it is empty.
  void Stop(const Object& owner, FiberKind kind, std::string_view name = {});
  bool IsRunning(const Object& owner, FiberKind kind, std::string_view name) const;

 private:
  friend class Engine;

  void Resume(WakeAt moment);
  void StopEverything();

  std::vector<std::unique_ptr<Fiber>> fibers;
};

}  // namespace tumbo
