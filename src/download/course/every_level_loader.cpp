#include "core/http_request.h"
#include "core/paths.h"
#include "download/course/course_files.h"
#include "download/course/course_loaders.h"
#include "download/course/draw_count.h"
#include "engine/base/strings.h"

namespace tumbo {

using namespace download;

namespace {

// Videos are the only files large enough to be worth a progress bar.
constexpr char kVideoQuestion[] = "7";
constexpr char kCourseBridgeType[] = "23";
constexpr int kLastMonthWithoutWeeks = 202408;

}  // namespace

Routine NetWorkLoadEveryLevel::Load() {
  if (levelProgress.CurrQuesIndex == 1) bar.Attach(node());
  // The question list is asked for first, up to its first wait.
  const RoutineHandle asking = StartRoutine(AskForQuestions());
  if (main.isSpecialTheme == "4") {
    Log("main.isSpecialTheme1111111====={}", main.isSpecialTheme);
  } else {
    Log("main.isSpecialTheme1122222====={}", main.isSpecialTheme);
  }
  const bool promotion = IsOneOf(main.isFestival, "2", "3", "4");
  if (levelProgress.CurrQuesIndex == 1 && main.courseVersion == "4" && main.gameType == "3" && !promotion) {
    // A cached question opens at once, and the count must still be stored when it comes.
    HttpRequest::Instance().StartRoutine(RequestreqCard(drawCountRaised));
  }
  co_await asking;
  Reply reply = std::exchange(questions, std::nullopt);
  if (!reply) co_return;
  if (reply->data.gameDetailsVOList.front().quesType != kVideoQuestion) bar.Detach();
  if (main.downloadNum == 1 && !BeginLesson(reply->data)) co_return;

  // The three-question games play a lesson of their own. A flow brings both and names them; a course lesson may hold
  // the bridge, and nothing but its first question names it: expanded here as one question at a time, its three
  // questions would open with none of their files.
  const bool flow = main.isSpecialTheme == "4";
  if (flow ? IsOneOf(main.curr_quesType, "23", "24")
           : reply->data.gameDetailsVOList.front().quesType == kCourseBridgeType) {
    NetWorkLoadCourseZari3& three = node().Add<NetWorkLoadCourseZari3>();
    if (!flow) three.lessonQuestions = std::move(reply);
    Log("跳转zari3");
    co_await Until([this] { return main.downloadNextSucceed; });
    co_return ReportFlowEntry();
  }
  if (!co_await DataHandle(*std::move(reply))) co_return;
  ReportFlowEntry();
  if (!co_await Level1LoadComplete()) co_return;
  // The count's error dialog stands where it was raised: opening the game would sweep it away, and the child would
  // play on as if nothing had been said.
  if (*drawCountRaised) co_return;
  // A course flow comes here whatever the configuration says, and its games have to fetch the other questions.
  main.isEveryLevelDownload = true;
  Level1LoadScene("1");
}

Routine NetWorkLoadEveryLevel::AskForQuestions() {
  questions = co_await (main.isSpecialTheme == "4" ? Request_2309() : Request());
}

Task<CourseLoader::Reply> NetWorkLoadEveryLevel::Request_2309() {
  Log("获取游戏资源接口====");
  // The month decides the path, so nothing is sent, or awaited, without one.
  if (!ParseInt(main.courseMonth)) {
    ErrorQuit(kBadData);
    co_return std::nullopt;
  }
  if (main.gameType != "3" || (main.period != "1" && main.courseVersion != "4")) {
    const auto body = FlowBody();
    if (!body) co_return std::nullopt;
    co_await WaitForToken();
    co_return co_await PostRequest(*body, {"flow环节上报参数==="});
  }

  const auto version = ParseInt(main.courseVersion), basicId = ParseInt(main.basicId);
  if (!version || !basicId) {
    ErrorQuit(kBadData);
    co_return std::nullopt;
  }
  const bool toddlers = main.period == "1";
  Json body = Json().Set("version", std::to_string(*version));
  if (toddlers) {
    body.Set("basicId", std::to_string(*basicId)).Set("courseId", std::to_string(ParseInt(main.courseId).value_or(0)));
    body.Set("gameType", main.gameType);
    co_await WaitForToken();
  } else {
    body.Set("gameType", main.gameType).Set("sourceType", "0").Set("basicId", std::to_string(*basicId));
  }
  if (ParseInt(main.courseMonth) > kLastMonthWithoutWeeks) body.Set("weekFlag", main.week);
  co_return co_await PostRequest(
      body, toddlers ? PostTexts{"Dessa版大挑战上报参数"} : PostTexts{"Emvo大挑战", "大挑战资源= "});
}

bool NetWorkLoadEveryLevel::BeginLesson(const ResData& data) {
  std::vector<TestDetails> questions = data.gameDetailsVOList;
  if (!ReadQuestions(data, questions)) return false;
  for (const TestDetails& question : questions) Log("获取年龄======{}", std::string_view(question.period));
  AdoptQuestions(data, std::move(questions));
  return PassesGate(data, main.testDetails);
}

Task<bool> NetWorkLoadEveryLevel::DataHandle(GameJsonModel reply) {
  const int index = main.downloadNum - 1;
  Log("index = {}", index);
  // A number past the lesson's list would read outside it.
  if (!main.HasQuestion(index) || !ReadContent(main.testDetails[index])) {
    ErrorQuit(kBadData);
    co_return false;
  }
  main.bigchallengemaxCardNum = reply.data.maxNum;
  main.bigchallengereqCardNum = reply.data.reqNum;

  TestDetails& question = main.testDetails[index];
  Order order{.manifest = Manifest(Tools::path(""))};
  ExpandEveryLevel(question, index, main.isAwardAnimation, order.manifest);
  main.currentgamedown = question;
  order.packages = PackagesOf(question.quesContents, kEveryLevelPackages, BundleFolder(index + 1));
  order.resume = CourseResumeKey(std::to_string(index), Lazily(question));
  order.texts.fetched = "下载=======================完成1=========================";
  order.texts.fetchedOnResume = "下载=======================完成2=========================";
  co_return co_await Download(std::move(order), std::move(reply));
}

void NetWorkLoadEveryLevel::ReportFlowEntry() {
  if (main.isSpecialTheme != "4" || main.gameType != "1" || std::exchange(levelProgress.crmHasUpload, true)) return;
  ReportEntry("2", "进入Flow2游戏CRM统计");
}

}  // namespace tumbo
