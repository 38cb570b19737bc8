// Rock-paper-scissors with the mascot on the phone: one throw a call, its outcome drawn from the server's win rate.
#pragma once

#include "games/phone/phone_call.h"
#include "games/phone/phone_rules.h"

namespace tumbo {

class FingerGuessingGameManager final : public PhoneCall {
 public:
  static Handle<FingerGuessingGameManager> Instance() { return InstanceSlot<FingerGuessingGameManager>(); }
  FingerGuessingGameManager();

  Handle<Button> jiandao, shitou, bu;
  Handle<Image> bg, tumbo_bg, Hand;
  Handle<Node> volumeParent;
  phone::Spine tumbo_battle, player_battle, tumbo_wait, tumbo_result;
  int rateOfWinner = 0;

  void SelectAnswer(phone::Guess hand);

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  float CountdownSeconds() const override { return kCountdownSeconds; }
  phone::Clip& Reminder() override { return tipAudio; }
  phone::Clip& Farewell() override { return endAudio; }
  void OnReminder() override { Wait(0); }
  void ScaleAni() override;
  void RestartQuestion() override;

  Routine CreatVolumeSpine();
  Routine LoadRockImg();
  Routine GetSpine();
  Routine SubAudioOver();
  Routine CalculateResult(phone::Guess hand);
  // The mascot on the phone, speaking (0) or waiting (1).
  void Wait(int animation);
  Routine AddSpine(std::string bundle, phone::Spine& slot, std::string name, std::optional<float> scale);
  // Shows it and plays that animation once. Gives how long it lasts; 0 when it is left out.
  float Show(const phone::Spine& spine, int animation);

  static constexpr float kCountdownSeconds = 15;

  phone::Clip subAudio, tipAudio, victoryAudio, failAudio, tieAudio, endAudio, gestureAudio, exitAudio,
      userDefeatedAudio, userVictoryAudio;
  std::vector<Sprite> rocks;
};

}  // namespace tumbo
