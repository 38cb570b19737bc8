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

  // A hold pauses every source, and while the time stands still, a source that begins its clip waits, paused, instead
  // of being heard: what holds the game lets nothing new start behind it. The hold ends with Release, which resumes the
  // paused sources too unless they are to stay paused, or once the time runs again; then the waiting sources begin.
  void Hold();
  void Release(bool resumePaused = true);
  bool isHolding() const;

  // Null when nobody listens.
  Mixer* mixer() const { return mix.get(); }

  void Tick(Phase phase) override;

 private:
  friend class SoundSource;

  void StartWaiting();

  std::vector<Handle<SoundSource>> all;
  bool held = false;
  std::unique_ptr<Mixer> mix;
  std::unique_ptr<Speaker> speaker;  // After the mixer, so that it falls silent first.
};

}  // namespace tumbo
