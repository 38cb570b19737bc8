// Where frames go and input comes from. A host may lend one display to many engines in turn.
#pragma once

#include <algorithm>
#include <functional>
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
  // The frame that Show showed last stays on the screen for one more, unchanged.
  virtual void ShownAgain(const DrawList&) {}
  // Whether the texture's pixels as they stand are held already, so that drawing it again needs no decoding.
  virtual bool Holds(const Texture&) const { return false; }
  // What the pictures held there take, in bytes.
  virtual size_t HeldBytes() const { return 0; }
  // How many times a picture was given new room there.
  virtual size_t StoragesMade() const { return 0; }
  // The size in pixels of what frames are shown on, which the user may change; empty where nothing is shown.
  virtual Vec2 Room() const { return {}; }
  // Draws off screen, at the list's full size, handing the picture over a band of rows at a time, top first.
  virtual void Render(const DrawList& list, const std::function<void(const Bitmap& rows)>& take) = 0;
  // The whole picture, made once the first band is drawn, so that it is never held beside pictures still to be sent
  // up.
  Bitmap Render(const DrawList& list) {
    Bitmap picture(0, 0);
    int filled = 0;
    Render(list, [&](const Bitmap& rows) {
      if (picture.rgba.empty()) picture = Bitmap(rows.width, static_cast<int>(list.size().y));
      std::copy(rows.rgba.begin(), rows.rgba.end(), picture.At(0, filled));
      filled += rows.height;
    });
    return picture;
  }
};

// Shows nothing, and starts OpenGL only when a picture is asked for. Pictures out of sight stay uploaded up to
// `spareBytes`, as a window's do.
std::shared_ptr<Display> OpenHeadlessDisplay(size_t spareBytes = 0);

}  // namespace tumbo
