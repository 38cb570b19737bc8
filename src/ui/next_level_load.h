// The waiting screen between two questions, while the next one's files are still on their way.
#pragma once

#include "engine/skeleton/skeleton_view.h"
#include "ui/dialog_board.h"

namespace tumbo {

class NextLevelLoad : public DialogBoard {
 public:
  // The template "NextLevelLoad", which goes under a canvas.
  static void Build(Builder root);

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  Routine CreatSpine();
  void QuitShowAni();
  void ConfirmButtonClick();

  Handle<Node> loadAnimation;
  Handle<SkeletonView> runner;
  Handle<Button> backButton;
};

}  // namespace tumbo
