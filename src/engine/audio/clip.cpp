#include "engine/audio/clip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/demuxer.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"

extern "C" {
#include <libswresample/swresample.h>
}

namespace tumbo {
namespace {

constexpr double kLongestClip = 3600;
constexpr int kHighestRate = 192000, kMostChannels = 8;

class FileStream : public SampleStream {
 public:
  FileStream(std::shared_ptr<const std::string> file, int channels, int rate) : rate(rate) {
    av_channel_layout_default(&layout, channels);
    if (auto opened = Demuxer::Open(std::move(file), AVMEDIA_TYPE_AUDIO)) demuxer = *std::move(opened);
  }
  ~FileStream() override { swr_free(&converter); }

  bool Pull(std::vector<float>& samples) override {
    const AVFrame* frame = demuxer ? demuxer->NextFrame() : nullptr;
    if (!frame || !Prepare(*frame)) return false;
    const size_t before = samples.size();
    const int room = swr_get_out_samples(converter, frame->nb_samples);
    samples.resize(before + static_cast<size_t>(std::max(room, 0)) * layout.nb_channels);
    auto* into = reinterpret_cast<uint8_t*>(samples.data() + before);
    const int count =
        swr_convert(converter, &into, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    samples.resize(before + static_cast<size_t>(std::max(count, 0)) * layout.nb_channels);
    return count >= 0;
  }

 private:
  // A file may change its format on the way.
  bool Prepare(const AVFrame& frame) {
    const std::array format{frame.format, frame.sample_rate, frame.ch_layout.nb_channels};
    if (std::exchange(lastFormat, format) == format) return swr_is_initialized(converter);
    AVChannelLayout from;
    av_channel_layout_default(&from, frame.ch_layout.nb_channels);
    return swr_alloc_set_opts2(&converter, &layout, AV_SAMPLE_FMT_FLT, rate, &from,
                               static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) == 0 &&
           swr_init(converter) == 0;
  }

  std::unique_ptr<Demuxer> demuxer;
  SwrContext* converter = nullptr;
  AVChannelLayout layout;
  int rate;
  std::array<int, 3> lastFormat{};
};

class MemoryStream : public SampleStream {
 public:
  explicit MemoryStream(std::shared_ptr<const std::vector<float>> all) : all(std::move(all)) {}

  bool Pull(std::vector<float>& samples) override {
    if (all) samples.insert(samples.end(), all->begin(), all->end());
    return std::exchange(all, nullptr) != nullptr;
  }

 private:
  std::shared_ptr<const std::vector<float>> all;
};

}  // namespace

Result<ClipRef> AudioClip::FromFileBytes(std::string bytes, std::string name) {
  return FromFileBytes(std::make_shared<const std::string>(std::move(bytes)), std::move(name));
}

Result<ClipRef> AudioClip::FromFileBytes(std::shared_ptr<const std::string> bytes, std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->file = std::move(bytes);
  auto opened = Demuxer::Open(clip->file, AVMEDIA_TYPE_AUDIO);
  if (opened) {
    const AVCodecParameters& sound = *(*opened)->stream().codecpar;
    const double seconds = (*opened)->seconds();
    clip->channelCount = std::min(sound.ch_layout.nb_channels, kMostChannels);
    clip->sampleRate = std::min(sound.sample_rate, kHighestRate);
    if (clip->channelCount > 0 && clip->sampleRate > 0 && seconds < kLongestClip) {
      clip->frameCount = static_cast<int>(std::lround(seconds * clip->sampleRate));
      return clip;
    }
    opened = Failure{"the sound's format is out of range"};
  }
  LogError("cannot read the sound {}: {}", clip->name, opened.failure().reason);
  return opened.failure();
}

ClipRef AudioClip::FromSamples(std::vector<float> samples, int channels, int rate, std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channelCount = std::max(channels, 1);
  clip->sampleRate = std::max(rate, 1);
  clip->frameCount = static_cast<int>(samples.size()) / clip->channelCount;
  clip->unpacked = std::make_shared<std::vector<float>>(std::move(samples));
  return clip;
}

const std::vector<float>& AudioClip::samples() {
  if (!unpacked) {
    const size_t count = static_cast<size_t>(frameCount) * channelCount;
    std::vector<float> all;
    for (const auto stream = OpenStream(); all.size() < count && stream->Pull(all);) continue;
    all.resize(count);
    unpacked = std::make_shared<std::vector<float>>(std::move(all));
  }
  return *unpacked;
}

void AudioClip::Read(std::span<float> into, int firstFrame) {
  const auto& all = samples();
  const size_t first = static_cast<size_t>(firstFrame) * channelCount;
  for (size_t i = 0; i < into.size(); ++i) into[i] = all.empty() ? 0 : all[(first + i) % all.size()];
}

void AudioClip::Write(std::span<const float> from, int firstFrame) {
  if (samples().empty()) return;
  const size_t first = static_cast<size_t>(firstFrame) * channelCount;
  for (size_t i = 0; i < from.size(); ++i) (*unpacked)[(first + i) % unpacked->size()] = from[i];
}

ClipRef PackagedClip(std::string_view name) {
  const fs::path folder = Engine::Current().config().packagedFolder / "Resources";
  for (const std::string_view extension : {".mp3", ".ogg", ".wav"}) {
    const auto path = JoinInside(folder, std::string(name).append(extension));
    if (!path || !FileSize(*path)) continue;
    auto bytes = ReadFile(*path);
    const auto clip = bytes ? AudioClip::FromFileBytes(*std::move(bytes), path->stem()) : bytes.failure();
    if (clip) return *clip;
  }
  return nullptr;
}

std::unique_ptr<SampleStream> AudioClip::OpenStream() const {
  if (unpacked) return std::make_unique<MemoryStream>(unpacked);
  return std::make_unique<FileStream>(file, channelCount, sampleRate);
}

}  // namespace tumbo
