/*
 * Starts and ends a component's sound through its Playhead, after adding itself to the list that
 * Audio keeps.
 */
#include "engine/audio/sound_source.h"

#include "engine/audio/audio.h"
#include "engine/scene/node.h"

namespace tumbo {

SoundSource::SoundSource() { Get<Audio>().all.emplace_back(*this); }

void SoundSource::Play() {
  playhead.Load(clip, clip ? clip->length() : 0);
  waiting = false;
  if (!clip || doomed || !enabled() || !node().activeInTree()) return;
  playhead.Play();
  // Pause works only on a playing playhead, hence the Play before it. The source then counts as
  // paused, and onPlay is not emitted.
  if (Get<Audio>().isHolding()) {
    playhead.Pause();
    waiting = true;
    return;
  }
  Get<Audio>().onPlay.Emit(*this);
}

void SoundSource::Play(ClipRef next) {
  clip = std::move(next);
  Play();
}

void SoundSource::Resume() {
  if (isPaused()) playhead.Play();
}

void SoundSource::StopAndDestroy() {
  doomed = true;
  Stop();
  Destroy();
}

}  // namespace tumbo
