#include "assets/load_resources.h"
#include "core/cn_data.h"
#include "core/game_type_collection.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "core/requests.h"
#include "download/checkpoint/checkpoint_loaders.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "util/kiv_http.h"

namespace tumbo {

using namespace download;

namespace {

constexpr int64_t kMegabyte = 1 << 20;
constexpr float kSettleDelay = 0.2f;
// The first challenge month that the newer game information answers, and a month of tests that it does not.
constexpr int kLastOlderChallengeMonth = 202408, kOlderTestMonth = 210009;

std::string FailedRequest(const HttpReply& answer) {
  LogError("服务端请求异常======================{}", answer.error);
  return fmt::format("网络异常({})", answer.status);
}

}  // namespace

namespace download {

void CheckpointLoader::ErrorQuit(const std::string& error) {
  main.isautomaticskip ? Log("ErrorQuit = {}", error) : Loader::ErrorQuit(error);
}

Task<std::optional<GameJsonModel>> CheckpointLoader::WordRequest() {
  const std::string& levelKey = CNData::Instance().LevelKey;
  if (levelKey.empty()) {
    Log("CNData.Instance.LevelKey是空==");
    ErrorQuit("数据异常066");
    co_return std::nullopt;
  }
  const std::string& subType = main.currentgamedown.subType;
  const auto type = ParseInt(subType), key = ParseInt(levelKey);
  if (!type || !key) {
    ErrorQuit(kBadData);
    co_return std::nullopt;
  }
  std::string query =
      fmt::format("?version={}&themeId={}&key={}", PercentEncode(main.versionName), PercentEncode(main.themeId), *key);
  if (*type > 1) query += "&type=" + subType;
  Log("传给服务端的参数============{}", query);
  const char* path = *type > 1 ? Defines::WordSceneResGameNew : Defines::WordSceneResGame;
  const HttpReply answer = co_await HttpRequest::Get(Defines::BaseUrl() + path + query, main.TestToken);
  if (!answer.ok()) {
    ErrorQuit(FailedRequest(answer));
    co_return std::nullopt;
  }
  auto reply = Temp(answer, "游戏资源数据信息===========\n");
  if (!reply || !TakeWordContent(reply->data)) co_return std::nullopt;
  co_return reply;
}

std::optional<GameJsonModel> CheckpointLoader::Temp(const HttpReply& answer, std::string_view logPrefix) {
  // An answer without text would otherwise leave the loading screen up. It holds no envelope, and is told as one.
  if (answer.body.empty()) {
    ErrorQuit("网络数据异常(Title)");
    return {};
  }
  Log("{}{}", logPrefix, answer.body);
  auto envelope = ReadJson<GameJsonModel>(answer.body, JsonReader::General);
  if (!envelope || envelope->data.absent) {
    ErrorQuit("网络数据异常(Title)");
    return {};
  }
  main.version = ParseInt(envelope->data.version).value_or(0);
  return *std::move(envelope);
}

bool CheckpointLoader::TakeWordContent(const ResData& data) {
  if (data.resourceContent.isNull()) {
    ErrorQuit("网络数据异常(Content)");
    return false;
  }
  const auto prefix = ParseInt(data.type);
  main.quesContents = {};
  if (!prefix || !ReadDocument(data.resourceContent, &*main.quesContents, JsonReader::Typed)) {
    ErrorQuit(kBadData);
    return false;
  }
  num = *prefix;
  return true;
}

std::string CheckpointLoader::WordBundleFolder() const {
  return Tools::ABPackOutPutPath(fmt::format("AssetBundle/wordgame/{}", levelProgress.CurrQuesIndex));
}

Task<bool> CheckpointLoader::Download(Order order) {
  if (!order.manifest.isSafe()) {
    ErrorQuit(kBadData);
    co_return false;
  }
  Log("文件总大小约为{}Ms", order.manifest.totalSize() / kMegabyte);
  order.absentArchive = "没有Spine动画的AB包";
  order.texts.fetched = "下载=======================完成=========================";
  order.texts.verified = order.texts.repaired = "所有资源加载成功===========";
  order.onProgress = [this](Progress progress) { bar.Show(progress); };
  // A resume names each file that it finds of the right size or fetches, with its own count.
  const auto running = std::make_shared<const Job*>(nullptr);
  order.onCounted = [running, folder = order.manifest.folder(), count = 0](const File& file, bool arrived) mutable {
    if (!*running || (*running)->verdict() != Verdict::Resume) return;
    ++count;
    if (arrived) return Log("下载资源数量:  {}", count);
    Log("路径={}\n,应有大小={}\n,实际大小={}", folder + file.key, file.size, file.size);
    Log("资源数量:  {}", count);
  };
  Job job(std::move(order));
  *running = &job;
  // A package that does not unpack ends the load as a damaged file does: going on would report the checkpoint ready
  // and open the word game without the animations it waits for.
  if (!co_await job.Run()) {
    ErrorQuit("文件损坏064");
    co_return false;
  }
  bar.Complete();
  Log("全部解压完成");
  // A running game that stands still does so behind its pause window, and has to stay that way.
  if (!startedAhead) SetTimeScale(1);
  co_return true;
}

}  // namespace download

Routine NetWorkLoadSceneResFixed::Load() {
  if (main.currentgamedown.quesType == "18") {
    co_await (IsTheme(ThemeFamily::ChineseCharacterNew) ? RevampedCheckpoint() : WordCheckpoint());
  } else if (IsTheme(ThemeFamily::LogicThinkingGame)) {
    if (levelProgress.CurrQuesIndex >= 2) {
      Log("逻辑思维游戏获取题库信息====");
      co_await LogicThinkQues();
    }
  } else if (IsTheme(ThemeFamily::ChineseCharacterTest)) {
    co_await ChineseCharacterRes();
  } else {
    bar.Attach(node());
    co_await bigchallengeRequest();
  }
  if (!ended()) End(false);
}

Routine NetWorkLoadSceneResFixed::WordCheckpoint() {
  if (!co_await WordRequest()) co_return;
  const std::string bundles = WordBundleFolder();
  co_await Fetch(Tools::path("wordgame/"), bundles, bundles);
}

Routine NetWorkLoadSceneResFixed::RevampedCheckpoint() {
  const std::string& month = levelProgress.ChineseCharacter_CurrMonth;
  const std::string& theme = levelProgress.ChineseCharacter_themeId;
  const std::vector<std::string>& levels = levelProgress.ChineseCharacter_themeIdlist;
  const auto level = std::ranges::find(levels, theme) - levels.begin();
  std::optional<int> key;
  if (level == 0 && main.monthCartoonList.contains(month)) key = main.monthCartoonList.at(month).levelCartoon.key;
  if (level == 1 && main.monthCartoonlevel2List.contains(month)) key = main.monthCartoonlevel2List.at(month).key;
  if (level == 2 && main.monthCartoonlevel3List.contains(month)) key = main.monthCartoonlevel3List.at(month).key;
  if (!key) {
    Log("关卡图片的数据是空==");
    co_return ErrorQuit("数据异常066");
  }
  const auto version = ParseInt(main.versionName), stageMonth = ParseInt(month);
  // These two show during a background fetch too.
  if (!version || !stageMonth) co_return DispatchUIEvent(UIEventCode::NetErrorQuit, "数据异常");

  const Json body = Json::Object{{"version", *version},
                                 {"themeId", theme},
                                 {"stageMonth", *stageMonth},
                                 {"key", *key},
                                 {"type", main.currentgamedown.subType}};
  Log("kiv汉字成长乐园改版参数 = {}", body.Dump());
  co_await WaitForToken();
  const HttpReply answer = co_await KivTool::Post(Defines::BaseUrl() + Defines::WordqueryResource, body.Dump());
  if (!answer.ok()) {
    LogError("服务端请求异常======================{}", answer.error);
    co_return DispatchUIEvent(UIEventCode::NetErrorQuit, "网络异常039");
  }
  const auto reply = Temp(answer, "汉字成长乐园改版返回的参数\n");
  if (!reply || !TakeWordContent(reply->data)) co_return;
  const std::string bundles = WordBundleFolder();
  co_await Fetch(Tools::path("ChineseCharacterNewres/"), bundles, bundles);
}

Task<std::optional<GameJsonModel>> NetWorkLoadSceneResFixed::Post(std::string path, Json body,
                                                                  std::string_view logPrefix) {
  co_await WaitForToken();
  const HttpReply answer = co_await KivTool::Post(Defines::BaseUrl() + path, body.Dump());
  if (!answer.ok()) {
    // A refused token has a dialog of its own.
    if (!NetErrorToken(answer)) ErrorQuit(FailedRequest(answer));
    co_return std::nullopt;
  }
  co_return Temp(answer, logPrefix);
}

Routine NetWorkLoadSceneResFixed::LogicThinkQues() {
  const auto version = ParseInt(main.versionName), themeId = ParseInt(main.themeId);
  if (!version || !themeId) co_return ErrorQuit(kBadData);
  if (!IsTheme(ThemeFamily::LogicThinkingGame)) co_return ErrorQuit("数据异常");

  const Json body = Json::Object{{"version", *version}, {"themeId", *themeId}};
  const auto reply = co_await Post(Defines::QueryLogicThink, body,
                                   "PostRequest4 uwr.downloadHandler.text ==========逻辑思维游戏题库= ");
  if (!reply) co_return;
  const ResData& data = reply->data;
  if (data.gameDetailsVOList.empty()) {
    co_return ErrorQuit(data.gameDetailsVOList.isNull() ? "网络数据异常(Content1)" : "网络数据异常(Content2)");
  }
  const TestDetails& first = data.gameDetailsVOList.front();
  const std::string codes[] = {first.quesType + "_" + first.subType};
  Log("{}", codes[0]);
  if (data.isUpdate == "1" && !CheckGameType(codes, GameTypeCollection::gameTypeListToy, kCourseTooNew)) {
    co_return Log("{}", kCourseTooNew);
  }

  main.currentgamedown = first;
  main.quesContents = {};
  if (!ReadDocument(first.quesContent, &*main.quesContents, JsonReader::Typed)) co_return ErrorQuit(kBadData);
  main.reqNum = data.reqNum;
  End(true);
  AddLoader("ThemeGameListLoad", node());
}

Routine NetWorkLoadSceneResFixed::ChineseCharacterRes() {
  const std::string folder = Tools::path("ChineseCharactertest/res/");
  const auto version = ParseInt(main.versionName), themeId = ParseInt(main.themeId);
  if (!version || !themeId || main.ChineseCharacter_pageList.empty()) co_return ErrorQuit(kBadData);
  for (const auto& page : main.ChineseCharacter_pageList) {
    if (page.monthNumber == main.monthMax) main.restype = page.type;
  }
  if (main.restype.empty()) co_return ErrorQuit("新的冒险即将开始，敬请期待！");

  const Json body = Json::Object{{"version", *version}, {"themeId", *themeId}, {"type", main.restype}};
  Log("PostRequest4 PostRequest汉字大测试资源.{}", body.Dump());
  const auto reply =
      co_await Post(Defines::QueryResourceV3, body, "PostRequest4 uwr.downloadHandler.text ==========汉字大测试资源= ");
  if (!reply) co_return;
  const ResData& data = reply->data;
  if (data.thinkResList.empty() || data.thinkResList.front().resourceContent.isNull()) {
    co_return ErrorQuit("网络数据异常(Content1)");
  }
  Log("temp===={}", main.restype);
  const std::string codes[] = {Join({main.curr_quesType, main.curr_subType, main.restype}, "_")};
  Log("{}", codes[0]);
  if (!CheckGameType(codes, GameTypeCollection::gameTypeListToy, kThemeTooNew)) co_return;

  const std::string& record = data.thinkResList.front().resourceContent;
  Log("汉字大测试====={}", record);
  main.quesContents = {};
  if (!ReadDocument(record, &*main.quesContents, JsonReader::Typed)) co_return ErrorQuit(kBadData);
  num = 0;
  co_await Fetch(folder, BundleFolder(levelProgress.CurrQuesIndex), folder);
}

Routine NetWorkLoadSceneResFixed::bigchallengeRequest() {
  const auto version = ParseInt(main.courseVersion), basicId = ParseInt(main.basicId);
  const auto month = ParseInt(main.courseMonth);
  if (!version || !basicId || !month) co_return ErrorQuit(kBadData);

  const bool newer = *month > kLastOlderChallengeMonth && *month != kOlderTestMonth;
  const char* path = newer ? Defines::QueryGameInfoV3 : Defines::QueryGameInfo;
  Json body = newer ? Json::Object{{"weekFlag", main.week}} : Json::Object{};
  body.Set("version", *version).Set("gameType", main.gameType).Set("sourceType", "1").Set("basicId", *basicId);
  Log("{}{}{}", newer ? "挑战赛1111====" : "挑战赛2222====", Defines::BaseUrl(), path);
  Log("挑战赛{}{}{}", Defines::BaseUrl(), path, body.Dump());
  co_await WaitForToken();
  const HttpReply answer = co_await KivTool::Post(Defines::BaseUrl() + path, body.Dump());
  if (!answer.ok()) {
    LogError("{}", answer.error);
    co_return ErrorQuit("网络数据异常111");
  }
  const auto reply = Temp(answer, "挑战赛资源= ");
  if (!reply) co_return;
  const ResData& data = reply->data;
  if (data.gameDetailsVOList.empty()) {
    co_return ErrorQuit(data.gameDetailsVOList.isNull() ? "网络数据异常(Content1)" : "网络数据异常(Content2)");
  }
  main.currentTime = data.currentTime;
  main.currentgamedown = data.gameDetailsVOList.front();
  main.quesContents = {};
  if (!ReadDocument(main.currentgamedown.quesContent, &*main.quesContents, JsonReader::Typed)) {
    co_return ErrorQuit(kBadData);
  }
  num = 0;
  if (main.isSpecialTheme == "4") {
    SetCurrentQuestion(main.currentgamedown);
    StartRoutine(LoadResources::ins().LoadPhase_4());
  }
  const std::string bundles = BundleFolder(levelProgress.CurrQuesIndex);
  if (co_await Fetch(Tools::path("bigchallenge/res/"), bundles, bundles) && main.challengeResPart == 1) {
    co_await Level1LoadComplete();
  }
}

Task<bool> NetWorkLoadSceneResFixed::Fetch(std::string folder, std::string bundleFolder, std::string resourceFolder) {
  Order order{.manifest = Manifest(folder), .resume = ThemeResumeKey()};
  ExpandCheckpoint(main.quesContents, num, order.manifest, Fields::All);
  order.packages = CheckpointPackages(main.quesContents, Fields::All, bundleFolder, resourceFolder);
  order.texts.counted = "下载汉字游戏,新版大挑战资源数量:  ";
  if (!co_await Download(std::move(order))) co_return false;
  main.isdownloadWordres0 = main.isbigchallengeRes = main.downloadNextSucceedAndRight = true;
  End(true);
  co_return true;
}

Routine NetWorkLoadSceneResFixed::Level1LoadComplete() {
  if (main.isNextload) co_return;
  co_await Until([this] { return main.downloadNextSucceedAndRight; });
  co_await Seconds(kSettleDelay);
  DownLoadEveryLevelInit();
  DispatchUIEvent(UIEventCode::NextLevelLoadClose);
  Log("大跳转跳转游戏列表======");
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, "999");
  LoadScene("BigChallengeFiveList");
}

Routine NetWorkLoadSceneRes::Load() {
  const auto reply = co_await WordRequest();
  if (!reply) co_return End(false);
  Order order{.manifest = Manifest(Tools::path("wordgame/")), .width = Width::AllAtOnce};
  ExpandCheckpoint(main.quesContents, num, order.manifest, Fields::Older);
  const std::string bundles = WordBundleFolder();
  order.packages = CheckpointPackages(main.quesContents, Fields::Older, bundles, bundles);
  // With the same version the files on disk are the ones of this record, and a damaged arrival is fetched again.
  order.retryOnArrival = co_await CompareVersion(reply->data.version);
  if (!order.retryOnArrival) Log("版本号不同=============");
  // A list of the same version goes back as it was saved, which may be another loader's.
  order.questionList = order.retryOnArrival ? SavedQuestionList() : Lazily(*reply);
  order.texts.counted = order.retryOnArrival ? "下载汉字游戏资源数量:  " : "下载汉字游戏题目数量:  ";
  order.texts.listSaved = "文件保存成功,开始解压文件============";
  if (!co_await Download(std::move(order))) co_return End(false);
  main.isdownloadWordres0 = true;
  End(true);
}

}  // namespace tumbo
