#include "engine/audio/sound_source.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/voice.h"

namespace tumbo {

SoundSource::SoundSource() = default;
SoundSource::~SoundSource() = default;

void SoundSource::OnCreate() { Get<Audio>().all.push_back(*this); }

void SoundSource::Play() {
  Stop();
  if (!clip || !isLive()) return;
  state = State::Playing;
  Get<Audio>().onPlay.Emit(*this);
}

void SoundSource::Pause() {
  if (isPlaying()) state = State::Paused;
}

void SoundSource::Resume() {
  if (isPaused()) state = State::Playing;
}

void SoundSource::Stop() {
  state = State::Stopped;
  Seek(0);
}

void SoundSource::StopAndDestroy() {
  SetEnabled(false);
  Destroy();
}

void SoundSource::Seek(float seconds) {
  position = std::max(seconds, 0.f);
  voice.reset();
}

void SoundSource::Advance(double seconds) {
  if (!isPlaying()) return;
  position += seconds;
  if (clip && position < clip->length()) return;
  if (!clip || !loop || clip->length() <= 0) return Stop();
  position = std::fmod(position, clip->length());
}

}  // namespace tumbo
