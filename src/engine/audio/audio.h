// The sound service: it moves every source's clock, and feeds the speaker when there is one.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/sound_source.h"
#include "engine/audio/speaker.h"
#include "engine/scene/engine.h"

namespace tumbo {

class Audio : public Service {
 public:
  explicit Audio(std::unique_ptr<Speaker> speaker = OpenSilentSpeaker());
  ~Audio() override;

  // A source began its clip. Going on after a pause does not count.
  Signal<const SoundSource&> onPlay;

  // The sources on active nodes, playing or not, oldest first.
  std::vector<Handle<SoundSource>> sources() const;
  void PauseAll();
  void ResumeAll();
  void SetAllVolumes(float volume);

  // Null when nobody listens.
  Mixer* mixer() const { return mix.get(); }

  void Tick(Phase phase) override;

 private:
  friend class SoundSource;

  std::vector<Handle<SoundSource>> all;
  std::unique_ptr<Mixer> mix;
  std::unique_ptr<Speaker> speaker;  // After the mixer, so that it falls silent first.
};

}  // namespace tumbo
