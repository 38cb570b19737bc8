// The pictures of a video stream, as bitmaps. Only the video service and a host's camera include this.
#pragma once

#include "engine/audio/demuxer.h"
#include "engine/graphics/bitmap.h"

struct SwsContext;

namespace tumbo {

class FrameReader {
 public:
  explicit FrameReader(std::unique_ptr<Demuxer> source) : demuxer(std::move(source)) {}
  ~FrameReader();

  Vec2 size() const { return {demuxer->stream().codecpar->width, demuxer->stream().codecpar->height}; }
  double seconds() const { return demuxer->seconds(); }
  float frameRate() const;

  // Steps to the next picture; false at the end, where the last one stays.
  bool Advance();
  // Steps or seeks to the picture that is on show at that time.
  void AdvanceTo(double seconds);
  // When the current picture is due.
  double time() const { return currentTime; }
  Bitmap Picture();

 private:
  std::unique_ptr<Demuxer> demuxer;
  AVFrame* current = av_frame_alloc();
  double currentTime = -1;
  SwsContext* converter = nullptr;
};

}  // namespace tumbo
