/*
 * Prepares one play of the challenge: it asks the service for the question bank, picks the day's
 * share, gathers their files in a manifest, fetches them and, outside a refresh, opens the first
 * scene. The profile is fetched on the side, and its failure does not stop the load. A missing
 * reply or question list has been reported by the time Load sees it, so Load simply returns.
 */
#include "core/http_request.h"
#include "core/paths.h"
#include "core/tools.h"
#include "download/course/course_files.h"
#include "download/course/course_loaders.h"
#include "download/course/picks.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/scenes.h"

namespace tumbo {

using namespace download;

namespace {

// The challenge may open before the reply is in, so this outlives the loader.
Routine FetchProfile() {
  const std::string url = Defines::BaseUrl() + Defines::userInfo;
  Log("获取用户头像url = {}", url);
  const auto body = co_await GetUserIconRequest(url);
  if (!body) co_return;
  Log("===========头像数据{}", *body);
  const auto reply = ReadReply(*body);
  if (!reply) co_return;
  const ResData& user = reply->data;
  Log("===========用户昵称{}", std::string_view(user.nickName));
  // Picture and name are taken separately: an empty field leaves what an earlier fetch stored and
  // does not hold back the other.
  if (!user.picture.empty()) DownloadFile(user.picture, Tools::path("") + "bigchallenge_user_icon.png");
  if (!user.nickName.empty()) Main::Instance().nickName = user.nickName;
}

}  // namespace

Routine NetWorkLoadBigchallenge::Load() {
  if (Get<Scenes>().currentIndex() == kLoadingScene) {
    // A refresh during an earlier challenge left these set, which would pass this start off as another refresh.
    main.challengetopicPartTotal = 0;
    DownLoadEveryLevelInit();
  }
  bar.Attach(node());
  HttpRequest::Instance().StartRoutine(FetchProfile());
  Reply reply = co_await bigchallengeRequest();
  if (!reply) co_return;

  const ResData& data = reply->data;
  main.bigchallengemaxCardNum = data.maxNum;
  main.bigchallengereqCardNum = data.reqNum;
  auto questions = Choose(data, PickForToday(static_cast<int>(data.gameDetailsVOList.size())));
  if (!questions) co_return;

  Order order{.manifest = Manifest(Tools::path("bigchallenge/")), .texts = {.counted = "下载题目资源数量:  "}};
  for (int index = 0; TestDetails & question : *questions) ExpandChallenge(question, index++, order.manifest);
  // Built after the expansion and before the next line moves the questions away; in the other
  // order the key would describe a moved-from list.
  order.resume = CourseResumeKey(nullptr, Lazily(JsonList<TestDetails>(*questions)));
  AdoptQuestions(data, *std::move(questions));
  if (!PassesGate(data, main.testDetails)) co_return;

  if (!co_await Download(std::move(order), *std::move(reply))) co_return;
  main.isbigchallengeRes = false;
  // With ten questions picked, a total of 10 marks a refresh and no scene opens; a start from the
  // loading scene has reset the total to 0 and goes on.
  if (!co_await Level1LoadComplete() || main.challengetopicPartTotal == main.challengegameDetailsCount) co_return;
  Log("大跳转跳转游戏====");
  Level1LoadScene();
}

// Part 2 has a fixed scene whatever the question type, so the scene check in ReadQuestions passes
// there even for a type that Main::sceneName does not list.
std::string NetWorkLoadBigchallenge::FirstScene() const {
  return main.challengeResPart == 2 ? "BigChallengeFive" : CourseLoader::FirstScene();
}

std::string NetWorkLoadBigchallenge::GatePeriod(const TestDetails& question) const {
  const bool sameForAllAges = main.isSpecialTheme == "4" && main.gameType == "3";
  return sameForAllAges ? "" : CourseLoader::GatePeriod(question);
}

Task<CourseLoader::Reply> NetWorkLoadBigchallenge::bigchallengeRequest() {
  // The body sends both as numbers, so a text that does not parse ends the load before a request
  // goes out.
  const auto version = ParseInt(main.courseVersion), basicId = ParseInt(main.basicId);
  if (!version || !basicId) {
    ErrorQuit(kBadData);
    co_return std::nullopt;
  }
  Json body =
      Json::Object{{"version", *version}, {"gameType", main.gameType}, {"sourceType", "0"}, {"basicId", *basicId}};
  if (main.IsV3Course()) body.Set("weekFlag", main.week);
  co_return co_await PostRequest(
      body, {"PostRequest4 PostRequest题库.", "PostRequest4 uwr.downloadHandler.text ==========题库= "});
}

std::vector<int> NetWorkLoadBigchallenge::PickForToday(int bankSize) {
  const std::string prefix = main.webID + main.courseVersion + main.basicId;
  const std::string dateKey = prefix + "bigchallengesystemdata", offsetKey = prefix + "bigchallengequesnum";
  const std::string today = Tools::GetSystemDate();
  LogError("大挑战题目总数{}", bankSize);
  Log("系统时间==={}", today);

  // Without a stored date the default is today, so a first start passes offset 0 and false for a
  // new day.
  const int lastOffset = Prefs().Has(dateKey) ? Prefs().GetInt(offsetKey) : 0;
  const Pick pick = PickDaily(lastOffset, Prefs().GetString(dateKey, today) != today, bankSize);
  // Stored before the files are fetched: another start on the same day passes false and this
  // offset, even when the download failed in between.
  Prefs().SetString(dateKey, today);
  Prefs().SetInt(offsetKey, pick.offset);
  main.challengegameDetailsCount = static_cast<int>(pick.positions.size());
  LogError("大挑战题目数量{}", pick.positions.size());
  return pick.positions;
}

}  // namespace tumbo
