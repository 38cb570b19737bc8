// The tiles of a multiple choice. The younger children's judge themselves at once; the older ones' wait for the
// verdict.
#pragma once

#include "core/screen.h"
#include "ui/picture_card.h"

namespace tumbo {

// The payload of MultipleOptionSelected. The older children's tiles fill in only BeSelected and Key.
struct OptionSelectModel {
  bool BeSelected = false;
  bool AnswerRight = false;
  int Key = 0;
  Handle<Node> option;
};

class MultipleOption : public ScreenBase {
 public:
  int audioIndex = 0;  // Its place in the question's choiceList.
  int key = 0;
  bool rightKey = false;

  void Init(int index, const std::vector<int>& answerList);
  bool isOn() const { return toggle->isOn(); }

 protected:
  void OnCreate() override;
  virtual void ChangeState(bool isOn) = 0;

  OptionCard card;
  Handle<Toggle> toggle;
};

class SmallMultipleOptions : public MultipleOption {
 public:
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void ChangeState(bool isOn) override;

 private:
  Routine GameOverAni();
  Routine ReportNextFrame();
  void Report(bool selected);
};

class OldMultipleOptions : public MultipleOption {
 public:
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void ChangeState(bool isOn) override;

 private:
  void GameOverAni(bool right);
};

}  // namespace tumbo
