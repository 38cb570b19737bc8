// The swipe that turns a shelf's or a map's pages: a press that goes further than 5% of the screen's width, and more
// along the axis than across it, turns one page, however far it goes on. It reads the pointer itself, under whatever is
// on screen, so that a press that the sliding row's blocker takes still counts once the row has stopped.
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
  // While it says so, the pointer is not looked at.
  std::function<bool()> busy;
  std::function<void()> NextPage, PreviousPage;

 protected:
  void OnUpdate() override;

 private:
  Vec2 _MousePos;
  // Set by a press, cleared once it has gone far enough to turn or not.
  bool _IsInvaild = false;
};

}  // namespace tumbo
