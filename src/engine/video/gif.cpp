/*
 * Reads a GIF in two steps: ReadPictures decodes the bytes to bitmaps, and FramesOf makes textures
 * of them or logs the failure. DecodeGif runs both in place, while LoadGif leaves only the first
 * to a worker.
 */
#include "engine/video/gif.h"

#include "engine/base/log.h"
#include "engine/io/worker.h"
#include "engine/video/frame_reader.h"

namespace tumbo {
namespace {

constexpr size_t kMostBytes = 128 << 20;

struct GifPicture {
  Bitmap pixels;
  float seconds;
};

// Touches nothing of the engine, so that a worker can do it.
Result<std::vector<GifPicture>> ReadPictures(std::string bytes) {
  std::vector<GifPicture> pictures;
  const auto reader = FrameReader::Open(MediaFile::FromBytes(std::move(bytes)));
  // The total is checked before each picture, so a long GIF is cut short rather than refused: at
  // 1000 by 1000, 4,000,000 bytes each, the 34th picture is the last.
  for (size_t total = 0; reader && total < kMostBytes && (*reader)->Advance();) {
    Bitmap picture = (*reader)->Picture();
    total += picture.rgba.size();
    pictures.push_back({std::move(picture), static_cast<float>((*reader)->duration())});
  }
  if (!pictures.empty()) return pictures;
  return reader ? Failure{"it has no pictures"} : reader.failure();
}

Result<std::vector<GifFrame>> FramesOf(Result<std::vector<GifPicture>> pictures) {
  if (!pictures) {
    LogError("cannot read a GIF: {}", pictures.failure().reason);
    return pictures.failure();
  }
  std::vector<GifFrame> frames;
  for (GifPicture& picture : *pictures)
    frames.push_back({Texture::FromBitmap(std::move(picture.pixels)), picture.seconds});
  return frames;
}

}  // namespace

Result<std::vector<GifFrame>> DecodeGif(std::string bytes) { return FramesOf(ReadPictures(std::move(bytes))); }

Task<Result<std::vector<GifFrame>>> LoadGif(std::string bytes) {
  // A lambda's captures are const, so the string sits behind a pointer to be moved out rather than
  // copied.
  auto pictures = co_await OnWorker(
      [bytes = std::make_shared<std::string>(std::move(bytes))] { return ReadPictures(std::move(*bytes)); });
  co_return FramesOf(std::move(pictures));
}

}  // namespace tumbo
