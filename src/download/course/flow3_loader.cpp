#include "core/paths.h"
#include "download/course/course_files.h"
#include "download/course/course_loaders.h"
#include "download/course/picks.h"
#include "engine/io/store.h"

namespace tumbo {

using namespace download;

namespace {

struct Flow3Course {
  const char* folder;
  const char* rotationKey;
  const char* timedModule;
};

constexpr Flow3Course kBridgeCourse{"bridgecourse/", "bridgecourseflownum", "11"};
constexpr Flow3Course kWordCourse{"wordcourse/", "wordcourseflownum", "12"};
constexpr char kWordCourseType[] = "24";
// Outside a flow the play is timed as the course it belongs to.
constexpr char kCourseTime[] = "1";

}  // namespace

Task<CourseLoader::Reply> NetWorkLoadCourseZari3::FlowQuestions() {
  Log("Request_2309");
  const auto body = FlowBody();
  if (!body) co_return std::nullopt;
  co_await WaitForToken();
  co_return co_await PostRequest(*body, {"获取zari3题库资源==>", "Request_2309 uwr.downloadHandler.text = "});
}

Routine NetWorkLoadCourseZari3::Load() {
  bar.Attach(node());
  const bool flow = main.isSpecialTheme == "4";
  Reply reply = flow ? co_await FlowQuestions() : std::exchange(lessonQuestions, std::nullopt);
  if (!reply) co_return;

  const Flow3Course& course =
      reply->data.gameDetailsVOList.front().quesType == kWordCourseType ? kWordCourse : kBridgeCourse;
  const std::string key = main.webID + main.courseVersion + main.courseId + course.rotationKey;
  const Pick pick = PickThree(Prefs().Has(key) ? std::optional(Prefs().GetInt(key)) : std::nullopt,
                              static_cast<int>(reply->data.gameDetailsVOList.size()));
  Prefs().SetInt(key, pick.offset);
  LogError("课程改版题目数量{}", pick.positions.size());
  auto questions = Choose(reply->data, pick.positions);
  if (!questions) co_return;
  // The load stops here: a game opened behind the dialog would take it away, and play a shorter course than the one
  // the child was given, as if nothing had gone wrong.
  if (questions->size() < kFlow3Questions) co_return ErrorQuit("网络数据异常(Content3)");

  Order order{.manifest = Manifest(Tools::path(course.folder)), .texts = {.counted = "下载题目资源数量:  "}};
  for (int index = 0; TestDetails & question : *questions) ExpandFlow3(question, index++, order.manifest);
  order.packages = PackagesOf(questions->front().quesContents, kFlow3Packages, BundleFolder(0));
  order.resume = CourseResumeKey(nullptr, Lazily(JsonList<TestDetails>(*questions)));
  AdoptQuestions(reply->data, *std::move(questions));
  // A flow has set its game already; in a course lesson the game is what the reports and the art go by.
  if (!flow) SetCurrentQuestion(main.testDetails.front());
  if (!PassesGate(reply->data, main.testDetails)) co_return;

  if (!co_await Download(std::move(order), *std::move(reply))) co_return;
  if (main.downloadNextHaveZip) ReportEntry("3", "进入Zari3游戏CRM统计");
  if (!co_await Level1LoadComplete()) co_return;
  StartTiming(flow ? course.timedModule : kCourseTime);
  Level1LoadScene();
}

}  // namespace tumbo
