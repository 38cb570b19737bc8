/*
 * Decodes one stream of a media source that comes from memory, from a path or as a context that is
 * open already. The three ways in meet in Start, which picks the stream and opens its decoder;
 * NextFrame then pulls packets through that decoder on demand. One packet and one frame are reused
 * throughout, and Seek moves the same container and decoder that NextFrame reads.
 */
#include "engine/audio/demuxer.h"

#include <algorithm>

namespace tumbo {
namespace {

constexpr int kBufferSize = 16 << 10;
constexpr int64_t kMostPixels = 4096 * 4096;

}  // namespace

Demuxer::Demuxer() : packet(av_packet_alloc()), frame(av_frame_alloc()) { av_log_set_level(AV_LOG_QUIET); }

// The container is closed before the reader beneath it. FFmpeg leaves a reader that the caller
// supplied alone, so it is freed here, and its buffer by way of io, since FFmpeg may have replaced
// the first one.
Demuxer::~Demuxer() {
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  if (io) av_freep(&io->buffer);
  avio_context_free(&io);
}

Demuxer::Opened Demuxer::Open(std::shared_ptr<const std::string> bytes, AVMediaType type) {
  const auto read = [](void* opaque, uint8_t* into, int most) {
    auto& self = *static_cast<Demuxer*>(opaque);
    // The cursor never passes the size, beyond which copy would throw. At the size it gives 0,
    // reported as the end.
    const size_t count = self.memory->copy(reinterpret_cast<char*>(into), most, self.cursor);
    self.cursor += count;
    return count > 0 ? static_cast<int>(count) : AVERROR_EOF;
  };
  const auto seek = [](void* opaque, int64_t offset, int whence) -> int64_t {
    auto& self = *static_cast<Demuxer*>(opaque);
    const int64_t size = std::ssize(*self.memory);
    if (whence & AVSEEK_SIZE) return size;
    if ((whence & ~AVSEEK_FORCE) != SEEK_SET || offset < 0 || offset > size) return -1;
    return static_cast<int64_t>(self.cursor = offset);
  };
  std::unique_ptr<Demuxer> self(new Demuxer);
  self->memory = std::move(bytes);
  self->io = avio_alloc_context(static_cast<uint8_t*>(av_malloc(kBufferSize)), kBufferSize, 0, self.get(), read,
                                nullptr, seek);
  self->format = avformat_alloc_context();
  self->format->pb = self->io;
  return Start(std::move(self), "", type);
}

Demuxer::Opened Demuxer::Open(const std::filesystem::path& file, AVMediaType type) {
  // Without the prefix, a name such as a:b.mp3 would be taken for an address with the protocol a.
  return Start(std::unique_ptr<Demuxer>(new Demuxer), ("file:" + file.string()).c_str(), type);
}

Demuxer::Opened Demuxer::Adopt(AVFormatContext* context, AVMediaType type) {
  std::unique_ptr<Demuxer> self(new Demuxer);
  self->format = context;
  return Start(std::move(self), nullptr, type);
}

Demuxer::Opened Demuxer::Start(std::unique_ptr<Demuxer> self, const char* path, AVMediaType type) {
  if (path) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", "mp3,wav,ogg,mov,gif", 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // On failure this frees the context and nulls the pointer, so the destructor has nothing left
    // to close.
    const int status = avformat_open_input(&self->format, path, nullptr, &options);
    av_dict_free(&options);
    if (status < 0) return Failure{"not a media file"};
  }
  if (avformat_find_stream_info(self->format, nullptr) < 0) return Failure{"the media file is damaged"};
  self->index = av_find_best_stream(self->format, type, -1, -1, nullptr, 0);
  if (self->index < 0) return Failure{std::string("the file has no ") + av_get_media_type_string(type)};
  if (!self->StartDecoder()) return Failure{"the media file's encoding is unknown"};
  return self;
}

bool Demuxer::StartDecoder() {
  const AVCodec* decoder = avcodec_find_decoder(stream().codecpar->codec_id);
  codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
  if (!codec || avcodec_parameters_to_context(codec, stream().codecpar) < 0) return false;
  codec->pkt_timebase = stream().time_base;
  codec->max_pixels = kMostPixels;
  return avcodec_open2(codec, decoder, nullptr) == 0;
}

double Demuxer::seconds() const {
  // For example, 441000 ticks of 1/44100 s make 10 s. Failing that, the container's duration
  // counts, in microseconds; an unknown one is negative and gives 0.
  if (stream().duration > 0) return static_cast<double>(stream().duration) * av_q2d(stream().time_base);
  return static_cast<double>(std::max<int64_t>(format->duration, 0)) / AV_TIME_BASE;
}

const AVFrame* Demuxer::NextFrame() {
  for (bool drained = false;;) {
    const int status = avcodec_receive_frame(codec, frame);
    if (status == 0) return frame;
    if (status == AVERROR_EOF || drained) return nullptr;
    // At the end, a null packet makes the decoder hand out the frames it still holds.
    drained = av_read_frame(format, packet) < 0;
    // A damaged packet is skipped, which a listener hardly notices.
    if (drained || packet->stream_index == index) avcodec_send_packet(codec, drained ? nullptr : packet);
    av_packet_unref(packet);
  }
}

double Demuxer::TimeOf(const AVFrame& shown) const {
  const int64_t start = stream().start_time == AV_NOPTS_VALUE ? 0 : stream().start_time;
  if (shown.best_effort_timestamp == AV_NOPTS_VALUE) return 0;
  return (static_cast<double>(shown.best_effort_timestamp) - static_cast<double>(start)) * av_q2d(stream().time_base);
}

void Demuxer::Seek(double time) {
  av_seek_frame(format, index, static_cast<int64_t>(time / av_q2d(stream().time_base)), AVSEEK_FLAG_BACKWARD);
  // Drops what was decoded ahead of the jump, and lets a decoder that had reached its end take
  // packets again.
  avcodec_flush_buffers(codec);
}

}  // namespace tumbo
