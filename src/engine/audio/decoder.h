// One track of a media file, decoded frame by frame with FFmpeg. Only sound, video and a host's camera include this.
#pragma once

#include "engine/audio/media_file.h"
#include "engine/audio/media_library.h"

namespace tumbo {

class Decoder {
 public:
  explicit Decoder(const MediaLibrary& av) : av(av) {}

  // The format is told by the content. Nothing but `file` is ever opened, whatever it refers to.
  static Result<std::unique_ptr<Decoder>> Open(MediaFileRef file, AVMediaType type);

  // Takes over an input that is open already, such as a camera.
  static Result<std::unique_ptr<Decoder>> Adopt(AVFormatContext* context, AVMediaType type);

  const AVStream& track() const { return *format->streams[trackIndex]; }
  std::string_view formatName() const { return format->iformat->name; }
  double ToSeconds(int64_t ticks) const { return static_cast<double>(ticks) * av_q2d(track().time_base); }
  const MediaLibrary& library() const { return av; }

  // Null at the end. What they give is valid until the next call. Damaged packets are skipped.
  const AVFrame* NextFrame();
  const AVPacket* NextPacket();
  // Goes to the last key frame at or before that time.
  void Seek(double seconds);

  // The last packet that was read, by either call: where it ends, in seconds.
  double readUpTo() const { return ToSeconds(packetEnd); }

  // What the pictures that every video decoder and its readers hold take, in bytes.
  static size_t PictureBytes();

 private:
  static void FreeInput(AVIOContext** input);
  static int ReadBytes(void* self, uint8_t* into, int count);
  static int64_t SeekBytes(void* self, int64_t offset, int from);

  // Fails when FFmpeg could not be had.
  static Result<std::unique_ptr<Decoder>> Make();
  Result<> OpenContainer();
  Result<> OpenTrack(AVMediaType type);

  const MediaLibrary& av;
  MediaFileRef file;
  int64_t cursor = 0;
  int64_t packetEnd = 0;
  int trackIndex = -1;
  Owned<AVIOContext, FreeInput> input;
  Owned<AVFormatContext, &MediaLibrary::avformat_close_input> format;
  Owned<AVCodecContext, &MediaLibrary::avcodec_free_context> codec;
  Owned<AVPacket, &MediaLibrary::av_packet_free> packet;
  Owned<AVFrame, &MediaLibrary::av_frame_free> frame;
};

}  // namespace tumbo
