// Where frames go and input comes from. A host may lend one display to many engines in turn.
#pragma once

#include <memory>

#include "engine/graphics/draw_list.h"

namespace tumbo {

class Display {
 public:
  virtual ~Display() = default;

  // Hands what the user did to the current engine. True when the last frame has to be shown again.
  virtual bool PumpEvents() { return false; }
  // Blocks until the user does something, for that long at most.
  virtual void WaitForEvents(int /*millis*/) {}
  virtual bool ShowsFrames() const { return false; }
  virtual void Show(const DrawList&) {}
  // The size in pixels of what frames are shown on, which the user may change; empty where nothing is shown.
  virtual Vec2 Room() const { return {}; }
  // Draws off screen, at the list's full size.
  virtual Bitmap Render(const DrawList& list) = 0;
};

// Shows nothing, and starts OpenGL only when a picture is asked for.
std::shared_ptr<Display> OpenHeadlessDisplay();

}  // namespace tumbo
