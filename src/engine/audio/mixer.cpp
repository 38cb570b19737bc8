/*
 * Each voice is read for as many frames as the buffer has and added into it. New voices wait in a
 * list of their own until the next Mix takes them over, so the lock is held only for that move and
 * not while sound is decoded. From then on a voice is steered through its atomics, which are
 * looked at once per buffer.
 */
#include "engine/audio/mixer.h"

namespace tumbo {

Voice::Voice(const SoundData& sound, double fromSeconds)
    : channels(std::min(sound.format.channels, Mixer::kFormat.channels)),
      reader(sound, {channels, Mixer::kFormat.rate}, fromSeconds),
      framesHeard(static_cast<int64_t>(fromSeconds * Mixer::kFormat.rate)) {}

double Voice::heard() const { return static_cast<double>(framesHeard) / Mixer::kFormat.rate; }

void Voice::AddTo(std::span<float> stereo, std::vector<float>& scratch) {
  scratch.resize(stereo.size() / 2 * channels);
  const size_t filled = reader.Read(scratch, loops);
  // A short read means the end, and what it did give is still added below; the next Mix drops the
  // voice.
  if (filled < scratch.size()) stopped = true;

  const float level = gain;
  const size_t frames = filled / channels;
  for (size_t i = 0; i < frames; ++i) {
    stereo[2 * i] += level * scratch[i * channels];
    // With one channel the index is i, so both sides get the same sample; with two it is 2 * i +
    // 1, the right one.
    stereo[2 * i + 1] += level * scratch[(i + 1) * channels - 1];
  }
  framesHeard += static_cast<int64_t>(frames);
}

void Mixer::Add(std::shared_ptr<Voice> voice) {
  const std::scoped_lock lock(arrivalsLock);
  arrivals.push_back(std::move(voice));
}

void Mixer::Mix(std::span<float> stereo) {
  {
    const std::scoped_lock lock(arrivalsLock);
    std::ranges::move(arrivals, std::back_inserter(voices));
    arrivals.clear();
  }
  std::erase_if(voices, [](const auto& voice) { return voice->stopped.load(); });
  std::ranges::fill(stereo, 0.f);
  for (const auto& voice : voices) {
    if (!voice->paused) voice->AddTo(stereo, scratch);
  }
  // Clamping waits for the whole sum: 0.8 and 0.7 give 1, while a later -0.6 still brings them to
  // 0.9.
  for (float& value : stereo) value = std::clamp(value, -1.f, 1.f);
}

}  // namespace tumbo
