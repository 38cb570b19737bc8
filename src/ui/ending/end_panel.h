// The end screen of a course lesson. It waits, hidden, in every game scene; on GameOverUIShow it has the lesson
// submitted, shows the stars, and then replays the module, chains the next one or hands the results back.
#pragma once

#include "ui/ending/end_stage.h"
#include "ui/result_list.h"

namespace tumbo {

class EndPanel : public SingletonBaseUI<EndPanel> {
 public:
  // The template "EndPanel", for a child of a canvas.
  static void Build(Builder root);

  Handle<EndStage> stage;
  Handle<Image> playImgRect;  // The month's poster.

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  // Hands the pending list back. Some games use it as their own exit.
  void ReturnApp();

 protected:
  void OnCreate() override;
  void OnDisable() override { resultCacheList.clear(); }

 private:
  using Step = void (EndPanel::*)();

  void LoadPoster();
  void GameOverUIShow();
  void GetMonth();
  Routine SmallAndOldAgeEnd();
  Routine ReturnToTheme();
  Routine OfferButtons();
  Routine ShowCurrShop(float wait);
  void StartCountDown(NextFace face);
  void FestivalClose();

  // Every way on needs the lesson's record, so one that is chosen early waits for the submission.
  void WhenSubmitted(Step step);
  Routine AfterSubmission(Step step);

  void Replay();
  void Return();
  void Next();
  void SmallPracticeSNext();
  void SmallTrySNext();
  void OldPratcticeSNext();
  void GoOnToChallenge();
  void GoOnToTry();

  struct MarkLog {
    std::string_view again, first, failure;
  };
  void Mark(PanelExit exit, const MarkLog& log);
  void ReportJump(std::string currentModule, std::string targetModule);

  ResultList resultCacheList;
  RoutineHandle waitingStep;
};

}  // namespace tumbo
