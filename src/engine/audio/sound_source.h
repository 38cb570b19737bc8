// Plays one clip at a time. It ignores the time scale, and stops when it is disabled or its node is deactivated.
//
//   voice.Play(question);
//   co_await voice.Finished();
#pragma once

#include "engine/audio/playhead.h"
#include "engine/scene/component.h"

namespace tumbo {

class SoundSource : public Component {
 public:
  SoundSource();

  ClipRef clip;      // A change counts from the next Play.
  float volume = 1;  // 0 to 1.
  bool muted = false;
  bool loop = false;

  // From the start. Without a clip nothing plays.
  void Play();
  void Play(ClipRef next);
  void Pause() { playhead.Pause(); }
  // Does nothing unless it is paused.
  void Resume();
  void Stop() {
    waiting = false;
    playhead.Stop();
  }
  // Falls silent now, and leaves its node at the end of the frame.
  void StopAndDestroy();
  bool isDoomed() const { return doomed; }

  bool isPlaying() const { return playhead.state() == Playhead::State::Playing; }
  bool isPaused() const { return playhead.state() == Playhead::State::Paused; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(playhead.position()); }
  void Seek(float seconds) { playhead.Seek(seconds); }

  // Waits, through any pause, until it has ended, was stopped or is gone.
  auto Finished() {
    return Until([self = Handle(*this)] { return !self || (!self->isPlaying() && !self->isPaused()); });
  }

 protected:
  void OnDisable() override { Stop(); }

 private:
  friend class Audio;

  void Advance() { playhead.Advance(muted ? 0 : volume, loop); }

  Playhead playhead;
  bool doomed = false;
  bool waiting = false;  // Began under a hold, and is not heard until it ends.
};

}  // namespace tumbo
