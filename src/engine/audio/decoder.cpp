#include "engine/audio/decoder.h"

namespace tumbo {
namespace {

constexpr int kReadBuffer = 16 * 1024;
// Playlists are not among them, so a download cannot make the module open another file or an address.
constexpr char kFormats[] = "mp3,wav,ogg,flac,aac,mov,gif";
constexpr int64_t kMostPixels = 4096 * 4096;

Failure Explain(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return {text};
}

// A movie's index promises where its last packet lies.
bool IsCutShort(AVStream* track, int64_t fileSize) {
  const AVIndexEntry* last = avformat_index_get_entry(track, avformat_index_get_entries_count(track) - 1);
  return last && last->size > 0 && last->pos + last->size > fileSize;
}

}  // namespace

Result<std::unique_ptr<Decoder>> Decoder::Open(MediaFileRef file, AVMediaType type) {
  // Failures come back as values and reach our own log; FFmpeg's would go straight to standard error.
  [[maybe_unused]] static const bool silenced = (av_log_set_level(AV_LOG_QUIET), true);
  auto decoder = std::make_unique<Decoder>();
  decoder->file = std::move(file);
  if (const auto opened = decoder->OpenContainer(); !opened) return opened.failure();
  if (const auto opened = decoder->OpenTrack(type); !opened) return opened.failure();
  return decoder;
}

Result<std::unique_ptr<Decoder>> Decoder::Adopt(AVFormatContext* context, AVMediaType type) {
  auto decoder = std::make_unique<Decoder>();
  decoder->format.reset(context);
  if (const auto opened = decoder->OpenTrack(type); !opened) return opened.failure();
  return decoder;
}

Result<> Decoder::OpenContainer() {
  auto* buffer = static_cast<uint8_t*>(av_malloc(kReadBuffer));
  input.reset(avio_alloc_context(buffer, kReadBuffer, 0, this, ReadBytes, nullptr, SeekBytes));
  AVFormatContext* context = avformat_alloc_context();
  context->pb = input.get();
  context->format_whitelist = av_strdup(kFormats);
  context->protocol_whitelist = av_strdup("none");
  if (const int error = avformat_open_input(&context, "", nullptr, nullptr); error < 0) return Explain(error);
  format.reset(context);
  return {};
}

Result<> Decoder::OpenTrack(AVMediaType type) {
  for (AVStream* stream : std::span(format->streams, format->nb_streams)) {
    const bool isCoverArt = stream->disposition & AV_DISPOSITION_ATTACHED_PIC;
    if (trackIndex < 0 && stream->codecpar->codec_type == type && !isCoverArt) {
      trackIndex = stream->index;
    } else {
      stream->discard = AVDISCARD_ALL;
    }
  }
  if (trackIndex < 0) return Failure{type == AVMEDIA_TYPE_AUDIO ? "it has no sound" : "it has no pictures"};
  if (file && IsCutShort(format->streams[trackIndex], file->size())) return Failure{"the file is cut short"};

  const AVCodec* kind = avcodec_find_decoder(track().codecpar->codec_id);
  if (!kind) return Failure{"its encoding is unknown"};
  codec.reset(avcodec_alloc_context3(kind));
  avcodec_parameters_to_context(codec.get(), track().codecpar);
  codec->pkt_timebase = track().time_base;
  codec->max_pixels = kMostPixels;
  if (const int error = avcodec_open2(codec.get(), kind, nullptr); error < 0) return Explain(error);
  return {};
}

const AVPacket* Decoder::NextPacket() {
  do {
    av_packet_unref(packet.get());
    if (av_read_frame(format.get(), packet.get()) < 0) return nullptr;
  } while (packet->stream_index != trackIndex);
  packetEnd = av_sat_add64(packet->pts == AV_NOPTS_VALUE ? packetEnd : packet->pts, packet->duration);
  return packet.get();
}

const AVFrame* Decoder::NextFrame() {
  for (bool draining = false;;) {
    const int status = avcodec_receive_frame(codec.get(), frame.get());
    if (status == 0) return frame.get();
    if (status == AVERROR_EOF || draining) return nullptr;
    const AVPacket* next = NextPacket();
    draining = !next;
    avcodec_send_packet(codec.get(), next);
  }
}

void Decoder::Seek(double seconds) {
  const auto ticks = static_cast<int64_t>(seconds / av_q2d(track().time_base));
  av_seek_frame(format.get(), trackIndex, ticks, AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(codec.get());
}

void Decoder::FreeInput(AVIOContext** input) {
  av_freep(&(*input)->buffer);
  avio_context_free(input);
}

int Decoder::ReadBytes(void* self, uint8_t* into, int count) {
  auto& decoder = *static_cast<Decoder*>(self);
  const auto read = static_cast<int>(decoder.file->Read(decoder.cursor, {into, static_cast<size_t>(count)}));
  decoder.cursor += read;
  return read > 0 ? read : AVERROR_EOF;
}

int64_t Decoder::SeekBytes(void* self, int64_t offset, int from) {
  auto& decoder = *static_cast<Decoder*>(self);
  if (from == AVSEEK_SIZE) return decoder.file->size();
  if (from != SEEK_SET || offset < 0) return AVERROR(EINVAL);
  return decoder.cursor = offset;
}

}  // namespace tumbo
