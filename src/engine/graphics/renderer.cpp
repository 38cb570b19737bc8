#include "engine/graphics/renderer.h"

#include <chrono>

#include "engine/graphics/view.h"

namespace tumbo {

void Renderer::Tick(Phase phase) {
  if (phase == Phase::Io) stale |= display->PumpEvents();
  if (phase != Phase::Draw || !(measuring || display->ShowsFrames())) return;
  next.Clear(ScreenSize(), kBlack);
  View().Draw(next);
  if (!std::exchange(stale, false) && next.SamePicture(shown)) return;
  std::swap(shown, next);
  ++drawn;
  const auto start = std::chrono::steady_clock::now();
  display->Show(shown);
  rasterising += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Bitmap Renderer::CaptureScreen() {
  DrawList list;
  list.Clear(ScreenSize(), kBlack);
  View().Draw(list);
  return display->Render(list);
}

Bitmap Renderer::Capture(const Camera& camera, Vec2 pixels) {
  DrawList list;
  list.Clear(pixels, {0, 0, 0, 0});
  View().Draw(list, camera);
  return display->Render(list);
}

}  // namespace tumbo
