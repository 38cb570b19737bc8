// Callbacks that have an owner and fall silent when it is gone, which makes capturing `this` safe.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/fault.h"
#include "engine/scene/handle.h"

namespace tumbo {

// One owned function: `{*this, [this](int score) { ... }}`. The function may leave out all of the arguments.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}
  template <class Function>
  Callback(const Object& owner, Function function) : owner(owner) {
    if constexpr (std::is_invocable_v<Function&, Args...>) {
      call = std::move(function);
    } else {
      call = [function = std::move(function)](Args...) mutable { function(); };
    }
  }

  explicit operator bool() const { return owner && call; }
  bool OwnedBy(const Object& object) const { return owner == &object; }

  void operator()(Args... args) const {
    if (!*this) return;
    Guarded([&] { call(std::forward<Args>(args)...); });
  }

 private:
  Handle<const Object> owner;
  std::function<void(Args...)> call;
};

// Any number of owned functions, called in the order they were connected. A listener may do anything from inside,
// even destroy the signal: one that is disconnected meanwhile is skipped, and a new one waits for the next Emit.
template <class... Args>
class Signal {
  struct Slot {
    Callback<Args...> callback;
    bool connected = true;
  };

 public:
  class Connection {
   public:
    void Disconnect() {
      if (const auto live = slot.lock()) live->connected = false;
    }

   private:
    friend Signal;
    std::weak_ptr<Slot> slot;
  };

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  ~Signal() { Clear(); }

  template <class Function>
  Connection Connect(const Object& owner, Function function) {
    std::erase_if(slots, [](const auto& slot) { return !slot->connected || !slot->callback; });
    Connection connection;
    connection.slot = slots.emplace_back(std::make_shared<Slot>(Callback<Args...>(owner, std::move(function))));
    return connection;
  }

  void Disconnect(const Object& owner) {
    for (const auto& slot : slots) slot->connected &= !slot->callback.OwnedBy(owner);
  }

  void Clear() {
    for (const auto& slot : slots) slot->connected = false;
    slots.clear();
  }

  bool HasListeners() const {
    for (const auto& slot : slots) {
      if (slot->connected && slot->callback) return true;
    }
    return false;
  }

  void Emit(Args... args) const {
    for (const auto listeners = slots; const auto& slot : listeners) {
      if (slot->connected) slot->callback(args...);
    }
  }

 private:
  std::vector<std::shared_ptr<Slot>> slots;
};

}  // namespace tumbo
