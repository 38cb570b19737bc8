// The pictures of a video track, as bitmaps. Only the video service and a host's camera include this.
#pragma once

#include "engine/audio/decoder.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture_file.h"
#include "engine/graphics/texture.h"

namespace tumbo {

// Touches nothing of the engine, so it may be used on any one thread at a time.
class FrameReader {
 public:
  // Decodes nothing yet.
  static Result<std::shared_ptr<FrameReader>> Open(MediaFileRef file);
  explicit FrameReader(std::unique_ptr<Decoder> source) : decoder(std::move(source)) {}
  ~FrameReader();

  // As the file's header has them, turned as it says to show them; a GIF's says nothing of its length.
  Vec2 size() const;
  double seconds() const { return decoder->ToSeconds(std::max<int64_t>(decoder->track().duration, 0)); }
  float frameRate() const;

  // Steps to the next picture; false at the end, where the last one stays.
  bool Advance();
  // Steps or seeks to the picture that is on show at that time.
  void AdvanceTo(double seconds);
  // Seconds: when the current picture is due, and how long it stays.
  double time() const { return currentTime; }
  double duration() const { return decoder->ToSeconds(current->pkt_duration); }
  // Upright, as the track's display matrix says: a phone writes how it was held.
  Bitmap Picture();
  // The same picture as the decoder made it, which the GPU turns into the same colours: none for a picture that is
  // not 4:2:0 with even sides, which is only had as a bitmap.
  std::optional<Planes> PlanarPicture() const;

 private:
  std::unique_ptr<Decoder> decoder;
  Owned<AVFrame, &MediaLibrary::av_frame_free> current{decoder->library().av_frame_alloc()};
  double currentTime = -1;
  Orientation orientation = Orientation::Upright;
  SwsContext* converter = nullptr;
};

}  // namespace tumbo
