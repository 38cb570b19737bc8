#include "engine/video/gif.h"

#include "engine/base/log.h"
#include "engine/video/frame_reader.h"

namespace tumbo {
namespace {

constexpr size_t kMostBytes = 128 << 20;

}  // namespace

Result<std::vector<GifFrame>> DecodeGif(std::string bytes) {
  std::vector<GifFrame> frames;
  const auto reader = FrameReader::Open(MediaFile::FromBytes(std::move(bytes)));
  for (size_t total = 0; reader && total < kMostBytes && (*reader)->Advance();) {
    Bitmap picture = (*reader)->Picture();
    total += picture.rgba.size();
    frames.push_back({Texture::FromBitmap(std::move(picture)), static_cast<float>((*reader)->duration())});
  }
  if (!frames.empty()) return frames;
  const Failure failure = reader ? Failure{"it has no pictures"} : reader.failure();
  LogError("cannot read a GIF: {}", failure.reason);
  return failure;
}

}  // namespace tumbo
