// The scene "EndScene", which closes every module that does not end on a course lesson's end panel. It has the module
// rated and recorded, shows the stars, and then replays it, chains the next part of the flow or hands back to the host.
#pragma once

#include "ui/ending/end_stage.h"
#include "ui/ending/next_lesson.h"
#include "ui/result_list.h"

namespace tumbo {

class SkeletonView;

class EndScene : public SingletonBaseUI<EndScene> {
 public:
  static void Build(Builder scene);

  Handle<EndStage> stage;
  Handle<NextLesson> nextLesson;
  Handle<SkeletonView> Skeleton_settlement;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;
  void ReturnApp();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override { resultCacheList.clear(); }

 private:
  void Arrange();
  Routine PlaySettlement();
  void GameOverUIShow();
  Routine SmallAndOldAgeEnd();
  void PlayEndSound();
  void JumpNoBlindbox();
  void StartCountDown();

  bool EarnedBlindBox() const;
  Routine JumpBlindbox();

  void Next();
  void NextFromCard();
  void NextByCountDown();
  void Replay();
  void GoOnFromTask();
  void SetGameTogether2309();
  void SetChallengeTogether2409();
  Routine ReturnWhenSubmitted();
  Routine ToApp(std::string myJsonToApp);

  ResultList resultCacheList;
  bool isreturnBtn = false;
  RoutineHandle waitingReturn;
};

// From the task of a course flow on to the week's challenge, which the older children of later months play as the
// next age band.
void ChainIntoChallenge(EndStage& stage);

// That scene, and the template "EndPanel".
void RegisterEndScreens();

}  // namespace tumbo
