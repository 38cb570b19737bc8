#include "engine/audio/clip.h"

extern "C" {
#include <libavutil/intreadwrite.h>
}

#include <deque>
#include <map>
#include <mutex>

#include "engine/audio/decoder.h"
#include "engine/audio/sound_reader.h"
#include "engine/io/bundle.h"
#include "engine/io/files.h"
#include "engine/io/worker.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

const Bundle::Extensions kExtensions = {".mp3", ".ogg", ".wav"};
constexpr int kMostChannels = 8;
constexpr int kHighestRate = 192'000;
constexpr double kLongestSeconds = 2 * 60 * 60;
// What a header may promise beyond the sound that is there. Encoders pad by a few frames.
constexpr double kMostPaddingSeconds = 0.3;

// The samples that an MP3 encoder added to fill its last frames.
int EndPadding(const AVPacket& packet) {
  size_t size = 0;
  const uint8_t* skips = Media()->av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
  return size >= 8 ? static_cast<int>(AV_RL32(skips + 4) & 0xffff) : 0;
}

// The clips that wait for a worker to measure them, oldest first. One worker at a time takes them, so that a scene that
// names thirty sounds starts no thirty threads.
struct MeasureQueue {
  std::mutex mutex;
  std::deque<std::shared_ptr<AudioClip::Measuring>> waiting;
  bool served = false;
};

// The sounds that ship with the program, measured once a run: scenes that are built again and again take the same ones.
struct PackagedSounds {
  std::map<std::string, ClipRef, std::less<>> measured;
  std::shared_ptr<MeasureQueue> queue = std::make_shared<MeasureQueue>();
};

// Walks the packets without decoding them, since headers lie or say nothing. A movie's index can be believed.
Result<double> MeasureSeconds(Decoder& decoder, const AVFrame& first) {
  const double promised = decoder.ToSeconds(std::max<int64_t>(decoder.track().duration, 0));
  if (decoder.formatName().starts_with("mov") && promised > 0) return promised;

  double skipped = decoder.ToSeconds(std::max<int64_t>(first.pts, 0));
  while (const AVPacket* packet = decoder.NextPacket()) {
    if (decoder.formatName() == "mp3") skipped += static_cast<double>(EndPadding(*packet)) / first.sample_rate;
  }
  if (promised > decoder.readUpTo() + kMostPaddingSeconds) return Failure{"the file is cut short"};
  return decoder.readUpTo() - skipped;
}

}  // namespace

// Walking a sound's packets takes a fraction of a millisecond, and a scene may name dozens of sounds as it is built:
// that is done by a worker, or by whoever asks about the clip first.
struct AudioClip::Measuring {
  std::mutex mutex;
  MediaFileRef file;
  std::string name;
  bool quiet = false;  // A failure to read it is not worth a line of the log.
  std::optional<Result<ClipRef>> outcome;

  const Result<ClipRef>& Take() {
    const std::lock_guard lock(mutex);
    if (!outcome) outcome = FromMedia(std::exchange(file, nullptr), name);
    return *outcome;
  }
};

ClipRef AudioClip::Measured(MediaFileRef file, std::string name, bool quiet) {
  auto clip = std::make_shared<AudioClip>();
  clip->measuring = std::make_shared<Measuring>();
  clip->measuring->quiet = quiet;
  clip->measuring->file = std::move(file);
  clip->measuring->name = clip->name = std::move(name);

  const auto queue = Get<PackagedSounds>().queue;
  const std::lock_guard lock(queue->mutex);
  queue->waiting.push_back(clip->measuring);
  if (!std::exchange(queue->served, true)) {
    detail::SubmitWork(
        [queue] {
          std::unique_lock held(queue->mutex);
          while (!queue->waiting.empty()) {
            const auto next = std::move(queue->waiting.front());
            queue->waiting.pop_front();
            held.unlock();
            next->Take();
            held.lock();
          }
          queue->served = false;
        },
        [] {});
  }
  return clip;
}

void AudioClip::TakeMeasure() const {
  const auto taken = std::exchange(measuring, nullptr);
  const auto& outcome = taken->Take();
  if (!outcome) {
    if (!taken->quiet) LogError("cannot read the sound {}: {}", name, outcome.failure().reason);
    decoded = std::make_shared<std::vector<float>>();
    return;
  }
  format = (*outcome)->format;
  frameCount = (*outcome)->frameCount;
  file = (*outcome)->file;
}

