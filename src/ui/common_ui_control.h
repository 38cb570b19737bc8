// The controls and dressing that every course game shares. Games never call it: they send it events, and it answers
// with SoundOver, StartVolumeOver, CutFirstRemind and HandRemindEnd.
#pragma once

#include "engine/skeleton/skeleton_view.h"
#include "ui/alert_panel.h"
#include "ui/level_strip.h"
#include "ui/reminders.h"

namespace tumbo {

// The payload of SCGameStartPlayAudio.
struct SCTopicAudio {
  int periodType = 0;  // The phase of the classification game: 0 or 1.
};

class CommonUIControl : public SingletonBaseUI<CommonUIControl> {
 public:
  // Adds the child "CommonUI" to a canvas. Whoever builds it sets the two handles that lie elsewhere.
  static Handle<CommonUIControl> Build(Builder canvas);

  Handle<Image> GameMainPanel;
  // Shown behind the main panel when that is blank; scenes without one leave it empty.
  Handle<Image> backdrop;
  Handle<AlertPanel> alertPanel;
  Handle<Button> returnBtn, volumeBtn;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void PlaceVolumeButton();
  Routine CreatSpine();
  void PressVolume();
  void PlayQuestion(std::string path);
  Routine Speak(std::string path);
  void QuietSpeaker();
  std::string QuestionAudio() const;
  std::string PhaseAudio() const;

  void CheckCache() const;
  void DressMainPanel();
  void ShowLevelBG();
  void LoadBanner();
  void TopicMove();
  void TopicReturn();

  Handle<SkeletonView> volumeSke;
  Handle<Image> banner, bannerPicture;
  Handle<LevelStrip> SliderRect;
  Handle<Reminders> reminders;
  bool volumeBtnCanClick = true, firstClick = true;
  int SCPeriodType = 0;
};

}  // namespace tumbo
