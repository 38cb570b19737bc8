#include "util/kiv_screenshot.h"

#include <cstring>

#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/worker.h"
#include "util/kiv_tool.h"

namespace tumbo::KivTool {
namespace {

Renderer& renderer() { return Engine::Current().Get<Renderer>(); }

// Always of the rectangle's size; clear where that reaches beyond the picture. A rectangle within the picture is moved
// to its start in place: a new screenful, zeroed and copied into, would cost the frame as long as the rest of it.
Bitmap CutOut(Bitmap&& picture, Rect rect) {
  const glm::ivec2 corner = rect.min, size = glm::max(rect.size, 1.f);
  if (corner == glm::ivec2() && size == glm::ivec2(picture.width, picture.height)) return std::move(picture);
  const int top = picture.height - corner.y - size.y;
  if (corner.x >= 0 && top >= 0 && corner.x + size.x <= picture.width && top + size.y <= picture.height) {
    const size_t rowBytes = static_cast<size_t>(size.x) * 4;
    // Each row lands no later than where it was read, so none is overwritten before it is moved.
    for (int y = 0; y < size.y; ++y) {
      std::memmove(picture.rgba.data() + y * rowBytes, picture.At(corner.x, top + y), rowBytes);
    }
    picture.rgba.resize(rowBytes * size.y);
    picture.width = size.x;
    picture.height = size.y;
    return std::move(picture);
  }
  Bitmap part(size.x, size.y);
  const int left = std::max(corner.x, 0), right = std::min(corner.x + size.x, picture.width);
  for (int y = std::max(top, 0); left < right && y < std::min(top + size.y, picture.height); ++y) {
    std::copy_n(picture.At(left, y), (right - left) * 4, part.At(left - corner.x, y - top));
  }
  return part;
}

Result<> Told(Result<> written, const std::string& fileName) {
  if (written) {
    Log("截取了一张图片: {0}", fileName);
  } else {
    LogError("cannot save a screenshot: {}", written.failure().reason);
  }
  return written;
}

Result<> Save(const Bitmap& picture, const std::string& fileName) {
  return Told(WriteFile(fileName, EncodePng(picture)), fileName);
}

}  // namespace

void ScreenShot(std::string fileName) { ins().StartRoutine(ScreenShotTex(std::move(fileName))); }

Routine ScreenShotTex(std::string fileName, Callback<> action) {
  return ScreenShotTexRect({.size = ScreenSize()}, std::move(fileName), std::move(action));
}

Routine ScreenShotTexRect(Rect rect, std::string fileName, Callback<> action) {
  co_await EndOfFrame();
  // Encoding a screenful takes longer than a frame, so it is done off the main thread.
  Result<> written = co_await OnWorker([picture = CutOut(renderer().CaptureScreen(), rect), fileName] {
    return WriteFile(fileName, EncodePng(picture));
  });
  if (Told(std::move(written), fileName)) action();
}

Result<TextureRef> ScreenShotTexRectCamera(Camera& camera, Rect rect, const std::string& fileName) {
  camera.node().SetActive(true);
  Bitmap picture = CutOut(renderer().Capture(camera, glm::floor(rect.size)), rect);
  if (const auto saved = Save(picture, fileName); !saved) return saved.failure();
  return Texture::FromBitmap(std::move(picture));
}

}  // namespace tumbo::KivTool
