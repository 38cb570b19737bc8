#include "download/phone/phone_loader.h"

#include "core/game_type_collection.h"
#include "core/paths.h"
#include "core/requests.h"
#include "download/phone/phone_files.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"

namespace tumbo {

using namespace download;

namespace {

constexpr float kCourseTimeout = 5;
constexpr char kPhoneScene[] = "TumboPhone";
constexpr char kPhoneModule[] = "10";

// The reply of a content request: its "data" is the call's content as text.
std::optional<std::string> ContentOf(const std::string& body) {
  const auto reply = Json::Parse(body);
  if (!reply || !(*reply)["data"].isText()) return std::nullopt;
  return (*reply)["data"].text();
}

}  // namespace

Routine TumboPhoneGameLoad::Load() {
  bar.Attach(node());
  co_await WaitForToken();
  // Read once: the content requests go with the token that the course request went with.
  const std::string token = main.TestToken;
  auto calls = co_await RequestFromCourse(token);
  if (!calls) co_return;
  std::vector<std::string> flags;
  for (const Value& call : *calls) flags.push_back(call.flag);
  const auto stage = ParseInt(main.StageNumber);
  const auto positions = stage ? ChooseStageCalls(flags, *stage) : std::nullopt;
  if (!positions) co_return ErrorQuit(kBadData);

  std::vector<Value> chosen;
  for (const int position : *positions) chosen.push_back((*calls)[position]);
  if (!co_await RequestContents(chosen, token)) co_return;
  if (chosen.empty()) {
    LogError("Tumbo电话没有数据");
    co_return ErrorQuit("网络异常052");
  }
  co_await DataHandle(std::move(chosen), *stage);
}

Task<std::optional<std::vector<TumboPhoneGameLoad::Value>>> TumboPhoneGameLoad::RequestFromCourse(std::string token) {
  const auto version = ParseInt(main.courseVersion), course = ParseInt(main.courseId);
  if (!version || !course) {
    ErrorQuit(kBadData);
    co_return std::nullopt;
  }
  const std::string body = Json().Set("version", *version).Set("courseId", *course).Dump();
  const std::string url = Defines::BaseUrl() + Defines::GetTumboPhoneInfo;
  Log("Tumbo电话请求{}{}", url, body);
  const HttpReply reply = co_await Send(
      WithHeaders(Headers::Referer, {.method = "POST",
                                     .url = url,
                                     .headers = {{"Authorization", token}, {"Content-Type", "application/json"}},
                                     .body = body,
                                     .timeout = kCourseTimeout}));
  if (!reply.ok()) {
    LogError("服务端请求异常==={}", reply.error);
    if (!NetErrorToken(reply)) ErrorQuit(fmt::format("网络异常({})", reply.status));
    co_return std::nullopt;
  }
  if (reply.body.empty()) {
    ErrorQuit("网络异常051");
    co_return std::nullopt;
  }
  Log("Tumbo电话返回{}", reply.body);
  const auto list = ReadJson<SeniorCourseJwPhoneList>(reply.body, JsonReader::General);
  if (!list) {
    ErrorQuit(kBadData);
    co_return std::nullopt;
  }
  if (list->data.absent || list->data.phoneContentList.empty()) {
    LogError("游戏为空");
    ErrorQuit("网络异常051");
    co_return std::nullopt;
  }
  const auto entries = ReadJson<JsonList<PhoneContentList>>(list->data.phoneContentList);
  if (!entries) {
    ErrorQuit(kBadData);
    co_return std::nullopt;
  }
  std::vector<Value> calls;
  for (const PhoneContentList& entry : *entries) calls.push_back(entry.value);
  co_return calls;
}

Task<bool> TumboPhoneGameLoad::RequestContents(std::vector<Value>& chosen, std::string token) {
  // A call whose request failed keeps the content it came with. One that came with none would open an empty game.
  bool lost = false, told = false;
  for (Value& call : chosen) {
    // The id goes into the path, where it must stay one step.
    const std::string url = Defines::BaseUrl() + Defines::IDGetTumboPhoneInfo + "/" + PercentEncode(call.quesID);
    const HttpReply reply =
        co_await Send(WithHeaders(Headers::Referer, {.url = url, .headers = {{"Authorization", token}}}));
    if (!reply.ok()) {
      told |= NetErrorToken(reply);
      LogError("服务端请求异常==={}", reply.error);
      lost |= call.quesContent.empty();
      continue;
    }
    const auto content = ContentOf(reply.body);
    if (!content) {
      LogError("题目内容无法读取{}", reply.body);
      ErrorQuit(kBadData);
      co_return false;
    }
    call.quesContent = *content;
  }
  if (lost && !told) ErrorQuit("网络异常051");
  co_return !lost;
}

Task<bool> TumboPhoneGameLoad::DataHandle(std::vector<Value> chosen, int stage) {
  pathFile = Tools::path(fmt::format("FingerGuessing/Stage{}/", stage));
  if (!ParseInt(chosen.front().quesType)) {
    ErrorQuit(kBadData);
    co_return false;
  }
  AsyncLoading();

  Manifest manifest(pathFile);
  JsonList<TestDetails> questions;
  std::vector<std::string> codes;
  for (int j = 0; j < std::ssize(chosen); ++j) {
    const Value& call = chosen[j];
    TestDetails& question = questions.emplace_back();
    question.id = call.id;
    question.quesType = call.quesType;
    question.subType = call.subType;
    question.quesContent = call.quesContent;
    if (!ReadContent(question)) {
      ErrorQuit(kBadData);
      co_return false;
    }
    ExpandPhoneCall(question.quesContents, j, manifest);
    codes.push_back(Join({main.period, call.quesType, call.subType}, "_"));
  }
  // A name from the server that leads out of the stage folder is refused before anything is written.
  if (!manifest.isSafe()) {
    ErrorQuit(kBadData);
    co_return false;
  }
  if (!CheckGameType(codes, GameTypeCollection::gameTypeList, kCourseTooNew)) co_return false;

  SetCurrentQuestion(questions.front());
  main.testDetails = questions;
  std::optional<FileFailure> lastFailure;
  Order order{
      .manifest = std::move(manifest),
      .packages = PhonePackages(main.testDetails),
      .resume = ResumeKey{.identity = {{"courseId", main.courseId},
                                       {"courseVersion", main.courseVersion},
                                       {"period", main.period},
                                       {"Stage", std::to_string(stage)}},
                          .testDetails = Lazily(questions),
                          // A stored entry is the run's when its stage is the host's text, "03" not being "3".
                          .readAs = Json::Object{{"courseId", main.courseId},
                                                 {"courseVersion", main.courseVersion},
                                                 {"period", main.period},
                                                 {"Stage", main.StageNumber}}},
      // A file that a pass cannot fetch stops it behind the network's dialog; one that the final check cannot
      // fetch again is a loading error of its own.
      .secondTryFailureEnds = true,
      .stopAfterFailedTransfer = true,
      .absentArchive = "没有Spine动画的AB包",
      .questionList = Lazily(JsonList<Value>(chosen)),
      .questionListPath = JsonPath(),
      .onProgress = [this](Progress progress) { bar.Show(progress); },
      // The last failure is the one that ended the job: a file that did not come again, or one that came wrong.
      .onFailure = [&lastFailure](FileFailure failure, const std::string&) { lastFailure = failure; },
  };
  Job job(std::move(order));
  co_await job.Fetch();
  bar.Complete();
  if (!co_await job.Finish()) {
    ErrorQuit(lastFailure == FileFailure::Transport ? "网络数据加载错误061" : "文件损坏060");
    co_return false;
  }
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, std::string(kPhoneModule));
  SetTimeScale(1);
  async.Release();
  co_return true;
}

void TumboPhoneGameLoad::StartCorout(int quesType) {
  Log("场景类型{}", quesType);
  AsyncLoading();
}

void TumboPhoneGameLoad::AsyncLoading() {
  levelProgress.CurrQuesIndex = 1;
  async = LoadScene(kPhoneScene).Hold();
}

}  // namespace tumbo
