#include "games/choice/quiz_sound.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"

namespace tumbo {

using enum UIEventCode;

void QuizSound::OnCreate() {
  GetMainInfo();
  BindUIEvent({SoundOver, StartVolumeOver});
  soundBtn->onClick.Connect(*this, [this] {
    DispatchUIEvent(CloseOldAgeRemind);
    audioManager.StopClipsWithoutBGM();
    Play();
  });
}

void QuizSound::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == SoundOver) {
    SetTouchable(true);
  } else if (data.As<bool>()) {
    soundBtn->node().SetActive(true);
    Play();
  } else {
    SetTouchable(false);
  }
}

void QuizSound::Play() {
  ShowPlaying(true);
  // A sound that cannot be played is logged by the player and over at once, so that both buttons take taps again.
  const auto started = [this](const ClipRef& clip) {
    Log("音频时长{}", LengthOf(clip));
    StartRoutine(DelaySwitchSprite(LengthOf(clip)));
  };
  audioManager.PlayAudio(testDetail().quesContents->sound.localPath, {*this, started});
}

Routine QuizSound::DelaySwitchSprite(float time) {
  co_await Seconds(time);
  ShowPlaying(false);
  DispatchUIEvent(OldAgeRemind);
}

void QuizSound::ShowPlaying(bool playing) {
  // These two are preloaded for older children only, so younger ones get the built-in pair.
  const Sprite& preloaded = playing ? LoadResources::ins().Pause : LoadResources::ins().Continue;
  soundBtn->node().Get<Image>()->SetSprite(preloaded ? preloaded : Art(playing ? "choice/pause" : "choice/play"));
  SetTouchable(!playing);
}

void QuizSound::SetTouchable(bool touchable) {
  soundBtn->node().Get<Image>()->hitTarget = touchable;
  volumeImg->hitTarget = touchable;
}

QuizSound& BuildQuizSound(Builder picture, Handle<Graphic> volumeImg) {
  QuizSound* quiz = nullptr;
  picture.node().Assemble("QuizSound", [&](Builder corner) {
    quiz = &corner.Put(kFill).Add<QuizSound>();
    quiz->volumeImg = volumeImg;
    quiz->soundBtn =
        corner.Button("SoundBtn", {.anchor = Anchor::BottomRight, .at = {-40, 40}, .size = {180, 180}, .hidden = true});
  });
  return *quiz;
}

}  // namespace tumbo
