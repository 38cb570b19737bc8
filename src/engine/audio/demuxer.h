// One stream of a media file, decoded by FFmpeg. Only the audio and video services include this.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/result.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace tumbo {

class Demuxer {
 public:
  using Opened = Result<std::unique_ptr<Demuxer>>;

  // The format is told by content. The file cannot refer to other files or addresses.
  static Opened Open(std::shared_ptr<const std::string> bytes, AVMediaType type);
  static Opened Open(const std::filesystem::path& file, AVMediaType type);
  // Takes over a context that is open already, such as a camera's.
  static Opened Adopt(AVFormatContext* context, AVMediaType type);
  ~Demuxer();

  const AVStream& stream() const { return *format->streams[index]; }
  double seconds() const;

  // Valid until the next call; null at the end.
  const AVFrame* NextFrame();
  // When the frame is due, in seconds.
  double TimeOf(const AVFrame& frame) const;
  // To the last key frame at or before that time.
  void Seek(double seconds);

 private:
  Demuxer();
  static Opened Start(std::unique_ptr<Demuxer> self, const char* path, AVMediaType type);
  bool StartDecoder();

  std::shared_ptr<const std::string> memory;
  size_t cursor = 0;
  AVIOContext* io = nullptr;
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet;
  AVFrame* frame;
  int index = -1;
};

}  // namespace tumbo
