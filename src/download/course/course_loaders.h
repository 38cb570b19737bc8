// The loaders of course lessons.
#pragma once

#include "download/course/course_loader.h"

namespace tumbo {

// Prepares the one question at Main::downloadNum. In the loading scene it then opens the first game; on a running
// game's node it works ahead in silence, and only raises Main::downloadNextSucceedAndRight.
class NetWorkLoadEveryLevel : public download::CourseLoader {
  Routine Load() override;
  // Keeps the answer in `questions`.
  Routine AskForQuestions();
  Task<Reply> Request_2309();
  bool BeginLesson(const ResData& data);
  Task<bool> DataHandle(GameJsonModel reply);
  void ReportFlowEntry();

  Reply questions;
  // Set when the draw count, asked on the side, raised its error: the game does not open over its dialog.
  std::shared_ptr<bool> drawCountRaised = std::make_shared<bool>(false);
};

// The bridge course and the word course: three questions a play, in rotation. NetWorkLoadEveryLevel adds it.
class NetWorkLoadCourseZari3 : public download::CourseLoader {
 public:
  // A course lesson hands over the question list it has fetched; a flow asks the flow's service for its own.
  Reply lessonQuestions;

 private:
  Routine Load() override;
  Task<Reply> FlowQuestions();
};

// The day's ten questions of the big challenge, and the child's name and picture. On the running challenge's node it
// renews them and opens no scene.
class NetWorkLoadBigchallenge : public download::CourseLoader {
  Routine Load() override;
  Task<Reply> bigchallengeRequest();
  std::vector<int> PickForToday(int bankSize);
  std::string FirstScene() const override;
  std::string GatePeriod(const TestDetails& question) const override;
};

// Fetches a whole lesson at once and keeps no resume record. It serves when the configuration asks for it or is
// unknown.
class NetWorkLoad : public download::CourseLoader {
 public:
  void ErrorQuit(const std::string& error) override { Loader::ErrorQuit(error); }

 private:
  Routine Load() override;
  std::string NoQuestionsText(bool) const override { return "网络数据异常(Content)"; }
  void ReportCommonFailure(CommonFailure failure) override;
};

}  // namespace tumbo
