// Adds up the sounds that are playing. The engine's thread starts and steers voices; the speaker's thread mixes them,
// and does their decoding, so that no frame waits for it.
#pragma once

#include <atomic>
#include <mutex>

#include "engine/audio/sound_reader.h"

namespace tumbo {

// One playing of one sound.
class Voice {
 public:
  Voice(const SoundData& sound, double fromSeconds);

  std::atomic<float> gain = 1;
  std::atomic<bool> loops = false, paused = false, stopped = false;

  // Seconds into the sound that the speaker has been given, not counting the jumps back of a loop.
  double heard() const;

 private:
  friend class Mixer;

  void AddTo(std::span<float> stereo, std::vector<float>& scratch);

  int channels;
  SoundReader reader;
  std::atomic<int64_t> framesHeard;
};

class Mixer {
 public:
  static constexpr SoundFormat kFormat{.channels = 2, .rate = 48000};

  // It is mixed until it ends or is stopped.
  void Add(std::shared_ptr<Voice> voice);
  // Fills `stereo` with what comes next, in kFormat.
  void Mix(std::span<float> stereo);

 private:
  std::mutex arrivalsLock;
  std::vector<std::shared_ptr<Voice>> arrivals;
  std::vector<std::shared_ptr<Voice>> voices;
  std::vector<float> scratch;
};

}  // namespace tumbo
