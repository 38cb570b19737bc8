// The click game of the second-generation thinking theme. On each of five pages the persona walks in and asks the
// question; the child taps the pictures of one answer group. A right pick bursts into stars and flies into the reveal
// scene, where its own picture appears; a wrong one shakes. The first right pick chooses the group for the page.
#pragma once

#include <map>
#include <vector>

#include "games/thinking/think_v2_frame.h"

namespace tumbo {

class ClickThinkingGameV2 : public ThinkV2Game {
 public:
  static Handle<Node> BuildCanvas(Builder scene);

  Handle<SkeletonView> Skeleton_persona, Right_star;
  Handle<Node> OptionsParent, OptionShowParent;
  std::vector<Handle<Button>> optionlist;

  int trueindex = 0;
  bool isclickend = false;
  std::vector<int> choiceanswerKey;
  std::vector<std::vector<int>> optionshowkeylist;
  std::map<int, std::vector<model::ImageFile>> optionshowpiclist;
  std::vector<Handle<Image>> optionshowlist, showanswerlist;

 protected:
  void OnCreate() override;
  void OnStart() override;

  std::optional<std::string> CheckContent() const override;
  bool SizesOpeningMask() const override { return true; }
  bool BindsBeforeOpeningShow() const override { return true; }
  Routine LoadGameSource() override;
  void BindGame() override;
  void ResetInits() override;
  void ReplayTopic() override;
  void OnTopicVoiceStarted(TopicVoice which) override;
  void OnTopicVoiceEnded(TopicVoice which) override;

 private:
  Routine ResNetworkLoadEvery();
  Routine CreateShowOprion();
  Routine personaAnimPlay();
  void OptionClick(int slot);
  Routine OptionCorrectChoice(int group, int slot);
  Routine OptionWrongChoice(int slot);
  Routine changeNexttotal();
  Routine PersonaThenIdle(std::string animation);
  void Persona(std::string_view animation, bool loop);

  std::vector<ClipRef> AniaudioClips2;
};

}  // namespace tumbo
