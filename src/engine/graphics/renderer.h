// Draws the scene once a frame, unless it looks just as it did, and takes pictures of it.
#pragma once

#include <memory>

#include "engine/graphics/camera.h"
#include "engine/graphics/display.h"
#include "engine/graphics/view.h"
#include "engine/scene/engine.h"

namespace tumbo {

// The processor time that this thread has used.
double ThreadSeconds();

class Renderer : public Service {
 public:
  explicit Renderer(std::shared_ptr<Display> display = OpenHeadlessDisplay()) : display(std::move(display)) {}

  // Prepares every frame for the GPU even where nothing is shown, so that its cost can be measured.
  bool measuring = false;

  // Draws off screen, at the list's full size.
  Bitmap Render(const DrawList& list);
  Bitmap CaptureScreen();
  // A band of rows at a time, top first, so that the whole screen need never be held.
  void CaptureScreen(const std::function<void(const Bitmap& rows)>& take);
  // Just that part, from the bottom left, as Bitmap::Crop cuts it out of the whole screen, which is never held.
  Bitmap CaptureScreen(Rect area);
  // What the camera sees, on a clear background.
  Bitmap Capture(const Camera& camera, Vec2 pixels);

  // Call it between frames: once the picture has stood still for a while, it waits a moment for input.
  void RestWhileStill();

  // Of the last frame that was prepared.
  int drawCalls() const { return static_cast<int>(shown.batches().size()); }
  // How many frames differed from the one before.
  int framesDrawn() const { return drawn; }
  // The seconds spent in the display's own drawing so far, on this thread, pictures taken off screen included.
  double secondsRasterising() const { return rasterising; }

  void Tick(Phase phase) override;

 private:
  DrawList ScreenList() const;
  // Whether the display can take every picture of the list without this thread decoding one. Those that it cannot
  // take yet are decoded on workers meanwhile, each to what the list shows of it at `pixelsPerUnit`, and so are those
  // that it holds smaller than that. `sharper` tells of a picture decoded again at a larger size.
  bool PicturesReady(const DrawList& list, float pixelsPerUnit, bool& sharper);
  // The same, at the list's own size, for a picture that is wanted now: what the workers are decoding is waited for,
  // and the rest is decoded as the display takes it.
  void AwaitPictures(const DrawList& list);
  // The pictures from files of the list, each with the screen pixels that a texel of it covers at most, and the part of
  // it that goes up: what the graphics that show it said they show of it, if the list shows no more, else the whole.
  void CollectStretches(const DrawList& list);
  // Makes `part` what a frame that shows it of the picture decodes: the part that was decoded last, or once a frame
  // shows beyond that, the whole, and tells whether it does.
  static bool CutShort(const Texture& texture, Rect& part);
  // What a picture is decoded to when a texel of it covers `stretch` units of the screen.
  static glm::ivec2 WantedPixels(const Texture& texture, float stretch, float pixelsPerUnit = 1);
  // The display's pixels for a unit of the screen.
  float PixelsPerUnit() const;
  // Lets go of what the workers decoded for pictures that the frames have left out for a while, or, with `all`, of
  // every decode that is done and was not taken: a picture that the screen no longer shows would keep it for ever.
  void LetGoOfUnshown(bool all);

  std::shared_ptr<Display> display;
  // Kept from frame to frame for the room its lists have.
  std::optional<View> view;
  DrawList shown, next;
  // The screen pixels that a texel of each picture of a frame covers at most, and the part of it that goes up.
  struct Shown {
    TextureRef texture;
    float stretch = 0;
    Rect part;
  };
  std::vector<Shown> stretches;
  // The pictures sent to the workers to decode, and for how many frames in a row each has been left out since.
  struct Asked {
    std::weak_ptr<Texture> texture;
    int framesLeftOut = 0;
  };
  std::vector<Asked> asked;
  // Some picture on show is being decoded again at a larger size.
  bool sharpening = false;
  bool stale = true;
  int drawn = 0, framesUnchanged = 0;
  double rasterising = 0;
};

}  // namespace tumbo
