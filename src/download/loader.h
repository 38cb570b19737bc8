// The base of the loaders: components that read what to fetch from Main, run a Job, and mirror it into Main's flags,
// the progress bar, the quit dialog and the scene.
#pragma once

#include "core/screen.h"
#include "download/progress_bar.h"

namespace tumbo::download {

inline constexpr char kBadData[] = "网络数据异常";

// The template gate's two refusals.
inline constexpr char kCourseTooNew[] = "APP的版本过低,更新后继续精彩内容";
inline constexpr char kThemeTooNew[] = "APP版本过低,请更新后继续精彩内容";

// False, after raising GameVersionNotExist with `refusal`, when one of the codes is not `known`.
bool CheckGameType(std::span<const std::string> codes, std::span<const std::string_view> known, const char* refusal);

// A reply that has its `data`. The reason of a failure is the text for the child.
Result<GameJsonModel> ReadReply(std::string_view body);
// Reads `quesContent` into a fresh `quesContents`.
bool ReadContent(TestDetails& question);

// Waits until the token is known to be good, but not for ever: the request can still find out for itself.
Routine WaitForToken();
// A GET of the child's name or pictures, which a game can do without. Gives the body.
Task<std::optional<std::string>> GetUserIconRequest(std::string url);

class Loader : public ScreenBase {
 public:
  // Shows the quit dialog, with no way but out.
  virtual void ErrorQuit(const std::string& error);

 protected:
  // The whole load, from the first frame on.
  virtual Routine Load() = 0;

  void OnCreate() override;
  void OnStart() override;

  // Makes it Main's current question.
  void SetCurrentQuestion(const TestDetails& question);

  ProgressBar bar;
};

}  // namespace tumbo::download
