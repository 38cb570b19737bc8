#include "engine/audio/decoder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>

#include "engine/audio/clip.h"

namespace tumbo {
namespace {

constexpr int kReadBuffer = 16 * 1024;
// Playlists are not among them, so a download cannot make the module open another file or an address.
constexpr char kFormats[] = "mp3,wav,ogg,flac,aac,mov,gif";
constexpr int64_t kMostPixels = 4096 * 4096;
// FFmpeg looks again at the first packets of a plain sound track, in case they hide another encoding: at every
// doubling of what it has read, with every format it knows, up to megabytes. One look at the first packet will do.
constexpr int64_t kCodecProbeBytes = 32;

// The whitelisted format that the first bytes announce, so that FFmpeg need not try every format it knows on them.
// Null when they announce none, and FFmpeg looks for itself.
const AVInputFormat* Sniff(const MediaFile& file) {
  std::array<uint8_t, 64> head{};
  size_t length = file.Read(0, head);
  const auto starts = [&](size_t at, std::string_view magic) {
    return at + magic.size() <= length && std::equal(magic.begin(), magic.end(), head.begin() + at);
  };
  // A tag of ID3 may come first: ten bytes, then as many as its size says, seven bits a byte.
  int64_t skipped = 0;
  if (starts(0, "ID3") && length >= 10) {
    skipped = 10 + (head[6] << 21 | head[7] << 14 | head[8] << 7 | head[9]) + (head[5] & 0x10 ? 10 : 0);
    length = file.Read(skipped, head);
  }
  const char* name = nullptr;
  if (starts(0, "RIFF") && starts(8, "WAVE")) {
    name = "wav";
  } else if (starts(0, "OggS")) {
    name = "ogg";
  } else if (starts(0, "fLaC")) {
    name = "flac";
  } else if (starts(0, "GIF87a") || starts(0, "GIF89a")) {
    name = "gif";
  } else if (starts(4, "ftyp") || starts(4, "moov") || starts(4, "mdat") || starts(4, "free") || starts(4, "wide")) {
    name = "mov";
  } else if (starts(0, "ADIF")) {
    name = "aac";
  } else if (length >= 2 && head[0] == 0xff && (head[1] & 0xe0) == 0xe0) {
    // Both begin with a frame's sync bits. The layer tells them apart: 0 in AAC, reserved in MPEG.
    const bool layerZero = (head[1] & 0x06) == 0;
    name = !layerZero ? "mp3" : (head[1] & 0xf0) == 0xf0 ? "aac" : nullptr;
  } else if (skipped > 0) {
    name = "mp3";
  }
  return name ? Media()->av_find_input_format(name) : nullptr;
}

Failure Explain(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Media()->av_strerror(error, text, sizeof text);
  return {text};
}

// A movie's index promises where its last packet lies.
bool IsCutShort(AVStream* track, int64_t fileSize) {
  const MediaLibrary& av = *Media();
  const AVIndexEntry* last = av.avformat_index_get_entry(track, av.avformat_index_get_entries_count(track) - 1);
  return last && last->size > 0 && last->pos + last->size > fileSize;
}

std::atomic<size_t> pictureBytes = 0;

void FreePicture(void* size, uint8_t* data) {
  pictureBytes -= reinterpret_cast<uintptr_t>(size);
  Media()->av_freep(&data);
}

// FFmpeg's own pictures come from a pool that keeps as many as were ever held at once, the most a stream's reordering
// needed, until the decoder is closed. These go as soon as the decoder and the reader let go of them, and are laid out
// as FFmpeg's would be: rows widened until each plane's are aligned as the decoder asks, and room to read past the end.
int GetPicture(AVCodecContext* codec, AVFrame* frame, int flags) {
  const MediaLibrary& av = *Media();
  const auto format = static_cast<AVPixelFormat>(frame->format);
  const AVPixFmtDescriptor* kind = av.av_pix_fmt_desc_get(format);
  constexpr uint64_t kOwnLayout = AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_HWACCEL | AV_PIX_FMT_FLAG_BITSTREAM;
  if (!kind || kind->flags & kOwnLayout || !(codec->codec->capabilities & AV_CODEC_CAP_DR1)) {
    return av.avcodec_default_get_buffer2(codec, frame, flags);
  }
  int width = frame->width, height = frame->height, rowAlignment[AV_NUM_DATA_POINTERS] = {};
  av.avcodec_align_dimensions2(codec, &width, &height, rowAlignment);
  int rows[4] = {};
  for (bool aligned = false; !aligned;) {
    if (const int error = av.av_image_fill_linesizes(rows, format, width); error < 0) return error;
    aligned = true;
    for (int plane = 0; plane < 4; ++plane) aligned &= rows[plane] % std::max(rowAlignment[plane], 1) == 0;
    // By its lowest bit that is set, which aligns the next try to twice as much.
    width += width & -width;
  }
  size_t sizes[4] = {};
  const ptrdiff_t strides[4] = {rows[0], rows[1], rows[2], rows[3]};
  if (const int error = av.av_image_fill_plane_sizes(sizes, format, height, strides); error < 0) return error;
  // What FFmpeg's own pool adds: its vector code may read a little past a plane.
  constexpr size_t kSpare = 16 + 64 - 1;
  for (int plane = 0; plane < 4 && sizes[plane]; ++plane) {
    const size_t size = sizes[plane] + kSpare;
    if (size > INT_MAX) return AVERROR(EINVAL);
    auto* data = static_cast<uint8_t*>(av.av_mallocz(size));
    frame->buf[plane] = data ? av.av_buffer_create(data, static_cast<int>(size), FreePicture,
                                                   reinterpret_cast<void*>(static_cast<uintptr_t>(size)), 0)
                             : nullptr;
    if (!frame->buf[plane]) {
      av.av_freep(&data);
      for (int made = 0; made < plane; ++made) av.av_buffer_unref(&frame->buf[made]);
      return AVERROR(ENOMEM);
    }
    pictureBytes += size;
    frame->data[plane] = data;
    frame->linesize[plane] = rows[plane];
  }
  frame->extended_data = frame->data;
  return 0;
}

}  // namespace

size_t Decoder::PictureBytes() { return pictureBytes; }

void PrepareDecoders() {
  const MediaLibrary* av = Media();
  if (!av) return;
  for (const AVCodecID id : {AV_CODEC_ID_MP3, AV_CODEC_ID_AAC, AV_CODEC_ID_VORBIS, AV_CODEC_ID_H264}) {
    const AVCodec* kind = av->avcodec_find_decoder(id);
    Owned<AVCodecContext, &MediaLibrary::avcodec_free_context> codec(kind ? av->avcodec_alloc_context3(kind) : nullptr);
    if (codec) av->avcodec_open2(codec.get(), kind, nullptr);
  }
}

Result<std::unique_ptr<Decoder>> Decoder::Open(MediaFileRef file, AVMediaType type) {
  auto decoder = Make();
  if (!decoder) return decoder.failure();
  (*decoder)->file = std::move(file);
  if (const auto opened = (*decoder)->OpenContainer(); !opened) return opened.failure();
  if (const auto opened = (*decoder)->OpenTrack(type); !opened) return opened.failure();
  return decoder;
}

Result<std::unique_ptr<Decoder>> Decoder::Adopt(AVFormatContext* context, AVMediaType type) {
  auto decoder = Make();
  if (!decoder) return decoder.failure();
  (*decoder)->format.reset(context);
  if (const auto opened = (*decoder)->OpenTrack(type); !opened) return opened.failure();
  return decoder;
}

Result<std::unique_ptr<Decoder>> Decoder::Make() {
  const MediaLibrary* av = Media();
  if (!av) return Failure{"FFmpeg could not be opened"};
  auto decoder = std::make_unique<Decoder>(*av);
  decoder->packet.reset(av->av_packet_alloc());
  decoder->frame.reset(av->av_frame_alloc());
  return decoder;
}

Result<> Decoder::OpenContainer() {
  auto* buffer = static_cast<uint8_t*>(av.av_malloc(kReadBuffer));
  input.reset(av.avio_alloc_context(buffer, kReadBuffer, 0, this, ReadBytes, nullptr, SeekBytes));
  AVFormatContext* context = av.avformat_alloc_context();
  context->pb = input.get();
  context->format_whitelist = av.av_strdup(kFormats);
  context->protocol_whitelist = av.av_strdup("none");
  context->probesize = kCodecProbeBytes;
  if (const int error = av.avformat_open_input(&context, "", Sniff(*file), nullptr); error < 0) return Explain(error);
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

  const AVCodec* kind = av.avcodec_find_decoder(track().codecpar->codec_id);
  if (!kind) return Failure{"its encoding is unknown"};
  codec.reset(av.avcodec_alloc_context3(kind));
  av.avcodec_parameters_to_context(codec.get(), track().codecpar);
  codec->pkt_timebase = track().time_base;
  codec->max_pixels = kMostPixels;
  if (type == AVMEDIA_TYPE_VIDEO) codec->get_buffer2 = GetPicture;
  if (const int error = av.avcodec_open2(codec.get(), kind, nullptr); error < 0) return Explain(error);
  return {};
}

const AVPacket* Decoder::NextPacket() {
  do {
    av.av_packet_unref(packet.get());
    if (av.av_read_frame(format.get(), packet.get()) < 0) return nullptr;
  } while (packet->stream_index != trackIndex);
  packetEnd = av_sat_add64(packet->pts == AV_NOPTS_VALUE ? packetEnd : packet->pts, packet->duration);
  return packet.get();
}

const AVFrame* Decoder::NextFrame() {
  for (bool draining = false;;) {
    const int status = av.avcodec_receive_frame(codec.get(), frame.get());
    if (status == 0) return frame.get();
    if (status == AVERROR_EOF || draining) return nullptr;
    const AVPacket* next = NextPacket();
    draining = !next;
    av.avcodec_send_packet(codec.get(), next);
  }
}

void Decoder::Seek(double seconds) {
  const auto ticks = static_cast<int64_t>(seconds / av_q2d(track().time_base));
  av.av_seek_frame(format.get(), trackIndex, ticks, AVSEEK_FLAG_BACKWARD);
  av.avcodec_flush_buffers(codec.get());
  av.av_frame_unref(frame.get());
}

void Decoder::FreeInput(AVIOContext** input) {
  const MediaLibrary& av = *Media();
  av.av_freep(&(*input)->buffer);
  av.avio_context_free(input);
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
