// The video-and-record game. After an opening, and a video or a story to tap through, an animation asks the child to
// speak and the microphone records for as long as it runs. There is nothing to press, and every answer is right.
#pragma once

#include "core/screen.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "engine/video/video_player.h"
#include "games/record/take_files.h"
#include "ui/animated_stage.h"
#include "ui/tap_story.h"

namespace tumbo {

// The story before the recording, which reminds the younger children to tap.
class SoundRecClickHandle : public TapStory {
 public:
  SoundRecClickHandle(SkeletonView& spineAni, std::vector<ClipRef> audioClips);
};

class SoundRecController : public ScreenBase {
 public:
  Handle<Node> safeArea, gameArea, RecordRequest;
  Handle<Image> soundRecBg, hollowedBg, haloImg, ReminderSaved;
  Handle<VideoPlayer> panels;
  Handle<Button> soundBtn;
  Handle<SkeletonView> soundVolumeSke;
  int videoLocalFlag = 0;  // 1 plays the video from its address rather than from the download.

  // Whether a question of that `type` has a recording after its opening: none but "0", "1" (a video first) and "2" (a
  // story first).
  static bool HasRecordPhase(std::string_view type);
  // Plays the take, once, and gives it the time of the saved sequence again.
  void PlayRecordAudio();
  void StopRecordAudio() { isMicRecordFinished = true; }

 protected:
  void OnStart() override;

 private:
  Routine Run();
  Routine ShowSharedArt();
  Task<bool> Opening();
  Routine VideoPlay();
  Task<bool> Guide();
  Routine Record2Loop();
  AnimatedStage BuildInWindow(const StageAssets& assets);

  void HandleAnimationStateEventRecord2(const std::vector<ClipRef>& audioClips, const std::string& eventName);
  Routine StartRecordAudio(float promptSeconds);
  void HaloImgLoop();
  void SetImgActive();
  Routine EndOfRecording();
  void SetAnswerOver();

  Handle<SoundSource> CurAudioSource;
  AnswerFile answerFile;
  Tween sequence;
  bool isMicRecordFinished = false, alreadyStartRecord = false;
};

}  // namespace tumbo
