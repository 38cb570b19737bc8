#include "engine/video/gif.h"

#include "engine/base/log.h"
#include "engine/video/frame_reader.h"

namespace tumbo {
namespace {

constexpr size_t kMostBytes = 128 << 20;

}  // namespace

Result<std::vector<GifFrame>> DecodeGif(std::string bytes) {
  std::vector<GifFrame> frames;
  if (auto opened = Demuxer::Open(std::make_shared<const std::string>(std::move(bytes)), AVMEDIA_TYPE_VIDEO)) {
    FrameReader reader(*std::move(opened));
    double shownAt = 0;
    for (size_t total = 0; total < kMostBytes && reader.Advance();) {
      if (!frames.empty()) frames.back().seconds = static_cast<float>(reader.time() - shownAt);
      shownAt = reader.time();
      Bitmap picture = reader.Picture();
      total += picture.rgba.size();
      const auto rest = static_cast<float>(reader.seconds() - shownAt);
      frames.push_back({Texture::FromBitmap(std::move(picture)), rest > 0 ? rest : 1 / reader.frameRate()});
    }
  }
  if (!frames.empty()) return frames;
  LogError("cannot read a GIF");
  return Failure{"not a GIF"};
}

}  // namespace tumbo
