#include "engine/graphics/renderer.h"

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
  const View view;
  next.Clear(ScreenSize(), view.Background());
  view.Draw(next);
  if (!std::exchange(stale, false) && next.SamePicture(shown)) {
    ++framesUnchanged;
    return;
  }
  framesUnchanged = 0;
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

Bitmap Renderer::Render(const DrawList& list) {
  const double start = ThreadSeconds();
  Bitmap picture = display->Render(list);
  rasterising += ThreadSeconds() - start;
  return picture;
}

Bitmap Renderer::CaptureScreen() { return Render(ScreenList()); }

void Renderer::CaptureScreen(const std::function<void(const Bitmap& rows)>& take) {
  const double start = ThreadSeconds();
  display->Render(ScreenList(), take);
  rasterising += ThreadSeconds() - start;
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
