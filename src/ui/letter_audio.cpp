/*
 * Plays sounds for the open scene by adding a fresh source to the player's node for each one.
 * Built-in clips start at once, while files go through HttpRequest, which is handed the source to
 * play them on. The sources on the node are the only record of what was started: counting and
 * stopping both walk the node's components.
 */
#include "ui/letter_audio.h"

#include "core/http_request.h"

namespace tumbo {

void LetterAudio::OnCreate() { BecomeInstance(); }

void LetterAudio::PlayAudio(SoundEnum soundEnum, bool loop, float volume) {
  if (ClipRef clip = AudioManager::Instance().BuiltInClip(soundEnum)) {
    CheckAudioSources(std::move(clip), loop, volume);
  } else {
    LogError("不包含此音频-->{}", NameOf(soundEnum));
  }
}

float LetterAudio::GetAudioPlayTime(SoundEnum soundEnum) {
  return AudioManager::Instance().GetAudioPlayTime(soundEnum);
}

Handle<SoundSource> LetterAudio::CheckAudioSources(ClipRef ac, bool loop, float volume) {
  // Returning before AddSource keeps a null clip from leaving a silent source on the node.
  if (!ac) return {};
  SoundSource& source = AddSource(loop);
  source.volume = volume;
  source.Play(std::move(ac));
  return source;
}

void LetterAudio::PlayAudio(std::string path, bool loop) { CheckAudioSources(std::move(path), {}, loop); }

void LetterAudio::PlayAudio(std::string path, Callback<const ClipRef&> actionResult, bool loop) {
  CheckAudioSources(std::move(path), std::move(actionResult), loop);
}

Handle<SoundSource> LetterAudio::CheckAudioSources(std::string path, Callback<const ClipRef&> actionResult, bool loop) {
  SoundSource& source = AddSource(loop);
  // The source is added before the file is requested, so it counts in sourceCount, and a stop can
  // remove it, while the load may still be under way.
  HttpRequest::Instance().PlayLocalAudio(std::move(path), source, std::move(actionResult));
  return source;
}

void LetterAudio::GetAudioClip(std::string path, Callback<const ClipRef&> actionResult) {
  HttpRequest::Instance().GetAudio(std::move(path), std::move(actionResult));
}

Routine LetterAudio::AudioPlayFinished(float time, std::function<void()> then) {
  constexpr float kAfterEnd = 2;
  // A sound of 3 s calls back after 5 s; a time of 0 still waits the 2 s.
  co_await Seconds(time + kAfterEnd);
  if (then) then();
}

void LetterAudio::StopAllClips() {
  DispatchUIEvent(UIEventCode::AudioStop_AniStop);
  RemoveSources(true);
}

void LetterAudio::StopClipsWithoutBGM() {
  DispatchUIEvent(UIEventCode::AudioStop_AniStop);
  RemoveSources(false);
}

int LetterAudio::sourceCount() const {
  int count = 0;
  for (const auto& part : node().components()) {
    // A doomed source can still be among the components, so it is left out of the count.
    if (const auto* source = dynamic_cast<const SoundSource*>(part.get()); source && !source->isDoomed()) ++count;
  }
  return count;
}

SoundSource& LetterAudio::AddSource(bool loop) {
  auto& source = node().Add<SoundSource>();
  source.loop = loop;
  return source;
}

void LetterAudio::RemoveSources(bool loopingToo) {
  for (const auto& part : node().components()) {
    // The loop flag is all that marks background music here: any looping source outlives
    // StopClipsWithoutBGM, whatever it plays.
    if (auto* source = dynamic_cast<SoundSource*>(part.get()); source && (loopingToo || !source->loop)) {
      source->StopAndDestroy();
    }
  }
}

}  // namespace tumbo
