#include "engine/graphics/renderer.h"

#include <algorithm>
#include <ctime>

#include "engine/graphics/view.h"

namespace tumbo {

double ThreadSeconds() {
  timespec used{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

void Renderer::Tick(Phase phase) {
  if (phase == Phase::Io) stale |= display->PumpEvents();
  if (phase != Phase::Draw || !(measuring || display->ShowsFrames())) return;
  // The frame on time shows what this one did, so that what moves keeps an even pace.
  if (Engine::Current().early()) return;
  if (view) {
    view->Retake();
  } else {
    view.emplace();
  }
  next.Clear(ScreenSize(), view->Background());
  view->Draw(next);
  if (!std::exchange(stale, false) && next.SamePicture(shown)) {
    ++framesUnchanged;
    return;
  }
  framesUnchanged = 0;
  // The last frame stays on the screen until the pictures of this one are decoded, and the frames go on meanwhile.
  if (!PicturesReady(next)) {
    stale = true;
    return;
  }
  std::swap(shown, next);
  ++drawn;
  const double start = ThreadSeconds();
  display->Show(shown);
  rasterising += ThreadSeconds() - start;
}

void Renderer::RestWhileStill() {
  // Timers are late by a rest at most, which nobody notices on a screen where nothing moves.
  constexpr int kFramesBeforeResting = 60, kRestMillis = 66;
  if (framesUnchanged > kFramesBeforeResting) display->WaitForEvents(kRestMillis);
}

bool Renderer::PicturesReady(const DrawList& list) const {
  bool ready = true;
  for (const DrawList::Batch& batch : list.batches()) {
    for (const DrawList::Binding& binding : batch.textures) {
      if (binding.texture->decoded() || display->Holds(*binding.texture)) continue;
      binding.texture->Decode();
      ready = false;
    }
  }
  return ready;
}

void Renderer::AwaitPictures(const DrawList& list) const {
  if (PicturesReady(list)) return;
  for (const DrawList::Batch& batch : list.batches()) {
    for (const DrawList::Binding& binding : batch.textures) binding.texture->AwaitDecoding();
  }
}

Bitmap Renderer::Render(const DrawList& list) {
  AwaitPictures(list);
  const double start = ThreadSeconds();
  Bitmap picture = display->Render(list);
  rasterising += ThreadSeconds() - start;
  return picture;
}

Bitmap Renderer::CaptureScreen() { return Render(ScreenList()); }

void Renderer::CaptureScreen(const std::function<void(const Bitmap& rows)>& take) {
  const DrawList list = ScreenList();
  AwaitPictures(list);
  const double start = ThreadSeconds();
  display->Render(list, take);
  rasterising += ThreadSeconds() - start;
}

Bitmap Renderer::CaptureScreen(Rect area) {
  const glm::ivec2 screen = ScreenSize();
  const Rect cut = Bitmap::CropArea(area, screen);
  Bitmap part(static_cast<int>(cut.size.x), static_cast<int>(cut.size.y));
  if (part.rgba.empty()) return part;
  // Rows counted from the top of the screen, as the bands come.
  const int first = screen.y - static_cast<int>(cut.min.y + cut.size.y);
  int top = 0;
  CaptureScreen([&](const Bitmap& rows) {
    for (int y = std::max(first, top); y < std::min(first + part.height, top + rows.height); ++y) {
      std::copy_n(rows.At(static_cast<int>(cut.min.x), y - top), static_cast<size_t>(part.width) * 4,
                  part.At(0, y - first));
    }
    top += rows.height;
  });
  return part;
}

DrawList Renderer::ScreenList() const {
  DrawList list;
  const View view;
  list.Clear(ScreenSize(), view.Background());
  view.Draw(list);
  return list;
}

Bitmap Renderer::Capture(const Camera& camera, Vec2 pixels) {
  DrawList list;
  list.Clear(pixels, {0, 0, 0, 0});
  View().Draw(list, camera);
  return Render(list);
}

}  // namespace tumbo
