// The plain tween: one value, read and written through two functions, on its way to a goal.
#pragma once

#include <functional>

#include "engine/tween/motion.h"

namespace tumbo {

// `read` and `write` are only called while the target lives.
template <class T>
class Glide : public Motion {
 public:
  Glide(tween::Target target, T goal, float seconds, std::function<T()> read, std::function<void(T)> write)
      : Motion(std::move(target), seconds), goal(goal), read(std::move(read)), write(std::move(write)) {}

 protected:
  void Begin() override { start = written = read(); }

  void Show(double time) override {
    const float share = Eased(ease, Progress(time));
    if (!relative) return write(share == 1 ? goal : start + (goal - start) * share);
    // Whatever else moved the value since the last frame moves the whole glide.
    start += read() - written;
    write(start + goal * share);
    written = read();
  }

  T start{}, goal;

 private:
  T written{};
  std::function<T()> read;
  std::function<void(T)> write;
};

}  // namespace tumbo
