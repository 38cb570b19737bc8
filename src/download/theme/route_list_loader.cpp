/*
 * Loads either the list of thinking games or the resources of one level, depending on
 * Main::isintoGame. Load takes an order from ListRequest or LogicThinkRes, runs it through
 * Download, and ends in OpenList or OpenLevel. Both request methods start their scene held and
 * keep it in `target`, which the matching open method releases. An empty order means that the
 * routine ends there.
 */
#include "download/theme/route_list_loader.h"

#include "assets/load_resources.h"
#include "core/paths.h"
#include "core/requests.h"
#include "download/job.h"
#include "download/theme_query.h"
#include "engine/base/strings.h"
#include "engine/scene/clock.h"
#include "reporting/up_load_bi_log.h"
#include "util/kiv_http.h"

namespace tumbo {

using namespace download;

namespace {

constexpr char kPlayTimeCode[] = "13";
constexpr char kResourceError[] = "资源加载错误";
constexpr char kDamaged[] = "文件损坏064";
constexpr int64_t kMegabyte = 1 << 20;

}  // namespace

std::string ThemeGameListLoad::ListFolder() { return Tools::path("themelist/"); }

// Unlike ListFolder this has no closing "/", so LogicThinkRes adds one for the folder it unpacks
// into.
std::string ThemeGameListLoad::LevelFolder(int level) { return Tools::path(fmt::format("themegame/{}", level)); }

// The nullopt_t converts to an empty optional order, so a caller can raise the dialog and leave in
// one co_return.
std::nullopt_t ThemeGameListLoad::Refuse(const std::string& error) {
  ErrorQuit(error);
  return std::nullopt;
}

Routine ThemeGameListLoad::Load() {
  UpLoadBILog::ThemeEntryReport();
  bar.Attach(node());
  // Inside the game the first level requests nothing here; requests begin with level 2.
  if (main.isintoGame && levelProgress.CurrQuesIndex < 2) co_return;
  auto order = co_await (main.isintoGame ? LogicThinkRes() : ListRequest());
  if (!order || !co_await Download(*std::move(order))) co_return;
  LoadResources::ins().ClearLogicfourDic();
  co_await (main.isintoGame ? OpenLevel() : OpenList());
}

Task<std::optional<Order>> ThemeGameListLoad::ListRequest() {
  const std::string query = ThemeQuery();
  Log("传给服务端的参数==========={}", query);
  const HttpReply answer = co_await GetWithFreshToken(Defines::ToyGame + query);
  if (!answer.ok()) {
    LogError("服务端请求异常======================{}", answer.error);
    co_return Refuse(fmt::format("网络异常({})", answer.status));
  }
  if (answer.body.empty()) co_return Refuse("网络数据异常(Title)");
  Log("返回的参数\n{}", answer.body);
  // Held from here on, the scene can load during the download and waits for OpenList to release
  // it.
  target = LoadScene("LogicalThinkingList").Hold();

  const auto reply = ReadReply(answer.body);
  if (!reply) co_return Refuse(reply.failure().reason);
  const ResData& data = reply->data;
  if (data.gameDetailsVOList.isNull()) co_return Refuse("网络数据异常(Content1)");
  if (data.gameDetailsVOList.empty()) co_return Refuse("网络数据异常(Content2)");
  // The version and every question type are checked before the first write to Main, so a reply
  // with a bad number leaves Main's fields as they were.
  const auto version = ParseInt(data.version);
  const auto hasType = [](const TestDetails& question) { return ParseInt(question.quesType).has_value(); };
  if (!version || !std::ranges::all_of(data.gameDetailsVOList, hasType)) co_return Refuse(kBadData);

  main.integrals = data.integral;
  main.lastSkin = data.lastSkin;
  main.SpecialThemeTwodata = data;
  main.version = *version;
  main.unlockSkin = data.unlockSkin;
  main.testDetails = data.gameDetailsVOList;
  // The list is known to hold a question by now, which front() needs.
  SetCurrentQuestion(main.testDetails.front());

  JsonList<model::Resource> resources;
  if (!ReadDocument(data.resourceList, &resources, JsonReader::Typed) || resources.empty()) {
    co_return Refuse(kResourceError);
  }
  // A level number that does not parse leaves the earlier one standing.
  if (const auto levels = ParseInt(data.levelNumber)) main.levelNumber = *levels;
  Order order{.manifest = Manifest(ListFolder()), .resume = ThemeResumeKey()};
  // Sized to the whole list, so that index i means the same entry in both. A resource without a
  // url is not downloaded but keeps its place.
  main.theme_res.assign(resources.size(), {});
  for (size_t i = 0; i < resources.size(); ++i) {
    model::Resource& resource = resources[i];
    // The index keeps resources of equal name apart: entry 2 named "bg" is added as
    // "2_resource_bg". Adding comes before the lines below, which read the resource's local path.
    if (!resource.url.empty())
      order.manifest.Add(fmt::format("{}_resource_{}", i, std::string(resource.name)), resource);
    main.theme_res[i].url = resource.url;
    main.theme_res[i].localPath = resource.localPath;
    if (!resource.url.empty() && !resource.localPath.empty()) {
      order.packages.push_back({std::string(WithoutPrefix(resource.localPath, "file://")), ListFolder()});
    }
  }
  // One check after the loop covers all names, and nothing has been fetched yet, as the order runs
  // only once Load has it.
  if (!order.manifest.isSafe()) co_return Refuse(kBadData);
  co_return order;
}

Task<std::optional<Order>> ThemeGameListLoad::LogicThinkRes() {
  const auto version = ParseInt(main.versionName), themeId = ParseInt(main.themeId);
  if (!version || !themeId) co_return Refuse(kBadData);
  const Json body = Json::Object{{"version", *version}, {"themeId", *themeId}, {"type", "4"}};
  Log("PostRequest4 逻辑思维游戏资源.{}", body.Dump());
  // The token must be there before the post goes out; the list's request leaves that to
  // GetWithFreshToken.
  co_await WaitForToken();
  const HttpReply answer = co_await KivTool::Post(Defines::BaseUrl() + Defines::QueryResourceV3, body.Dump());
  if (!answer.ok()) {
    // A refused token has a dialog of its own.
    if (!NetErrorToken(answer)) ErrorQuit(fmt::format("网络异常({})", answer.status));
    co_return std::nullopt;
  }
  if (answer.body.empty()) co_return Refuse("网络数据异常(Title)");
  target = LoadScene("LogicalThinkingGame").Hold();

  const auto reply = ReadReply(answer.body);
  if (!reply) co_return Refuse(reply.failure().reason);
  const ResData& data = reply->data;
  const int entry = main.reqNum;
  // The entry counts from 1. With three in the list, 3 reads index 2, while 0 and 4 are refused;
  // an empty list refuses every number.
  if (entry < 1 || entry > static_cast<int>(data.thinkResList.size())) co_return Refuse(kResourceError);
  const JsonText& content = data.thinkResList[entry - 1].resourceContent;
  QuesContent resources;
  // The content is JSON inside a text field of the reply, so it takes a second reading of its own.
  if (content.empty() || !ReadDocument(content, &resources, JsonReader::Typed)) co_return Refuse(kResourceError);
  if (const auto levels = ParseInt(data.levelNumber)) main.levelNumber = *levels;

  const int level = levelProgress.CurrQuesIndex;
  Order order{.manifest = Manifest(LevelFolder(level)), .resume = ThemeResumeKey()};
  model::logicThinkRes& package = resources.logicThinkRes;
  // A level without a url yields an order with no files and no packages, which still goes through
  // Download.
  if (!package.url.empty()) {
    order.manifest.Add(fmt::format("{}_logicThinkRes_{}", level, std::string(package.name)), package);
    if (!order.manifest.isSafe()) co_return Refuse(kBadData);
    order.packages.push_back({std::string(WithoutPrefix(package.localPath, "file://")), LevelFolder(level) + "/"});
  }
  // Stored after the manifest has had the package, so that Main's copy carries the local path too.
  main.quesContents->logicThinkRes = package;
  co_return order;
}

Task<bool> ThemeGameListLoad::Download(Order order) {
  // Whole megabytes, rounded down: 2,500,000 bytes are logged as 2, and anything below 1,048,576
  // as 0.
  Log("文件总大小约为{}Ms", order.manifest.totalSize() / kMegabyte);
  order.absentArchive = "没有Spine动画的AB包";
  order.archiveRequired = true;
  order.texts.verified = order.texts.repaired = "所有资源加载成功===========";
  // The callback keeps `this`, so the loader has to live until the job has ended.
  order.onProgress = [this](Progress progress) { bar.Show(progress); };
  if (!co_await Job(std::move(order)).Run()) {
    ErrorQuit(kDamaged);
    co_return false;
  }
  bar.Complete();
  SetTimeScale(1);
  co_return true;
}

Routine ThemeGameListLoad::OpenList() {
  LoadResources::ins().LoadlogicthinklistRes();
  target.Release();
  co_return;
}

Routine ThemeGameListLoad::OpenLevel() {
  // The event is sent only while Main is not timing already, so a running count is not started
  // again.
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, std::string(kPlayTimeCode));
  LoadResources& art = LoadResources::ins();
  // Art that cannot be loaded has raised its dialog.
  co_await art.LoadlogicthinkGameRes();
  // Reads the flag and clears it in one step, so that this level's success cannot pass for the
  // next one's. When it is not set, the scene stays held.
  if (!std::exchange(art.logicThinking_loadres, false)) co_return;
  target.Release();
  SetTimeScale(1);
}

}  // namespace tumbo
