// Slow work off the main thread: `bool ok = co_await OnWorker([path] { return Unpack(path); });`
// The work goes on when its routine dies, so it captures by value and touches nothing of the engine.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace tumbo {

namespace detail {
// Runs `work` on another thread, and `done` on this one at the start of a later frame.
void SubmitWork(std::function<void()> work, std::function<void()> done);
}  // namespace detail

template <class T>
class Work {
 public:
  explicit Work(std::function<T()> work) {
    detail::SubmitWork([state = state, work = std::move(work)] { state->value = work(); },
                       [state = state] { state->done = true; });
  }

  bool IsDone() const { return state->done; }
  // Throws when the work did.
  T Outcome() const { return std::move(state->value.value()); }

 private:
  struct State {
    std::optional<T> value;
    bool done = false;
  };
  std::shared_ptr<State> state = std::make_shared<State>();
};

// Starts threads that wait for work, so that the first frames to hand some out do not start their own.
void StartWorkers(int count);

// Under the virtual clock the next frame waits for it.
template <class Function>
Work<std::invoke_result_t<Function>> OnWorker(Function work) {
  return Work<std::invoke_result_t<Function>>(std::move(work));
}

}  // namespace tumbo
