// What the four course loaders share: the requests for the question list, the job with its flags in Main, and the way
// into the first game.
#pragma once

#include "download/loader.h"

namespace tumbo::download {

class CourseLoader : public Loader {
 public:
  // A loader that works ahead of a running game only sets Main::isNextDownloadError, which the game reports as it ends.
  void ErrorQuit(const std::string& error) override;

  // Asks `url` where the package of common resources is, then fetches and unpacks it.
  Routine CommonResDownloadRequest(std::string url);
  bool commonDownloadSucceed = false;

 protected:
  using Reply = std::optional<GameJsonModel>;
  // Logged ahead of a request and of its reply.
  struct PostTexts {
    std::string_view request, reply = {};
  };
  enum class CommonFailure { Request, Download, WrongSize, NoArchive };

  // These give a reply that holds questions, or report why there is none.
  Task<Reply> Request();
  Task<Reply> PostRequest(Json body, PostTexts texts);
  // "version", "basicId", "courseId" and "gameType" as texts. Nothing, after ErrorQuit, when the host's are no numbers.
  std::optional<Json> FlowBody();

  // Keeps the questions at these positions, in this order, with their content read.
  std::optional<std::vector<TestDetails>> Choose(const ResData& data, const std::vector<int>& positions);
  // Reads every question's content, and checks that some scene plays the first.
  bool ReadQuestions(const ResData& data, std::vector<TestDetails>& questions);
  // Makes them the lesson, and has a course flow's art loaded.
  void AdoptQuestions(const ResData& data, std::vector<TestDetails> questions);
  bool PassesGate(const ResData& data, const std::vector<TestDetails>& questions);

  // `titleIndex` is null for a loader that takes all its questions at once.
  ResumeKey CourseResumeKey(Json titleIndex, LazyJson testDetails) const;
  // Runs the job behind the progress bar and raises Main's flags as it goes. False after ErrorQuit.
  Task<bool> Download(Order order, GameJsonModel reply);
  static void ReportEntry(std::string step, std::string behaviour);
  void StartTiming(std::string module);
  // After a moment to see the full bar. A loader that works ahead ends here.
  Task<bool> Level1LoadComplete();
  // With a module, its play time starts too, unless it runs already.
  void Level1LoadScene(std::string timedModule = {});

  // Empty when no scene plays `quesTypes`.
  virtual std::string FirstScene() const;
  // The age band in the question's template code.
  virtual std::string GatePeriod(const TestDetails& question) const { return question.period; }
  virtual std::string NoQuestionsText(bool listAbsent) const;
  virtual void ReportCommonFailure(CommonFailure failure);

  int quesTypes = 0;  // Of the first question.

 private:
  Reply TakeReply(const HttpReply& answer, std::string_view logPrefix = {});
  Routine CommonResDownload(std::string url, std::string downloadPath);
  Task<bool> CommonResUnZip(std::string path);

  int64_t commonResourceSize = 0;
  int retryTimes = 0;
};

}  // namespace tumbo::download
