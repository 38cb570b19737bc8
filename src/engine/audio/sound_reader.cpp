/*
 * Sound passes through one buffer, `ready`, which holds converted values. Read copies out of it,
 * and once it is used up Refill puts in the next piece, taken from samples in memory or from one
 * decoded frame of the file. The converter carries state from piece to piece, so pieces must reach
 * it in order, and at the end of the source it is emptied of what it still holds back.
 */
#include "engine/audio/sound_reader.h"

#include "engine/audio/decoder.h"

namespace tumbo {
namespace {

constexpr size_t kFramesPerPiece = 2048;
// Compressed frames lean on those before them, so a seek lands early and drops the run-up.
constexpr double kRunUpSeconds = 0.2;

// Gives null when the media library is missing or refuses the formats. Convert then leaves `ready`
// empty, and the sound reads as one without content.
std::shared_ptr<SwrContext> MakeConverter(AVSampleFormat encoding, SoundFormat given, SoundFormat wanted) {
  const MediaLibrary* av = Media();
  if (!av) return nullptr;
  AVChannelLayout from, to;
  av->av_channel_layout_default(&from, given.channels);
  av->av_channel_layout_default(&to, wanted.channels);
  SwrContext* context = nullptr;
  av->swr_alloc_set_opts2(&context, &to, AV_SAMPLE_FMT_FLT, wanted.rate, &from, encoding, given.rate, 0, nullptr);
  // Ownership is taken before swr_init, so a context that fails to initialise is freed on the way
  // out.
  Owned<SwrContext, &MediaLibrary::swr_free> converter(context);
  if (!converter) return nullptr;
  // Mixing channels down must not take a value beyond 1.
  av->av_opt_set_double(context, "rematrix_maxval", 1, 0);
  if (av->swr_init(context) < 0) return nullptr;
  return converter;
}

}  // namespace

SoundReader::SoundReader(SoundData sound, SoundFormat wanted, double fromSeconds)
    : sound(std::move(sound)), wanted(wanted), fromSeconds(fromSeconds) {
  // The parameter `sound` has been moved from by now, hence the member.
  const SoundFormat given = this->sound.format;
  // Cutting to whole frames before multiplying keeps the start on a frame's first channel: 0.5 s
  // of stereo at 44,100 is 22,050 frames, or index 44,100.
  samplesTaken = static_cast<size_t>(fromSeconds * given.rate) * given.channels;
}

SoundReader::~SoundReader() = default;

size_t SoundReader::Read(std::span<float> values, bool loop) {
  size_t written = ReadOn(values);
  while (written < values.size() && loop) {
    Rewind();
    const size_t more = ReadOn(values.subspan(written));
    // A fresh pass that gives nothing means an empty sound, which would otherwise be rewound for
    // ever.
    if (more == 0) break;
    written += more;
  }
  return written;
}

size_t SoundReader::ReadOn(std::span<float> values) {
  size_t written = 0;
  // Refill may succeed and still leave `ready` empty, as when a whole frame belongs to the run-up,
  // so the loop asks again until it says false.
  while (written < values.size() && (readyTaken < ready.size() || Refill())) {
    const size_t count = std::min(values.size() - written, ready.size() - readyTaken);
    std::copy_n(ready.data() + readyTaken, count, values.data() + written);
    readyTaken += count;
    written += count;
  }
  return written;
}

void SoundReader::Rewind() {
  // Opening afresh drops the encoder's lead-in exactly, which a seek does not in every format.
  decoder.reset();
  converter.reset();
  ready.clear();
  // A loop goes back to the start of the sound, not to the point where reading began.
  fromSeconds = 0;
  samplesTaken = readyTaken = 0;
  drained = false;
}

bool SoundReader::Refill() {
  if (drained) return false;
  ready.clear();
  readyTaken = 0;
  // The call that meets the end still returns true, so that the converter's tail is copied out;
  // the next one returns false.
  drained = !(sound.samples ? TakeSamples() : TakeFrame());
  if (drained && converter) {
    const auto [encoding, channels, rate] = converterInput;
    // Null input flushes the converter. The format must be the one it was made for, or Convert
    // would replace it and lose the tail.
    Convert(nullptr, 0, encoding, {channels, rate});
  }
  return true;
}

bool SoundReader::TakeSamples() {
  if (samplesTaken >= sound.samples->size()) return false;
  const size_t count = std::min(sound.samples->size() - samplesTaken, kFramesPerPiece * sound.format.channels);
  const auto* piece = reinterpret_cast<const uint8_t*>(sound.samples->data() + samplesTaken);
  Convert(&piece, static_cast<int>(count) / sound.format.channels, AV_SAMPLE_FMT_FLT, sound.format);
  samplesTaken += count;
  return true;
}

bool SoundReader::TakeFrame() {
  if (!decoder && !OpenFile()) return false;
  const AVFrame* frame = decoder->NextFrame();
  if (!frame) return false;
  Convert(const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples, frame->format,
          {frame->ch_layout.nb_channels, frame->sample_rate});
  if (fromSeconds > 0 && frame->pts != AV_NOPTS_VALUE) {
    // Reading from 5 s, a frame stamped 4.875 s is 0.125 s early: at 48,000 that skips 6,000
    // frames, or 12,000 stereo values, and a shorter frame is skipped whole. From 5 s on the clamp
    // gives 0 and nothing is lost.
    const double early = std::clamp(fromSeconds - decoder->ToSeconds(frame->pts), 0.0, fromSeconds);
    readyTaken = std::min(ready.size(), static_cast<size_t>(early * wanted.rate) * wanted.channels);
  }
  return true;
}

bool SoundReader::OpenFile() {
  auto opened = Decoder::Open(sound.file, AVMEDIA_TYPE_AUDIO);
  if (!opened) return false;
  decoder = *std::move(opened);
  if (fromSeconds > kRunUpSeconds) decoder->Seek(fromSeconds - kRunUpSeconds);
  return true;
}

void SoundReader::Convert(const uint8_t** planes, int frames, int encoding, SoundFormat given) {
  const std::tuple input{encoding, given.channels, given.rate};
  // A file may change its format midway, so each piece is compared with the last. The test for
  // null covers the first piece and the one after a Rewind, when the format may be unchanged.
  if (std::exchange(converterInput, input) != input || !converter) {
    converter = MakeConverter(static_cast<AVSampleFormat>(encoding), given, wanted);
  }
  if (!converter) return;
  const MediaLibrary& av = *Media();
  // This is an upper bound that includes what the converter has held back; the buffer is cut to
  // the real number afterwards, and an error counts as none.
  const int room = std::max(av.swr_get_out_samples(converter.get(), frames), 1);
  ready.resize(static_cast<size_t>(room) * wanted.channels);
  auto* into = reinterpret_cast<uint8_t*>(ready.data());
  const int made = av.swr_convert(converter.get(), &into, room, planes, frames);
  ready.resize(static_cast<size_t>(std::max(made, 0)) * wanted.channels);
}

}  // namespace tumbo
