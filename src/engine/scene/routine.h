// Routines: sequences that read top to bottom and wait with co_await.
//
//   Routine Card::Reveal() {
//     co_await tween::RotateBy(node(), {0, 90, 0}, 0.2f);
//     co_await Seconds(1);
//     co_await Until([&] { return !speaking; });
//   }
//
// A routine does nothing until it is given to Component::StartRoutine or awaited by another. It outlives the call
// that made it, so it takes its parameters by value and is never a lambda with captures.
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/scene/handle.h"

namespace tumbo {

class Fiber;
template <class T>
class Task;

// Anything with IsDone() can be awaited. It is asked once a frame, from the next frame on. When it also has
// Outcome(), that is what co_await gives.
template <class T>
concept Waitable = requires(T& wait) { static_cast<bool>(wait.IsDone()); };

struct NextFrame {
  bool IsDone() const { return true; }
};

// Resumes after this frame is drawn, which is the moment to read the screen back.
struct EndOfFrame {
  bool IsDone() const { return true; }
};

// Scaled time: stands still while the time scale is 0.
class Seconds {
 public:
  explicit Seconds(double seconds);
  bool IsDone() const;

 private:
  double end;
};

// Ignores the time scale.
class RealSeconds {
 public:
  explicit RealSeconds(double seconds);
  bool IsDone() const;

 private:
  double end;
};

// Waits for a condition. With a limit in scaled seconds it gives up then, and co_await says whether the condition held.
template <class Condition>
class Until {
 public:
  explicit Until(Condition condition) : condition(std::move(condition)) {}
  Until(Condition condition, double limit) : condition(std::move(condition)), limit(Seconds(limit)) {}

  bool IsDone() { return (held = static_cast<bool>(condition())) || (limit && limit->IsDone()); }
  bool Outcome() const { return held; }

 private:
  Condition condition;
  std::optional<Seconds> limit;
  bool held = false;
};

// A routine that was started. Await it to go on when it has ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Handle<Fiber> fiber) : fiber(std::move(fiber)) {}

  bool IsRunning() const;
  bool IsDone() const { return !IsRunning(); }
  // A routine that stops itself runs on to its next wait.
  void Stop() const;

 private:
  Handle<Fiber> fiber;
};

enum class WakeAt { Routines, EndOfFrame };

namespace detail {

struct Wait {
  WakeAt wakeAt = WakeAt::Routines;
  virtual bool IsDone() = 0;
};

struct PromiseBase {
  Fiber* fiber = nullptr;
  std::exception_ptr exception;

  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void unhandled_exception() { exception = std::current_exception(); }

  void Suspend(Wait& wait);
  void Call(std::coroutine_handle<> child, PromiseBase& childPromise);

  // The operand of co_await lives until the routine resumes, so the awaiters only refer to it.
  template <Waitable W>
  struct Poll final : Wait, std::suspend_always {
    PromiseBase& promise;
    W& wait;

    Poll(PromiseBase& promise, W& wait) : promise(promise), wait(wait) {
      if (std::is_same_v<std::remove_cv_t<W>, EndOfFrame>) wakeAt = WakeAt::EndOfFrame;
    }
    bool IsDone() override { return wait.IsDone(); }
    void await_suspend(std::coroutine_handle<>) { promise.Suspend(*this); }
    auto await_resume() {
      if constexpr (requires { wait.Outcome(); }) return wait.Outcome();
    }
  };

  template <class T>
  struct Nested : std::suspend_always {
    PromiseBase& promise;
    Task<T>& child;

    void await_suspend(std::coroutine_handle<>) { promise.Call(child.coroutine, child.coroutine.promise()); }
    T await_resume() {
      auto& finished = child.coroutine.promise();
      if (finished.exception) std::rethrow_exception(finished.exception);
      if constexpr (!std::is_void_v<T>) return std::move(*finished.value);
    }
  };

  template <class W>
    requires Waitable<std::remove_reference_t<W>>
  Poll<std::remove_reference_t<W>> await_transform(W&& wait) {
    return {*this, wait};
  }

  template <class T>
  Nested<T> await_transform(Task<T>&& child) {
    return {{}, *this, child};
  }
};

template <class T>
struct Returns {
  std::optional<T> value;
  void return_value(T result) { value = std::move(result); }
};

template <>
struct Returns<void> {
  void return_void() {}
};

}  // namespace detail

// A routine that gives a T to the routine that awaits it. It runs as part of that routine, and stops with it.
template <class T>
class [[nodiscard("start it with StartRoutine, or co_await it")]] Task {
 public:
  struct promise_type : detail::PromiseBase, detail::Returns<T> {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
  };

  Task(Task&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
  ~Task() {
    if (coroutine) coroutine.destroy();
  }

 private:
  friend class Fiber;
  friend struct detail::PromiseBase;

  explicit Task(std::coroutine_handle<promise_type> coroutine) : coroutine(coroutine) {}

  std::coroutine_handle<promise_type> coroutine;
};

using Routine = Task<void>;

}  // namespace tumbo
