#include "engine/audio/playhead.h"

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/scene/clock.h"

namespace tumbo {
namespace {

// How far the speaker may run ahead, as it does over a long frame, before the position jumps after it.
constexpr double kMostLagSeconds = 0.15;

}  // namespace

void Playhead::Load(ClipRef newSound, double seconds) {
  Stop();
  sound = std::move(newSound);
  length = seconds;
}

void Playhead::Play() {
  if (now == State::Stopped) Seek(at < length ? at : 0);
  now = State::Playing;
  if (voice) voice->paused = false;
}

void Playhead::Pause() {
  if (now != State::Playing) return;
  now = State::Paused;
  if (voice) voice->paused = true;
}

void Playhead::Stop() {
  Seek(0);
  now = State::Stopped;
}

void Playhead::Seek(double seconds) {
  Hush();
  at = seconds > 0 ? std::min(seconds, length) : 0;
  voiceDue = true;
}

bool Playhead::Advance(float volume, bool loop) {
  if (now != State::Playing) return false;
  // However long the frame in which it starts was, the sound was not playing during it.
  const double elapsed = Get<Clock>().realDelta();
  const double step = voiceDue ? std::min(elapsed, Clock::kVirtualFrame) : elapsed;
  Steer(volume, loop);
  at += step;
  if (voice && !voice->loops && voice->heard() > at + kMostLagSeconds) at = voice->heard();
  if (at < length) return false;
  if (loop && length > 0) {
    at = std::fmod(at, length);
    if (voice && !voice->loops) Seek(at);
    return true;
  }
  // The speaker is a moment behind, so the voice is left to finish its last word.
  voice.reset();
  at = length;
  now = State::Stopped;
  return true;
}

void Playhead::Hush() {
  if (voice) std::exchange(voice, {})->stopped = true;
}

// Voices start here rather than in Play, so that a volume or loop set later in the frame counts from the first sample.
void Playhead::Steer(float volume, bool loop) {
  // A film without sound has a clip that lasts none, and plays no voice.
  Mixer* mixer = std::exchange(voiceDue, false) && sound && sound->frames() > 0 ? Get<Audio>().mixer() : nullptr;
  if (mixer) voice = std::make_shared<Voice>(sound->data(), at);
  if (!voice) return;
  voice->gain = std::clamp(volume, 0.f, 1.f);
  voice->loops = loop && sound->length() == static_cast<float>(length);
  if (mixer) mixer->Add(voice);
}

}  // namespace tumbo
