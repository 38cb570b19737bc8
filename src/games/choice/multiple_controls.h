// The judges of a multiple choice, one for each age band.
#pragma once

#include <set>

#include "games/choice/multiple_options.h"
#include "games/choice/option_prompter.h"
#include "ui/confirm_button.h"

namespace tumbo {

// Ends the question when every right tile is on. The first slip makes its record a wrong one.
class SmallMultipleControl : public SingletonBaseUI<SmallMultipleControl> {
 public:
  SmallMultipleControl(std::vector<int> answerList, Handle<OptionPrompter> prompter)
      : answerList(std::move(answerList)), prompter(std::move(prompter)) {}

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void TileWentOn(const OptionSelectModel& tile);
  void TileWentOff(const OptionSelectModel& tile);

  std::vector<int> answerList;
  Handle<OptionPrompter> prompter;
  std::set<int> alreadySelectDic;  // The keys of the right tiles that are on.
  Handle<Node> lastGo;             // The tile that went on last.
};

// Collects the selection, and judges it when it is confirmed.
class OldMultipleControl : public SingletonBaseUI<OldMultipleControl> {
 public:
  // Without a button it judges as soon as there are as many tiles on as the answer has.
  OldMultipleControl(std::vector<int> answerList, Handle<ConfirmButton> confirmBtn)
      : answerList(std::move(answerList)), confirmBtn(std::move(confirmBtn)) {}

  void GameOver();
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  bool CalculateResult();

  std::vector<int> answerList, alreadySelectList;
  Handle<ConfirmButton> confirmBtn;
  int answerTime = 0;
};

}  // namespace tumbo
