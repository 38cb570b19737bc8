// Weak references. Whatever outlives a frame points at nodes and components through a Handle, never a pointer.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace tumbo {

struct DeadHandle : std::logic_error {
  DeadHandle() : logic_error("followed a handle whose object is gone") {}
};

// The base of everything that a Handle can point at, and of everything that can own a callback or a routine.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

 protected:
  // Kills the handles ahead of the destructors, so that none leads into a half-destroyed object.
  void ExpireHandles() { life.reset(); }

 private:
  template <class T>
  friend class Handle;

  std::shared_ptr<void> life = std::make_shared<char>();
};

// Tests false when empty or once its object is gone, and throws DeadHandle when followed then. Main thread only.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T& object) : target(&object), life(static_cast<const Object&>(object).life) {}
  Handle(T* object) {
    if (object) *this = *object;
  }
  template <class U>
    requires std::convertible_to<U*, T*>
  Handle(const Handle<U>& other) : target(other.get()), life(other.life) {}

  // Null when the handle is dead.
  T* get() const { return life.expired() ? nullptr : target; }
  explicit operator bool() const { return !life.expired(); }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (life.expired()) throw DeadHandle();
    return *target;
  }

  bool operator==(const Handle& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }

 private:
  template <class U>
  friend class Handle;

  T* target = nullptr;
  std::weak_ptr<void> life;
};

}  // namespace tumbo
