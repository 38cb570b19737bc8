// The sound player of the letter and pinyin scenes and of the maps: every sound gets a source of its own, on the
// player's node, so sounds overlap freely until a stop removes them. It dies with its scene.
#pragma once

#include "core/screen.h"
#include "core/sound_enum.h"
#include "engine/audio/sound_source.h"

namespace tumbo {

class LetterAudio : public SingletonBaseUI<LetterAudio> {
 public:
  // The player of the open scene. Empty between scenes.
  static Handle<LetterAudio> Instances() { return Instance(); }

  // The scene's own clips, played by position: the guide's voices and what its game names by number.
  std::vector<ClipRef> AudioClipArray, AudioClipNoviceGuidance;

  // A built-in sound. One that the build lacks is logged, and plays nothing.
  void PlayAudio(SoundEnum soundEnum, bool loop = false, float volume = 1);
  // Seconds; 0 for a sound that the build lacks, so a game that waits on it goes on at once.
  static float GetAudioPlayTime(SoundEnum soundEnum);
  // A null clip plays nothing.
  Handle<SoundSource> CheckAudioSources(ClipRef ac, bool loop = false, float volume = 1);
  // A sound file by its local path. `actionResult`, when given, receives the clip as it starts, or null when the file
  // cannot be had.
  void PlayAudio(std::string path, bool loop = false);
  void PlayAudio(std::string path, Callback<const ClipRef&> actionResult, bool loop = false);
  Handle<SoundSource> CheckAudioSources(std::string path, Callback<const ClipRef&> actionResult, bool loop = false);
  // Loads a sound file without playing it. A file that cannot be had ends in the quit dialog, and no call back.
  void GetAudioClip(std::string path, Callback<const ClipRef&> actionResult);
  // Runs `then` 2 s after a sound of `time` seconds has ended.
  Routine AudioPlayFinished(float time, std::function<void()> then);

  // Both tell the speaking animations to stop. The second keeps what loops.
  void StopAllClips();
  void StopClipsWithoutBGM();
  // The sources that are still on the player, playing or not.
  int sourceCount() const;

 protected:
  void OnCreate() override;

 private:
  SoundSource& AddSource(bool loop);
  void RemoveSources(bool loopingToo);
};

}  // namespace tumbo
