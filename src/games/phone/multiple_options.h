// Pick-n-of-six on the phone: the child turns on the tiles that answer the question and confirms once.
#pragma once

#include <map>

#include "games/phone/phone_call.h"

namespace tumbo {

class Toggle;

class MutipleOptionsManager final : public PhoneCall {
 public:
  static Handle<MutipleOptionsManager> Instance() { return InstanceSlot<MutipleOptionsManager>(); }
  MutipleOptionsManager();

  Handle<Button> confirmBtn;
  Handle<Image> bg, explain, tumbo_bg, answerRight;
  Handle<Node> panel;
  std::vector<Handle<Node>> options;

  // Tile numbers from 1, in the order they were turned on.
  std::vector<int> ints;
  std::map<int, std::optional<std::vector<int>>> answerList;
  std::map<int, Sprite> answerRights;
  Handle<SkeletonView> winSke, failSke, volumeSke;
  Handle<Node> maskImg;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  float CountdownSeconds() const override;
  phone::Clip& Reminder() override { return countDowntip; }
  phone::Clip& Farewell() override { return endAudio; }
  void ScaleAni() override { PulseInTurn(options, kPulseGap); }
  void RestartQuestion() override;
  void StopQuestion() override;

  Routine LoadResource();
  Routine GetSpine();
  Routine CreatVolumeSpine();
  // The speaker's click: the question from its start.
  void Replay();
  Routine SubAudioOver();
  Routine StopVolume();
  Routine GameOver();
  Routine ShowRight(int set);
  Routine ShowWrong();
  Task<Handle<SkeletonView>> AddFeedback(std::string bundle, std::string asset, std::string name);
  void SetSpeakerTouchable(bool touchable);

  phone::Clip subAudio, countDowntip, victoryAudio, failAudio, endAudio, exitAudio, userDefeatedAudio, userVictoryAudio;
  bool feedbackReady = false;
  static constexpr float kPulseGap = 0.5f;
};

// One of the six tiles; it shows the picture of its place in `choiceList`.
class OptionItem final : public SingletonBaseUI<OptionItem> {
 public:
  int index = 0;
  Handle<Toggle> toggle;
  Handle<Image> background;

  void ValueChanged(bool isOn);

 protected:
  void OnCreate() override;
};

}  // namespace tumbo
