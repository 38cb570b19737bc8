#include "engine/audio/audio.h"

#include <algorithm>

#include "engine/audio/voice.h"
#include "engine/scene/clock.h"
#include "engine/scene/node.h"

namespace tumbo {

std::vector<Handle<SoundSource>> Audio::sources() const {
  auto active = all;
  std::erase_if(active, [](const auto& source) { return !source || !source->node().activeInTree(); });
  return active;
}

void Audio::PauseAll() {
  for (const auto& source : sources()) source->Pause();
}

void Audio::ResumeAll() {
  for (const auto& source : sources()) source->Resume();
}

void Audio::SetAllVolumes(float volume) {
  for (const auto& source : sources()) source->volume = volume;
}

void Audio::Tick(Phase phase) {
  if (phase != Phase::Media) return;
  std::erase_if(all, [](const auto& source) { return !source; });
  if (const int frames = speaker->FramesWanted(); frames > 0) Mix(frames);
  for (const auto& source : all) source->Advance(Get<Clock>().realDelta());
}

void Audio::Mix(int frames) {
  std::vector<float> stereo;
  for (const auto& source : all) {
    if (!source->isPlaying() || !source->clip) continue;
    if (!source->voice) source->voice = std::make_unique<Voice>(source->clip, source->position);
    stereo.resize(static_cast<size_t>(frames) * 2);
    source->voice->MixInto(stereo, Speaker::kRate, source->volume, source->loop);
  }
  for (float& sample : stereo) sample = std::clamp(sample, -1.f, 1.f);
  if (!stereo.empty()) speaker->Take(stereo);
}

}  // namespace tumbo
