// A speaker for tests. It takes sound from the mixer only when it is asked to listen.
#pragma once

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"

namespace tumbo {

class Ear : public Speaker {
 public:
  // Makes one the current engine's speaker.
  static Ear& Install() {
    auto ear = std::make_unique<Ear>();
    Ear& installed = *ear;
    Engine::Current().Provide(std::make_shared<Audio>(std::move(ear)));
    return installed;
  }

  bool Start(Mixer& source) override { return (mixer = &source) != nullptr; }

  // Left and right in turn.
  std::vector<float> Listen(double seconds) {
    std::vector<float> stereo(std::lround(seconds * Mixer::kFormat.rate) * 2);
    mixer->Mix(stereo);
    return stereo;
  }

  float Peak(double seconds) { return std::ranges::max(Listen(seconds)); }

 private:
  Mixer* mixer = nullptr;
};

}  // namespace tumbo
