/*
 * Plays effects, voices and music through sound sources on the manager's own node. An effect given
 * as a clip goes through CheckAudioSources, which also starts the timer that removes its source; a
 * sound given by path is handed to HttpRequest with a new source. Music reuses the source in
 * audioBGM, which Music() creates again once it is gone. The stop methods walk the sources below
 * this node, while pause, mute and focus go through the engine's Audio and so reach other sources
 * too.
 */
#include "core/audio_manager.h"

#include "core/event_bus.h"
#include "core/http_request.h"
#include "core/main.h"
#include "engine/audio/audio.h"
#include "engine/scene/clock.h"
#include "engine/scene/registry.h"
#include "engine/video/video_player.h"

namespace tumbo {
namespace {

// Leaves room for the voice that speaks over it.
constexpr float kMusicVolume = 0.7f;
constexpr float kLingerSeconds = 2;

// The source may be destroyed by a stop during the wait, so the handle is tested again before use.
Routine RemoveAfter(Handle<SoundSource> source, float seconds) {
  co_await Seconds(seconds);
  if (source) source->StopAndDestroy();
}

}  // namespace

AudioManager& AudioManager::Instance() { return RunLong<AudioManager>("AudioManager"); }

void AudioManager::OnCreate() { Music().volume = kMusicVolume; }

// A sound that was not found leaves a null entry, so the next request looks for it again.
ClipRef AudioManager::BuiltInClip(SoundEnum soundEnum) {
  ClipRef& clip = _DicAudio[soundEnum];
  if (!clip) clip = PackagedClip(fmt::format("sounds/{}", NameOf(soundEnum)));
  return clip;
}

float AudioManager::GetAudioPlayTime(SoundEnum soundEnum) {
  const ClipRef clip = BuiltInClip(soundEnum);
  return clip ? clip->length() : 0;
}

void AudioManager::PlayAudio(SoundEnum soundEnum, bool loop, float volume) {
  if (ClipRef clip = BuiltInClip(soundEnum)) return CheckAudioSources(std::move(clip), loop, volume);
  LogError("不包含此音频-->{}", NameOf(soundEnum));
}

void AudioManager::CheckAudioSources(ClipRef ac, bool loop, float volume) {
  if (!ac) return;
  SoundSource& source = AddSource(loop);
  source.volume = volume;
  source.Play(ac);
  AudioControl = StartRoutine(RemoveAfter(source, ac->length() + kLingerSeconds));
}

// No removal timer is started here, because the clip and its length are not known until the path
// has loaded.
void AudioManager::PlayAudio(std::string path, ClipCallback actionResult, bool loop) {
  HttpRequest::Instance().PlayLocalAudio(std::move(path), AddSource(loop), std::move(actionResult));
}

void AudioManager::PlaySpeakerAudio(std::string path, bool, ClipCallback actionResult) {
  PlayAudio(std::move(path), std::move(actionResult), false);
}

void AudioManager::GetAudioClip(std::string path, ClipCallback actionResult) {
  HttpRequest::Instance().GetAudio(std::move(path), std::move(actionResult));
}

void AudioManager::BGMPlay(SoundEnum soundEnum) {
  if (ClipRef clip = BuiltInClip(soundEnum)) PlayMusic(std::move(clip), kMusicVolume);
}

void AudioManager::BGMPlay(ClipRef bgm) { PlayMusic(std::move(bgm), 1); }

// The old tune stops before the new one is requested. The volume is left alone, so the tune plays
// at whatever level the music source last had.
void AudioManager::PlaySmallAgeBGM(std::string path) {
  SoundSource& music = Music();
  music.Stop();
  music.loop = true;
  HttpRequest::Instance().PlayLocalAudio(std::move(path), music);
}

// The handle is emptied before the source is destroyed, so the next call of Music() adds a fresh
// one.
void AudioManager::StopBGM() {
  if (audioBGM) std::exchange(audioBGM, nullptr)->StopAndDestroy();
}

void AudioManager::StopAllClips() {
  AnnounceStop();
  RemoveSources(true);
}

void AudioManager::StopClipsWithoutBGM() {
  AnnounceStop();
  RemoveSources(false);
}

void AudioManager::StopRemind() { RemoveSources(false); }

void AudioManager::PauseAllAudio() {
  Get<Audio>().Hold();
  HoldVideos();
}

void AudioManager::UnPauseAllAudio() {
  Get<Audio>().Release();
  ReleaseVideos();
}

void AudioManager::EndHold() {
  Get<Audio>().Release(false);
  ReleaseVideos();
}

// Spares the music by identity, not by its loop flag as RemoveSources(false) does, so looping
// effects go as well.
void AudioManager::StopAllButMusic() {
  AnnounceStop();
  for (SoundSource* source : node().AllBelow<SoundSource>()) {
    if (source != audioBGM.get()) source->StopAndDestroy();
  }
}

void AudioManager::AllAudioMute() { Get<Audio>().SetAllVolumes(0); }

// The common volume of 1 also lands on the music, which is then put back to 0.7.
void AudioManager::AllAudioUnMute() {
  Get<Audio>().SetAllVolumes(1);
  if (audioBGM) audioBGM->volume = kMusicVolume;
}

void AudioManager::OnFocus(bool focused) {
  // Leaving the app pauses what plays and holds nothing, so that the picture book, which reads on by itself, never
  // finds a sound of its own waiting.
  if (!focused) Get<Audio>().PauseAll();
  // The picture book decides for itself when to read on.
  if (Main::Instance().currentScene == SceneIndex::PictureBook) return;
  // Not reached in the picture book, where regaining the focus neither resumes the sounds nor
  // touches the clock.
  if (focused) Get<Audio>().ResumeAll();
  // The clock always starts again, even when the last source went while the app was away.
  if (isStopGame && (focused || !Get<Audio>().sources().empty())) SetTimeScale(focused ? 1 : 0);
}

SoundSource& AudioManager::AddSource(bool loop) {
  auto& source = node().Add<SoundSource>();
  source.loop = loop;
  return source;
}

// RemoveSources can destroy the music source without clearing audioBGM, so a doomed source counts
// as missing. A new source does not loop until a tune is set.
SoundSource& AudioManager::Music() {
  if (!audioBGM || audioBGM->isDoomed()) audioBGM = AddSource(false);
  return *audioBGM;
}

void AudioManager::PlayMusic(ClipRef clip, float volume) {
  SoundSource& music = Music();
  music.volume = volume;
  music.loop = true;
  music.Play(std::move(clip));
}

void AudioManager::AnnounceStop() {
  DispatchUIEvent(UIEventCode::AudioStop_AniStop);
  AudioControl.Stop();
}

void AudioManager::RemoveSources(bool loopingToo) {
  for (SoundSource* source : node().AllBelow<SoundSource>()) {
    if (loopingToo || !source->loop) source->StopAndDestroy();
  }
}

}  // namespace tumbo