Result<ClipRef> AudioClip::FromFileBytes(std::string bytes, std::string name) {
  auto clip = FromMedia(MediaFile::FromBytes(std::move(bytes)), name);
  if (!clip) LogError("cannot read the sound {}: {}", name, clip.failure().reason);
  return clip;
}

Result<ClipRef> AudioClip::FromMedia(MediaFileRef file, std::string name) {
  const auto decoder = Decoder::Open(file, AVMEDIA_TYPE_AUDIO);
  if (!decoder) return decoder.failure();
  const AVFrame* first = (*decoder)->NextFrame();
  if (!first) return Failure{"it holds no sound"};
  const SoundFormat format{first->ch_layout.nb_channels, first->sample_rate};
  if (format.channels < 1 || format.channels > kMostChannels || format.rate < 1 || format.rate > kHighestRate) {
    return Failure{"its format makes no sense"};
  }
  const auto seconds = MeasureSeconds(**decoder, *first);
  if (!seconds) return seconds.failure();
  if (!(*seconds > 0 && *seconds < kLongestSeconds)) return Failure{"its length makes no sense"};

  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->format = format;
  clip->frameCount = static_cast<int>(std::lround(*seconds * format.rate));
  clip->file = std::move(file);
  return clip;
}

ClipRef AudioClip::SoundTrackOf(MediaFileRef file) { return Measured(std::move(file), {}, true); }

ClipRef AudioClip::FromSamples(std::vector<float> samples, int channels, int rate, std::string name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->format = {std::max(channels, 1), std::max(rate, 1)};
  clip->frameCount = static_cast<int>(samples.size()) / clip->channels();
  samples.resize(static_cast<size_t>(clip->frameCount) * clip->channels());
  clip->decoded = std::make_shared<std::vector<float>>(std::move(samples));
  return clip;
}

const std::vector<float>& AudioClip::samples() {
  Settle();
  if (!decoded) {
    std::vector<float> values(static_cast<size_t>(frameCount) * format.channels);
    SoundReader(data(), format).Read(values);
    decoded = std::make_shared<std::vector<float>>(std::move(values));
    file.reset();
  }
  return *decoded;
}

void AudioClip::Read(std::span<float> into, int firstFrame) {
  const auto& all = samples();
  const size_t first = static_cast<size_t>(firstFrame) * format.channels;
  for (size_t i = 0; i < into.size(); ++i) into[i] = all.empty() ? 0 : all[(first + i) % all.size()];
}

void AudioClip::Write(std::span<const float> from, int firstFrame) {
  if (samples().empty()) return;
  // The mixer may be reading these on its own thread.
  if (decoded.use_count() > 1) decoded = std::make_shared<std::vector<float>>(*decoded);
  const size_t first = static_cast<size_t>(firstFrame) * format.channels;
  for (size_t i = 0; i < from.size(); ++i) (*decoded)[(first + i) % decoded->size()] = from[i];
}

ClipRef PackagedClip(std::string_view name) {
  auto& measured = Get<PackagedSounds>().measured;
  // Each caller has a clip of its own, since samples can be written; what they hold is shared until then.
  if (const auto known = measured.find(name); known != measured.end())
    return std::make_shared<AudioClip>(*known->second);
  const fs::path folder = Engine::Current().config().packagedFolder / "Resources";
  for (const std::string_view extension : kExtensions) {
    const auto path = JoinInside(folder, std::string(name).append(extension));
    if (!path || !FileSize(*path)) continue;
    auto bytes = ReadFile(*path);
    if (!bytes) continue;
    const ClipRef clip = AudioClip::Measured(MediaFile::FromBytes(*std::move(bytes)), path->stem());
    measured.emplace(name, std::make_shared<AudioClip>(*clip));
    return clip;
  }
  return nullptr;
}

Result<ClipRef> LoadClip(const Bundle& bundle, std::string_view name) {
  auto bytes = bundle.ReadAsset(name, kExtensions);
  if (!bytes) return bytes.failure();
  return AudioClip::FromFileBytes(*std::move(bytes), std::string(name));
}

std::vector<std::string> ClipNames(const Bundle& bundle) { return bundle.AssetNames(kExtensions); }

std::vector<ClipRef> LoadClips(const Bundle& bundle) {
  std::vector<ClipRef> clips;
  for (const std::string& name : ClipNames(bundle)) {
    if (const auto clip = LoadClip(bundle, name)) clips.push_back(*clip);
  }
  return clips;
}

}  // namespace tumbo
