// The system's default sound output or input, open for as long as this lives.
#pragma once

#include <SDL.h>

#include "engine/audio/clip.h"
#include "engine/base/log.h"

namespace tumbo {

class SdlDevice {
 public:
  // With `fill` it plays what that provides; without, it records into a queue. Samples are floats.
  explicit SdlDevice(SoundFormat format, SDL_AudioCallback fill = nullptr, void* context = nullptr)
      : initialised(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    const SDL_AudioSpec wanted{.freq = format.rate,
                               .format = AUDIO_F32SYS,
                               .channels = static_cast<Uint8>(format.channels),
                               .samples = kFramesPerBuffer,
                               .callback = fill,
                               .userdata = context};
    if (initialised) device = SDL_OpenAudioDevice(nullptr, fill == nullptr, &wanted, nullptr, 0);
    if (device) {
      SDL_PauseAudioDevice(device, 0);
    } else {
      LogWarning("no {}: {}", fill ? "speaker" : "microphone", SDL_GetError());
    }
  }
  SdlDevice(const SdlDevice&) = delete;
  SdlDevice& operator=(const SdlDevice&) = delete;
  ~SdlDevice() {
    if (device) SDL_CloseAudioDevice(device);
    if (initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  // 0 when it did not open.
  SDL_AudioDeviceID id() const { return device; }

 private:
  static constexpr Uint16 kFramesPerBuffer = 2048;

  bool initialised;
  SDL_AudioDeviceID device = 0;
};

}  // namespace tumbo
