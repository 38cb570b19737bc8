// The sound that a sound quiz asks about, and the button that plays it again.
#pragma once

#include "core/screen.h"
#include "engine/audio/clip.h"
#include "engine/ui/builder.h"

namespace tumbo {

class QuizSound : public ScreenBase {
 public:
  Handle<Button> soundBtn;    // Hidden until the question has been asked.
  Handle<Graphic> volumeImg;  // The common volume button, which must not talk over the sound.

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void Play();
  Routine DelaySwitchSprite(float time);
  void ShowPlaying(bool playing);
  void SetTouchable(bool touchable);
};

// Adds the button to the corner of the main picture.
QuizSound& BuildQuizSound(Builder picture, Handle<Graphic> volumeImg);

}  // namespace tumbo
