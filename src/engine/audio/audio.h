// The mixer, and the speaker that it feeds.
#pragma once

#include <span>

#include "engine/audio/sound_source.h"
#include "engine/scene/engine.h"

namespace tumbo {

// As it stands it is the silent speaker, which never wants anything.
class Speaker {
 public:
  static constexpr int kRate = 44100;

  virtual ~Speaker() = default;
  // How many more stereo frames it needs to last until the next frame or two.
  virtual int FramesWanted() { return 0; }
  virtual void Take(std::span<const float> /*stereo*/) {}
};

// The system's default output; the silent speaker, with a log line, where there is none.
std::unique_ptr<Speaker> OpenDeviceSpeaker();

class Audio : public Service {
 public:
  explicit Audio(std::unique_ptr<Speaker> speaker = std::make_unique<Speaker>()) : speaker(std::move(speaker)) {}

  Signal<const SoundSource&> onPlay;

  // Those on active nodes, oldest first.
  std::vector<Handle<SoundSource>> sources() const;

  void PauseAll();
  void ResumeAll();
  void SetAllVolumes(float volume);

  void Tick(Phase phase) override;

 private:
  friend class SoundSource;

  void Mix(int frames);

  std::unique_ptr<Speaker> speaker;
  std::vector<Handle<SoundSource>> all;
};

}  // namespace tumbo
