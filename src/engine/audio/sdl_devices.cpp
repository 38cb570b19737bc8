/*
 * Plays and records through SDL's queues, without callbacks: the speaker is asked how many frames
 * it lacks and is then handed sound, and the input gives up whatever has gathered since the last
 * call. Both hold an AudioSubsystem, which owns one open device at most.
 */
#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/audio/microphone.h"

namespace tumbo {
namespace {

// Enough to ride out a slow frame, and little enough that a tap and its sound feel like one.
constexpr int kFramesQueued = Speaker::kRate / 12;

// SDL counts how often a subsystem is initialised, so each instance undoes only its own start, and
// one may go while another still plays.
class AudioSubsystem {
 public:
  AudioSubsystem() : started(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
  ~AudioSubsystem() {
    Close();
    if (started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(bool capture, int rate, Uint8 channels) {
    const SDL_AudioSpec spec{.freq = rate, .format = AUDIO_F32SYS, .channels = channels, .samples = 512};
    // The last 0 allows no change of format, so SDL converts where the hardware differs and
    // callers can count on floats at the rate they asked for.
    device = started ? SDL_OpenAudioDevice(nullptr, capture, &spec, nullptr, 0) : 0;
    if (device) SDL_PauseAudioDevice(device, 0);
    return device;
  }

  void Close() {
    // The id is zeroed as it is given up, so the destructor may call this again after an explicit
    // Close.
    if (device) SDL_CloseAudioDevice(std::exchange(device, 0));
  }

  size_t samplesQueued() const { return SDL_GetQueuedAudioSize(device) / sizeof(float); }

  const bool started;
  SDL_AudioDeviceID device = 0;
};

struct DeviceSpeaker : Speaker {
  AudioSubsystem sdl;

  // The queue counts samples of both sides: 2,000 of them are 1,000 frames. The result is negative
  // when more than kFramesQueued are waiting.
  int FramesWanted() override { return kFramesQueued - static_cast<int>(sdl.samplesQueued() / 2); }
  void Take(std::span<const float> stereo) override { SDL_QueueAudio(sdl.device, stereo.data(), stereo.size_bytes()); }
};

struct DeviceInput : SoundInput {
  AudioSubsystem sdl;

  bool Exists() const override { return sdl.started && SDL_GetNumAudioDevices(true) > 0; }
  bool Open(int rate) override { return sdl.Open(true, rate, 1); }
  void Close() override { sdl.Close(); }

  std::vector<float> Hear(double) override {
    std::vector<float> samples(sdl.samplesQueued());
    // The second resize trims the buffer to what SDL really handed over.
    samples.resize(SDL_DequeueAudio(sdl.device, samples.data(), samples.size() * sizeof(float)) / sizeof(float));
    return samples;
  }
};

}  // namespace

std::unique_ptr<Speaker> OpenDeviceSpeaker() {
  auto speaker = std::make_unique<DeviceSpeaker>();
  if (speaker->sdl.Open(false, Speaker::kRate, 2)) return speaker;
  LogWarning("playing without sound: {}", SDL_GetError());
  return std::make_unique<Speaker>();
}

std::unique_ptr<SoundInput> OpenDeviceInput() { return std::make_unique<DeviceInput>(); }

}  // namespace tumbo
