// One answer of a single choice or a sound quiz. It judges the tap on it, shows the verdict and tells its layout.
#pragma once

#include "core/screen.h"
#include "ui/picture_card.h"

namespace tumbo {

inline constexpr char kOptionTemplate[] = "SingleChoice/Prefab/Option";

class SingleOption : public SingletonBaseUI<SingleOption> {
 public:
  OptionCard card;
  Handle<Node> raycast;
  int index = 0;  // In the question's choiceList.
  int key = 0;

  void Init(int choiceIndex);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void ClickEvent();
  Routine Celebrate();
  Routine Refuse();
};

}  // namespace tumbo
