// The sound service that all screens share. Every effect gets a source of its own, so effects overlap freely and
// outlive the scene that started them; there is one source for music.
#pragma once

#include <map>

#include "core/sound_enum.h"
#include "engine/audio/sound_source.h"

namespace tumbo {

class AudioManager : public Component {
 public:
  static AudioManager& Instance();

  bool isStopGame = true;  // Losing the focus also stops the game clock.
  Handle<SoundSource> audioBGM;

  // Null when the build lacks that sound.
  ClipRef BuiltInClip(SoundEnum soundEnum);
  // Seconds; 0 when there is no such clip.
  float GetAudioPlayTime(SoundEnum soundEnum);

  void PlayAudio(SoundEnum soundEnum, bool loop = false, float volume = 1);
  void PlayAudio(ClipRef audioClip, float volume = 1) { CheckAudioSources(std::move(audioClip), false, volume); }
  void PlayAssetBundleAudio(ClipRef audioClip, float volume = 1) { PlayAudio(std::move(audioClip), volume); }
  // The source goes two seconds after the clip's length has passed, even when it loops. A null clip plays nothing.
  void CheckAudioSources(ClipRef ac, bool loop, float volume);

  // `path` is a "file://" path or an address. `actionResult` runs when the sound starts, with null when it cannot be
  // loaded; not for a loop, and not when a stop came first.
  void PlayAudio(std::string path, Callback<const ClipRef&> actionResult = {}, bool loop = false);
  // Never loops.
  void PlaySpeakerAudio(std::string path, bool loop = false, Callback<const ClipRef&> actionResult = {});
  // Loads without playing. A failure ends the lesson in the error dialog.
  void GetAudioClip(std::string path, Callback<const ClipRef&> actionResult);

  void BGMPlay(SoundEnum soundEnum);
  void BGMPlay(ClipRef bgm);
  void PlaySmallAgeBGM(std::string path);
  void StopBGM();

  // These stop only what the manager plays. The first two also tell the speaking animations to stop.
  void StopAllClips();
  void StopClipsWithoutBGM();
  void StopRemind();
  // The sources whose timers this stops stay until one of the above removes them.
  void StopRoutines() { StopAllRoutines(); }

  // These reach every source, whoever owns it, and every video. While the time stands still after a pause, nothing new
  // is heard and no video moves until the sounds go on again, or the hold alone ends and what was paused stays so.
  void PauseAllAudio();
  void UnPauseAllAudio();
  void EndHold();
  // Stops every sound but the music, looping ones too.
  void StopAllButMusic();
  void AllAudioMute();
  void AllAudioUnMute();

 protected:
  void OnCreate() override;
  void OnFocus(bool focused) override;

 private:
  SoundSource& AddSource(bool loop);
  SoundSource& Music();
  void PlayMusic(ClipRef clip, float volume);
  void AnnounceStop();
  void RemoveSources(bool loopingToo);

  std::map<SoundEnum, ClipRef> _DicAudio;  // Filled as sounds are first asked for.
  RoutineHandle AudioControl;
};

}  // namespace tumbo
