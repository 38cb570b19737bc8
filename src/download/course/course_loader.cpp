#include "download/course/course_loader.h"

#include "assets/load_resources.h"
#include "core/game_type_collection.h"
#include "core/http_request.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_crm.h"
#include "util/kiv_http.h"

namespace tumbo::download {
namespace {

constexpr float kSettleDelay = 0.2f;
constexpr char kBookShelfType[] = "19";

}  // namespace

void CourseLoader::ErrorQuit(const std::string& error) {
  main.isNextload ? Log("ErrorQuit = {}", error) : Loader::ErrorQuit(error);
  main.isNextDownloadError = true;
}

Task<CourseLoader::Reply> CourseLoader::Request() {
  // The host's values are sent encoded: a course id holding "&" or "#" would otherwise add fields of its own to the
  // query, or cut it short, and ask for another lesson.
  const std::string query = "?" + FormEncode({{"courseId", main.courseId},
                                              {"unitMark", main.unitMark},
                                              {"courseVersion", main.courseVersion},
                                              {"gameType", main.gameType},
                                              {"isExp", main.isExp}});
  Log("传给服务端的参数{}", query);
  const HttpReply reply =
      co_await HttpRequest::Get(Defines::BaseUrl() + Defines::QueryTestGame + query, main.TestToken);
  if (reply.ok()) main.tokenRefreshed = true;
  co_return TakeReply(reply);
}

Task<CourseLoader::Reply> CourseLoader::PostRequest(Json body, PostTexts texts) {
  if (!ParseInt(main.courseMonth)) {
    ErrorQuit(kBadData);
    co_return std::nullopt;
  }
  const std::string url = Defines::BaseUrl() + (main.IsV3Course() ? Defines::QueryGameInfoV3 : Defines::QueryGameInfo);
  Log("{}{}{}", texts.request, url, body.Dump());
  const HttpReply reply = co_await KivTool::Post(url, body.Dump());
  if (!reply.ok() && NetErrorToken(reply)) {
    main.isNextDownloadError = true;
    co_return std::nullopt;
  }
  co_return TakeReply(reply, texts.reply);
}

CourseLoader::Reply CourseLoader::TakeReply(const HttpReply& answer, std::string_view logPrefix) {
  if (!answer.ok()) {
    LogError("服务端请求异常======================{}", answer.error);
    ErrorQuit(fmt::format("网络异常({})", answer.status));
    return {};
  }
  Log("{}{}", logPrefix, answer.body);
  // A body that is empty or no reply at all gets the dialog too: with nothing to go on, the loading screen would
  // otherwise wait for ever.
  auto reply = ReadReply(answer.body);
  if (reply && !reply->data.gameDetailsVOList.empty()) return *std::move(reply);
  ErrorQuit(reply ? NoQuestionsText(reply->data.gameDetailsVOList.isNull()) : reply.failure().reason);
  return {};
}

std::string CourseLoader::NoQuestionsText(bool listAbsent) const {
  return listAbsent ? "网络数据异常(Content1)" : "网络数据异常(Content2)";
}

std::optional<Json> CourseLoader::FlowBody() {
  Json body;
  for (const auto& [key, text] :
       Pairs{{"version", main.courseVersion}, {"basicId", main.basicId}, {"courseId", main.courseId}}) {
    const auto number = ParseInt(text);
    if (!number) {
      ErrorQuit(kBadData);
      return {};
    }
    body.Set(key, std::to_string(*number));
  }
  return body.Set("gameType", main.gameType);
}

std::optional<std::vector<TestDetails>> CourseLoader::Choose(const ResData& data, const std::vector<int>& positions) {
  std::vector<TestDetails> questions;
  questions.reserve(positions.size());
  for (const int position : positions) questions.push_back(data.gameDetailsVOList.at(position));
  if (!ReadQuestions(data, questions)) return {};
  return questions;
}

bool CourseLoader::ReadQuestions(const ResData& data, std::vector<TestDetails>& questions) {
  const auto type = ParseInt(questions.at(0).quesType);
  quesTypes = type.value_or(0);
  if (type && !FirstScene().empty() && std::ranges::all_of(questions, ReadContent)) return true;
  // A template that is newer than the app has no scene either, and there an update helps.
  if (PassesGate(data, questions)) ErrorQuit(kBadData);
  return false;
}

std::string CourseLoader::FirstScene() const {
  return main.sceneName.contains(quesTypes) ? main.sceneName.at(quesTypes) : "";
}

void CourseLoader::AdoptQuestions(const ResData& data, std::vector<TestDetails> questions) {
  if (!data.posterCover.empty()) main.posterCover = data.posterCover;
  // The book shelf's downloads read the book list from here.
  if (!questions.empty() && questions.front().quesType == kBookShelfType) {
    GameJsonModel whole;
    whole.data = data;
    main.jsonText = ToJson(whole).Dump();
  }
  main.testDetails = std::move(questions);
  if (main.isSpecialTheme != "4") return;
  SetCurrentQuestion(main.testDetails.front());
  StartRoutine(LoadResources::ins().LoadPhase_4());
}

bool CourseLoader::PassesGate(const ResData& data, const std::vector<TestDetails>& questions) {
  if (data.isUpdate != "1") return true;
  std::vector<std::string> codes;
  for (const TestDetails& question : questions) {
    codes.push_back(Join({GatePeriod(question), question.quesType, question.subType}, "_"));
  }
  return CheckGameType(codes, GameTypeCollection::gameTypeList, kCourseTooNew);
}

ResumeKey CourseLoader::CourseResumeKey(Json titleIndex, LazyJson testDetails) const {
  return {.identity = {{"courseId", main.courseId},
                       {"unitMark", main.unitMark},
                       {"courseVersion", main.courseVersion},
                       {"gameType", main.gameType},
                       {"period", main.period},
                       {"titleIndex", std::move(titleIndex)}},
          .testDetails = std::move(testDetails)};
}

Task<bool> CourseLoader::Download(Order order, GameJsonModel reply) {
  // A file name from the reply that leads out of the download folder would write wherever it points.
  if (!order.manifest.isSafe()) {
    ErrorQuit(kBadData);
    co_return false;
  }
  order.texts.verifying = "资源下载完成，还未验证文件是否正确";
  order.texts.verified = "资源下载完成，验证文件正确2";
  order.texts.repaired = "资源下载完成，验证文件正确1";
  order.questionList = Lazily(std::move(reply));
  order.onProgress = [this](Progress progress) { bar.Show(progress); };
  const std::vector<Package> packages = order.packages;

  Job job(std::move(order));
  co_await job.Fetch();
  main.downloadNextSucceed = true;
  bar.Complete();
  const bool ready = co_await job.Finish();
  main.downloadNextHaveZip = !packages.empty();
  main.downloadNextEveryUnZipSuccess.clear();
  for (const Package& package : packages) main.downloadNextEveryUnZipSuccess[package.archive] = ready;
  // A package that does not unpack ends here too: waiting for it would never end, and its right size would keep the
  // broken file for every later start.
  if (!ready) {
    ErrorQuit("文件损坏060");
    co_return false;
  }
  if (!packages.empty()) {
    Log("全部资源解压成功  下一关的关卡 = {}", main.downloadNum);
    Log("main.downloadNextSucceedAndRight2 = {}", main.downloadNextSucceedAndRight ? "True" : "False");
  }
  main.downloadNextSucceedAndRight = true;
  // A running game that stands still does so behind a dialog, and has to stay that way.
  if (!main.isNextload) SetTimeScale(1);
  co_return true;
}

void CourseLoader::ReportEntry(std::string step, std::string behaviour) {
  UpLoadCRM::CRMRequestNow({.CRMelement3 = std::move(step),
                            .CRMelement4 = "逻辑/阅读/特色",
                            .CRMoperaName = "82",
                            .CRMblockName = "课程",
                            .CRMBehavior = std::move(behaviour)});
}

void CourseLoader::StartTiming(std::string module) {
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, module);
}

Task<bool> CourseLoader::Level1LoadComplete() {
  if (main.isNextload) co_return false;
  co_await Seconds(kSettleDelay);
  co_return true;
}

void CourseLoader::Level1LoadScene(std::string timedModule) {
  DownLoadEveryLevelInit();
  DispatchUIEvent(UIEventCode::NextLevelLoadClose);
  if (!timedModule.empty()) StartTiming(std::move(timedModule));
  Log("第一关跳转游戏 Level1LoadScene sceneIndex = {}", quesTypes);
  LoadScene(FirstScene());
}

}  // namespace tumbo::download
