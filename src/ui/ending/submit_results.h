// The answer collector. It hears every verdict of the run on the bus, rates the lesson for the end screens, submits a
// course lesson's result, and leaves its record in Main::resultCache for the hand-back.
#pragma once

#include "core/screen.h"
#include "ui/ending/rating.h"
#include "ui/result_list.h"

namespace tumbo {

class SubmitResults : public ScreenBase {
 public:
  static SubmitResults& Instance();

  // A result is on its way to the server, and JsonToApp is yet to come.
  bool isSubmitting() const { return submission.IsRunning(); }

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void RecordAnswer(const AnswerRecord& answer);
  void RecordFlowAnswer(bool right);
  void bigChallengeresult(bool right);
  void ReportFlowAnswer(bool right) const;

  int questionCount() const { return static_cast<int>(main.testDetails.size()); }
  int LessonPercent() const;
  void SetStarNum();
  void CalculateStarNum_2309();
  void AnnounceStars(int stars);

  void MakeRoomForRecord();
  void CalculateResults();
  Json ResultForm(int percent, int stars) const;
  Routine SubmitResult(Json form, int stars);
  void CleanDic();

  std::vector<FieldAnswers> fieldQues;  // In the order of their first answers.
  std::vector<bool> testDetailsList;
  // Every verdict of the course flow in this run: its parts are rated together, so nothing empties it.
  std::vector<bool> testDetailsList_2309;
  ResultList resultCacheList;
  RoutineHandle submission;
};

}  // namespace tumbo
