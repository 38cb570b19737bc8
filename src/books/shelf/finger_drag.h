// The shelves' swipe: a press that goes further than 5% of the screen's width, and more along the axis than
// across it, turns one page, however far it goes on.
#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace tumbo {

class FingerDrag : public Component {
 public:
  enum class Axis { Horizontal, Vertical };

  // Up turns to the next page; on the horizontal axis, left does.
  Axis axis = Axis::Vertical;
  // While it says so, presses are ignored.
  std::function<bool()> busy;
  std::function<void()> NextPage, PreviousPage;

 protected:
  void OnCreate() override;

 private:
  void OnMoved(Vec2 moved);

  bool spent = false;
};

}  // namespace tumbo
