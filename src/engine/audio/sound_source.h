// Plays one clip. Its clock runs on the engine's unscaled time, with or without a speaker.
#pragma once

#include "engine/audio/clip.h"
#include "engine/scene/component.h"

namespace tumbo {

class Voice;

class SoundSource : public Component {
 public:
  SoundSource();
  ~SoundSource() override;

  ClipRef clip;
  bool loop = false;
  float volume = 1;

  // From the start.
  void Play();
  void Play(ClipRef next) {
    clip = std::move(next);
    Play();
  }
  void Pause();
  // Goes on after Pause, and otherwise does nothing.
  void Resume();
  void Stop();
  // Falls silent now, and leaves its node at the end of the frame.
  void StopAndDestroy();

  bool isPlaying() const { return state == State::Playing; }
  bool isPaused() const { return state == State::Paused; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(position); }
  void Seek(float seconds);

 protected:
  void OnCreate() override;
  void OnDisable() override { Stop(); }

 private:
  friend class Audio;

  enum class State { Stopped, Playing, Paused };

  void Advance(double seconds);

  State state = State::Stopped;
  double position = 0;
  std::unique_ptr<Voice> voice;
};

}  // namespace tumbo
