// A value, or the reason why there is none. Bad input and failed I/O come back this way; they never throw.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tumbo {

struct Failure {
  std::string reason;
};

template <class T = std::monostate>
class [[nodiscard]] Result {
 public:
  Result() = default;
  Result(T value) : state(std::move(value)) {}
  Result(Failure failure) : state(std::move(failure)) {}

  explicit operator bool() const { return state.index() == 0; }
  T& operator*() & { return std::get<0>(state); }
  T&& operator*() && { return std::get<0>(std::move(state)); }
  const T& operator*() const& { return std::get<0>(state); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }
  const Failure& failure() const { return std::get<1>(state); }

 private:
  std::variant<T, Failure> state;
};

}  // namespace tumbo
