// Runs one single-choice question: lays out the options, opens the question, records the first pick and ends it.
// All eleven layouts are this class with a row of layout_table.cpp.
#pragma once

#include "games/choice/layout_table.h"
#include "games/choice/main_picture.h"
#include "games/choice/option_prompter.h"
#include "ui/course_scene.h"

namespace tumbo {

class ChoiceLayout : public SingletonBaseUI<ChoiceLayout> {
 public:
  explicit ChoiceLayout(const LayoutStyle& style) : style(style) {}

  const LayoutStyle& style;
  Handle<Node> optionParent;
  Handle<MainPicture> mainPicture;  // Empty in a layout without one.
  int optionNum = 0;                // The controller sets it, and then starts Init.

  Routine Init();
  bool givesRetries() const { return style.younger && isSmallAge; }
  // False for content that no pick could ever finish, which is refused.
  bool CanBeAnswered() const;
  bool wasAsked() const { return asked; }
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Place();
  void CreateOptions();
  void CloseLayout();

  Routine EnterForYounger();
  Routine EnterForOlder();
  Routine MoveToScene();
  void OnAnimationReady();
  void OpenForPicks();
  void Ask();

  void OnPick(bool right);
  Routine MoveBack();

  bool isSoundQues() const { return testDetail().quesType == "4"; }
  bool isAnimated() const { return mainPicture && mainPicture->isAnimated(); }
  bool reportsUsage() const { return style.component == "OldHorizontal" && optionNum == 3; }

  CourseShell& shell = CourseShell::Instance();
  Handle<OptionPrompter> prompter;
  bool asked = false, gameEnd = false;
};

}  // namespace tumbo
