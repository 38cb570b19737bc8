#include "engine/audio/microphone.h"

#include <cmath>

#include "engine/audio/voice.h"
#include "engine/scene/clock.h"

namespace tumbo {
namespace {

class ClipInput : public SoundInput {
 public:
  explicit ClipInput(ClipRef clip) : clip(std::move(clip)) {}

  bool Exists() const override { return true; }

  bool Open(int wantedRate) override {
    voice.emplace(clip, 0);
    rate = wantedRate;
    owed = 0;
    return true;
  }

  std::vector<float> Hear(double seconds) override {
    owed += seconds * rate;
    std::vector<float> mono(static_cast<size_t>(owed)), stereo(mono.size() * 2);
    owed -= static_cast<double>(mono.size());
    voice->MixInto(stereo, rate, 1, true);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = (stereo[2 * i] + stereo[2 * i + 1]) / 2;
    return mono;
  }

 private:
  ClipRef clip;
  std::optional<Voice> voice;
  int rate = 0;
  double owed = 0;
};

}  // namespace

std::unique_ptr<SoundInput> OpenClipInput(ClipRef clip) { return std::make_unique<ClipInput>(std::move(clip)); }

ClipRef Microphone::Start(int seconds, int rate) {
  Stop();
  if (seconds <= 0 || rate <= 0 || !input->Open(rate)) {
    LogWarning("the microphone cannot be opened");
    return nullptr;
  }
  heard = 0;
  return ring = AudioClip::FromSamples(std::vector<float>(static_cast<size_t>(seconds) * rate), 1, rate, "microphone");
}

void Microphone::Stop() {
  if (std::exchange(ring, nullptr)) input->Close();
}

void Microphone::Tick(Phase phase) {
  if (phase != Phase::Io || !ring) return;
  const auto samples = input->Hear(Get<Clock>().realDelta());
  ring->Write(samples, position());
  heard += std::ssize(samples);
}

}  // namespace tumbo
