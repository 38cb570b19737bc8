/*
 * Prepares everything the level map needs before it opens, as a chain of coroutine steps that
 * share one record, main, and one manifest. Request checks the theme's reply, fills main and
 * starts the manifest; the story and skin steps then add their own records and files to both. A
 * step that fails has already raised its error and returns false, so Load just stops. Once every
 * file is listed, a single job fetches and unpacks them, the art is reloaded, and SliderComplete
 * releases the list scene that Request has been holding.
 */
#include "games/logicfour/logic_four_load.h"

#include <memory>
#include <set>

#include "assets/load_resources.h"
#include "core/host.h"
#include "core/paths.h"
#include "download/job.h"
#include "download/theme_query.h"
#include "engine/base/strings.h"
#include "engine/io/worker.h"
#include "engine/scene/clock.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"

namespace tumbo {

using namespace download;

namespace {

constexpr char kFolder[] = "LogicList/", kUnpacked[] = "LogicFourRes/";
constexpr char kPlayTimeCode[] = "8";
constexpr int64_t kMegabyte = 1 << 20;

std::string Failed(const HttpReply& reply) { return fmt::format("网络异常({})", reply.status); }

}  // namespace

// The result is false in every case, so a caller can report and fail in one expression, as in
// co_return Refuse(...) or a || Refuse(...).
bool LogicFourLoad::Refuse(const std::string& error) {
  ErrorQuit(error);
  return false;
}

// An empty result means the error has already been raised, for a failed request as well as an
// unreadable body. Callers only have to stop; raising it again would report it twice.
Task<std::optional<ResData>> LogicFourLoad::GetList(std::string path, const char* logLine) {
  Log("{}{}", logLine, path);
  const HttpReply answer = co_await GetWithFreshToken(path);
  if (!answer.ok()) {
    LogError("服务端请求异常======================{}", answer.error);
    Refuse(Failed(answer));
    co_return std::nullopt;
  }
  const auto reply = ReadReply(answer.body);
  if (!reply) {
    Refuse(kBadData);
    co_return std::nullopt;
  }
  co_return reply->data;
}

// A key stands for one url. Listing the same key again with the same url passes, but with a
// different url it is refused, since two files would then claim one name. The manifest is checked
// after each addition, so a bad entry ends the load before the job is built.
bool LogicFourLoad::AddFile(const std::string& key, FileRecord& file) {
  const auto known = std::ranges::find(manifest.files(), key, &File::key);
  if (known != manifest.files().end() && known->url != file.url) return Refuse(kBadData);
  manifest.Add(key, file);
  return manifest.isSafe() || Refuse(kBadData);
}

Routine LogicFourLoad::Load() {
  if (host::IsMobile()) {
    constexpr std::pair<std::string_view, std::string_view> kEntries[] = {
        {"0", "Banner方式进入"}, {"1", "内部扫码进入"}, {"2", "外部扫码进入"}, {"3", "弹窗进入"}, {"4", "每日推荐"}};
    for (const auto& [kind, line] : kEntries) {
      if (kind == main.InSpecialThemeType) Log("{}", line);
    }
  }
  UpLoadBILog::ThemeEntryReport();
  bar.Attach(node());
  // The order matters: Request creates the manifest and sets main.version, and StoryDetails walks
  // the guides that StoryList fills.
  if (!co_await Request()) co_return;
  if (!co_await StoryList() || !co_await StoryDetails() || !co_await SkinList()) co_return;

  Log("文件总大小约为{}Ms", manifest.totalSize() / kMegabyte);
  const std::string unpacked = Tools::ABPackOutPutPath(kUnpacked);
  std::vector<Package> packages;
  // By package, the resource's number in the list.
  std::vector<size_t> numbers;
  // Resources lacking a url or a local path are not unpacked, so package positions and list
  // positions drift apart. With resources 0, 1 and 2 where 1 has no url, the packages are 0 and 1
  // and numbers holds 0 and 2, which keeps the log lines on the list's numbering.
  for (size_t i = 0; i < main.logic_res.size(); ++i) {
    const model::Resource& resource = main.logic_res[i];
    if (!resource.url.empty() && !resource.localPath.empty()) {
      packages.push_back({std::string(WithoutPrefix(resource.localPath, "file://")), unpacked});
      numbers.push_back(i);
    }
  }
  // Shared with the failure callback, which holds its own reference, so the set lives as long as
  // either side needs it.
  const auto failed = std::make_shared<std::set<std::string>>();
  Job job({.manifest = manifest,
           .packages = packages,
           .resume = ThemeResumeKey(),
           .questionListPath = manifest.folder() + "JsonTestDetails.json",
           .onProgress = [this](Progress progress) { bar.Show(progress); },
           .onFailure = [failed](FileFailure, const std::string& what) { failed->insert(what); }});
  const bool ready = co_await job.Run();
  // Runs before ready is tested, so the log names the failed packages even when the load is about
  // to end in an error. Matching works on the archive path, which is why the same string is looked
  // up here.
  for (size_t k = 0; k < packages.size(); ++k) {
    Log("第{}个动画开始解压 ,{}\")", numbers[k],
        failed->contains(packages[k].archive) ? "解压反馈失败" : "解压反馈成功");
  }
  Log("检测所有压缩包的解压状况");
  if (!ready) co_return ErrorQuit("文件损坏064");

  Log("确认所有压缩包解压完成,开始清除逻辑four的字典资源");
  LoadResources& art = LoadResources::ins();
  art.ClearLogicfourDic();
  Log("开始加载逻辑four的资源");
  art.LoadLogicFourRes();
  Log("全部资源解压成功");
  Log("已经等待了一秒");
  Log("准备进入update");
  Log("所有资源加载成功===========");
  SliderComplete();
}

Task<bool> LogicFourLoad::Request() {
  const std::string query = ThemeQuery();
  Log("传给服务端的参数==========={}", query);
  const HttpReply answer = co_await GetWithFreshToken(Defines::ToyGame + query);
  if (!answer.ok()) {
    LogError("服务端请求异常======================{}", answer.error);
    co_return Refuse(Failed(answer));
  }
  Log("返回的参数\n{}", answer.body);
  list = LoadScene("LogicFourList").Hold();

  // Some 60 levels of content make a reply of a third of a megabyte, too much to read within a frame.
  auto reply = co_await OnWorker([body = answer.body] { return ReadReply(body); });
  if (!reply) co_return Refuse(reply.failure().reason);
  const ResData& given = reply->data;
  // A missing list and an empty one get different messages. Both must be turned away here, because
  // front() further down needs at least one level.
  if (given.gameDetailsVOList.isNull()) co_return Refuse("网络数据异常(Content1)");
  if (given.gameDetailsVOList.empty()) co_return Refuse("网络数据异常(Content2)");
  // Parsed before main is touched, so a bad version leaves the earlier theme's data as it was. It
  // also has to come before the move below, after which given refers to an emptied record.
  const auto version = ParseInt(given.version);
  if (!version) co_return Refuse(kBadData);

  // The reply is kept whole, and is as large as the levels' content, so it moves rather than being copied.
  main.SpecialThemeTwodata = std::move(reply->data);
  const ResData& data = main.SpecialThemeTwodata;
  main.integrals = data.integral;
  main.lastSkin = data.lastSkin;
  main.logicFourLastSkinFresh = true;
  main.passedLevel = data.passedLevel;
  main.locatedLevel = data.locatedLevel;
  main.version = *version;
  main.unlockSkin = data.unlockSkin;
  // The levels' content is as large as the reply: the list reads it where the reply's record keeps it.
  main.testDetails = model::SharedCopies(main.SpecialThemeTwodata.gameDetailsVOList);
  SetCurrentQuestion(main.testDetails.front());

  // Replaces any manifest from before, so it must come ahead of the first AddFile.
  manifest = Manifest(Tools::path(kFolder));
  JsonList<model::Resource> resources;
  if (!ReadDocument(data.resourceList, &resources, JsonReader::Typed) || resources.empty()) {
    co_return Refuse("资源加载错误");
  }
  // Sized in full so that each resource keeps its index, even one without a url.
  main.logic_res.assign(resources.size(), {});
  // Text that is not a number is no error: main.levelNumber then keeps the value it had.
  if (const auto levels = ParseInt(data.levelNumber)) {
    // A count below zero counts no level, not even the guide: the map would open without one, and say nothing.
    if (*levels < 0) co_return Refuse(kBadData);
    main.levelNumber = *levels;
  }
  for (size_t i = 0; i < resources.size(); ++i) {
    model::Resource& resource = resources[i];
    if (!resource.url.empty() && !AddFile(fmt::format("{}_resource_{}", i, std::string(resource.name)), resource)) {
      co_return false;
    }
    // Copied after AddFile, which takes the record by reference, so the list gets the path as it
    // stands once the file is listed.
    main.logic_res[i].url = resource.url;
    main.logic_res[i].localPath = resource.localPath;
  }
  co_return true;
}

Task<bool> LogicFourLoad::StoryList() {
  const auto data =
      co_await GetList(std::string(Defines::GuideAndSkinNew) + ThemeQuery() + "&dataFlag=1", "请求故事列表\n");
  if (!data) co_return false;
  // An empty list is only logged. The load goes on with no guides, and StoryDetails then makes no
  // requests.
  if (data->guideSkinList.empty()) LogError("故事列表为空");
  main.guides.assign(data->guideSkinList.size(), {});
  for (size_t i = 0; i < data->guideSkinList.size(); ++i) {
    const model::GuideAndSkin& entry = data->guideSkinList[i];
    model::LogicFourGuide& guide = main.guides[i];
    // A story without a cover keeps its place, so that the stories after it keep their numbers.
    guide.id = entry.id;
    guide.recordId = entry.recordId;
    guide.guideSort = entry.guideSort;
    if (entry.reducedCartoon.empty()) continue;
    if (!ReadDocument(entry.reducedCartoon, &guide.reducedCartoonImg, JsonReader::Typed)) co_return Refuse(kBadData);
    guide.reducedCartoon = entry.reducedCartoon;
    FileRecord& cover = guide.reducedCartoonImg;
    if (!cover.url.empty() && !AddFile(fmt::format("{}_cartoon_{}", i, std::string(cover.name)), cover)) {
      co_return false;
    }
  }
  co_return true;
}

// Asks for one story at a time, and stores each answer at the index of its guide.
Task<bool> LogicFourLoad::StoryDetails() {
  main.logicFourStoryDetails.assign(main.guides.size(), {});
  for (size_t i = 0; i < main.guides.size(); ++i) {
    // The theme id is encoded because it is one segment of the path; a slash inside it would
    // otherwise split it in two.
    const std::string path = fmt::format("{}/{}/{}/{}", Defines::QueryGuideDetails, main.version,
                                         PercentEncode(main.themeId), main.guides[i].guideSort);
    auto data = co_await GetList(path, "请求故事详情\n");
    if (!data) co_return false;
    if (data->audioList.empty() || data->cartoonList.empty()) LogError("故事详情为空");
    // Sounds and pictures may differ in number. With 3 sounds and 5 pictures the loop runs 5
    // times, and the last two passes list only a picture.
    const size_t pages = std::max(data->audioList.size(), data->cartoonList.size());
    for (size_t j = 0; j < pages; ++j) {
      if (j < data->audioList.size()) {
        FileRecord& sound = data->audioList[j];
        // The key holds the page and the name but not the story, so two stories with the same
        // sound name on the same page must share its url, or AddFile refuses the second.
        if (!sound.url.empty() && !AddFile(fmt::format("{}_sounds_{}", j, std::string(sound.name)), sound)) {
          co_return false;
        }
      }
      if (j < data->cartoonList.size()) {
        FileRecord& picture = data->cartoonList[j];
        if (!picture.url.empty() && !AddFile(fmt::format("{}_cartoons_{}", j, std::string(picture.name)), picture)) {
          co_return false;
        }
      }
    }
    // Moved only after the files are listed, since AddFile works on the records inside data.
    main.logicFourStoryDetails[i] = *std::move(data);
  }
  co_return true;
}

Task<bool> LogicFourLoad::SkinList() {
  const auto data =
      co_await GetList(std::string(Defines::GuideAndSkinV3) + ThemeQuery() + "&dataFlag=2", "请求皮肤列表\n");
  if (!data) co_return false;
  if (data->guideSkinList.empty()) LogError("皮肤列表为空");
  main.skins.assign(data->guideSkinList.size(), {});
  for (size_t i = 0; i < data->guideSkinList.size(); ++i) {
    const model::GuideAndSkin& entry = data->guideSkinList[i];
    // A skin without a picture record keeps a blank slot, id included, so later skins stay at
    // their own index.
    if (entry.gameSkin.empty()) continue;
    model::LogicFourSkin& skin = main.skins[i];
    if (!ReadDocument(entry.gameSkin, &skin.gameSkinImg, JsonReader::Typed)) co_return Refuse(kBadData);
    skin.id = entry.id;
    skin.unlockLevel = entry.unlockLevel;
    skin.recordId = entry.recordId;
    skin.gameSkin = entry.gameSkin;
    FileRecord& picture = skin.gameSkinImg;
    if (!picture.url.empty() && !AddFile(fmt::format("{}_gameSkin_{}", i, std::string(picture.name)), picture)) {
      co_return false;
    }
  }
  co_return true;
}

void LogicFourLoad::SliderComplete() {
  bar.Complete();
  Log("准备跳转===========");
  // Skipped when the play time is already being counted, so coming through here again does not
  // restart it.
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, std::string(kPlayTimeCode));
  list->Release();
  // The flag lives in main and is set before the reports go out, so the list visit is reported
  // once until something clears it.
  if (GameThemeType(ThemeFamily::logicFourGame, main.serverType, "0") && !main.isThemeGameExitlist) {
    main.isThemeGameExitlist = true;
    UpLoadBILog::LogicFourJumpModule_LogicfourLevel();
    LogError("进入逻辑for列表统计========");
    UpLoadCRM::CRMRequestNow({.CRMelement4 = "首页",
                              .CRMoperaName = "36",
                              .CRMblockName = "玩具课",
                              .CRMoperaElement = "逻辑Four",
                              .CRMBehavior = "浏览逻辑Four游戏列表CRM统计"});
  }
  Log("跳转场景到逻辑four列表===========");
  SetTimeScale(1);
}

}  // namespace tumbo
