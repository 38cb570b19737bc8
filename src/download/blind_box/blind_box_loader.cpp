/*
 * Fetches the data and files for the card scene, then opens it. `Load` posts three requests and
 * hands each reply to `DataHandle`, which keeps it in `main` and passes its files to
 * `AutomationGameDownload`; that fills the manifest, `DownLoadFile` and `packages`. Only when all
 * replies are in are old files cleared and the job started, since both work from those lists. A
 * failed reply does not stop the others, but it rules out unpacking and the scene.
 */
#include "download/blind_box/blind_box_loader.h"

#include <array>

#include "core/paths.h"
#include "download/course/draw_count.h"
#include "engine/base/strings.h"
#include "engine/io/store.h"
#include "engine/scene/scenes.h"
#include "util/kiv_http.h"

namespace tumbo {

using namespace download;

namespace {

constexpr char kBadReply[] = "网络数据错误072";
constexpr char kBadHistory[] = "网络数据错误083";
constexpr int kReplies = 3;

struct Interface {
  const char* path;
  bool isDrawCount;
};
// The position counts: the request bodies, the posts and the `handled` flags in `Load` use the
// same index, so a new order here needs the same order there.
constexpr std::array<Interface, kReplies> kInterfaces{{
    {Defines::UploadDrawNumberInterface, true},
    {Defines::BlindBoxCardInterface, false},
    {Defines::BlindBoxPublicInterface, false},
}};

// The verdicts on a file, in the words that the child's parents may pass on to the service.
std::string FailureText(FileFailure kind) {
  switch (kind) {
    case FileFailure::Transport:
      return "网络异常073";
    case FileFailure::WrongSize:
    case FileFailure::BrokenArchive:
      return "网络异常074";
    case FileFailure::Missing:
    case FileFailure::NoArchive:
      break;
  }
  return "网络异常075";
}

// Several members of the replies are JSON texts themselves. An empty one names no file.
bool ParseInto(const JsonText& text, Record& into) {
  // An empty text is a success and leaves `into` untouched; a record without a URL is then passed
  // over by `AutomationGameDownload`.
  return text.empty() || static_cast<bool>(ReadDocument(text, &into, JsonReader::Typed));
}

// One function serves all three replies, as a list that is empty simply adds nothing. The first
// text that does not parse fails the whole reply.
bool ParseNested(GameJsonModel& reply) {
  ResData& data = reply.data;
  for (model::BlindBoxCardData& card : data.cardGameList) {
    if (!ParseInto(card.cardVideo, card.cardVideoObject) || !ParseInto(card.cardPic, card.cardPicObject) ||
        !ParseInto(card.cardFront, card.cardFrontObject)) {
      return false;
    }
  }
  for (model::BlindBoxPublicData& title : data.titleList) {
    if (!ParseInto(title.titlePic, title.titlePicObject)) return false;
  }
  for (auto* list : {&data.backGroundList, &data.backPicList, &data.picList}) {
    for (model::BlindBoxPublicData& item : *list) {
      if (!ParseInto(item.resource, item.resourceImageObject)) return false;
    }
  }
  for (model::BlindBoxPublicData& item : data.animationList) {
    if (!ParseInto(item.resource, item.resourceZipObject)) return false;
  }
  for (model::BlindBoxPublicData& item : data.apList) {
    if (!ParseInto(item.resource, item.resourceSoundObject)) return false;
  }
  return true;
}

}  // namespace

// Only tells: it stops nothing, so each caller must return or note the failure itself. Outside
// `screenMode` the log is the only trace.
void NetWorkLoadDWK::ErrorQuit(const std::string& error) {
  Log("ErrorQuit = {}", error);
  if (screenMode) DispatchUIEvent(UIEventCode::NetErrorQuit, error);
}

// Reads entries such as "4_12_77", which gives the version and month "4_12" for choosing cards and
// the course {"4", "12", "77"} for the draw count. One malformed entry rejects the whole history.
std::optional<NetWorkLoadDWK::History> NetWorkLoadDWK::Request() {
  const std::string& history = main.versionMonthBasicIdSynthIdList;
  if (history.empty()) {
    LogError("未获得用户履历");
    ErrorQuit("网络数据异常083");
    return std::nullopt;
  }
  History parsed;
  for (const std::string& entry : Split(history, ',')) {
    // Tolerates a stray comma, as in "4_12_77,".
    if (entry.empty()) continue;
    const std::vector<std::string> parts = Split(entry, '_');
    // Parts beyond the third are ignored, though an empty one still counts as an error.
    if (parts.size() < 3 || std::ranges::any_of(parts, &std::string::empty)) {
      LogError("errorData083 = {}", history);
      ErrorQuit(kBadHistory);
      return std::nullopt;
    }
    parsed.versionMonths.push_back(parts[0] + "_" + parts[1]);
    parsed.courses.push_back({parts[0], parts[1], parts[2]});
  }
  return parsed;
}

Routine NetWorkLoadDWK::Load() {
  Log("loading_DWK========================");
  if (screenMode) bar.Attach(node());
  bar.showsSizes = false;
  bar.cutsPercentage = true;
  manifest = Manifest(Tools::path("BlindBox/"));
  const std::optional<History> history = Request();
  if (!history) co_return;
  // Only the draw count depends on the history; the other two requests send an empty object.
  const std::array<std::string, kReplies> bodies{DrawCountBody(history->courses), "{}", "{}"};
  std::vector<Transfer> posts;
  for (size_t i = 0; i < kReplies; ++i) {
    Log("{}接口的参数设置===={}", kInterfaces[i].path, bodies[i]);
    posts.push_back(KivTool::Post(Defines::BaseUrl() + kInterfaces[i].path, bodies[i]));
  }

  // Replies are handled as they come, which is also the order in which their files are queued. One that fails is
  // told at once, and the others are still read and their files still fetched, but the cards do not open.
  std::array<bool, kReplies> handled{};
  bool failed = false;
  // Serves both as the condition to wait for and as the choice that follows, so the index taken
  // after the wait is valid. When several replies are ready, the lowest index goes first.
  const auto arrived = [&] {
    for (size_t i = 0; i < kReplies; ++i) {
      if (!handled[i] && posts[i].IsDone()) return static_cast<int>(i);
    }
    return -1;
  };
  for (int left = kReplies; left > 0; --left) {
    co_await Until([&] { return arrived() >= 0; });
    const size_t i = arrived();
    // Set before the checks, because their `continue` would otherwise let the same reply be picked
    // again.
    handled[i] = true;
    const HttpReply reply = posts[i].TakeReply();
    if (!reply.ok()) {
      LogError("接口请求失败===={}", reply.url);
      LogError("接口请求失败参数===={}", bodies[i]);
      ErrorQuit(fmt::format("网络异常({})", reply.status));
      failed = true;
      continue;
    }
    // Any successful status sets this, even when the body turns out to be empty.
    main.tokenRefreshed = true;
    if (reply.body.empty()) {
      ErrorQuit(kBadReply);
      failed = true;
      continue;
    }
    Log("盲盒游戏数据{}:{}", i, reply.body);
    // No message here, since `DataHandle` has already told the user whenever it returns false.
    if (!DataHandle(reply.body, kInterfaces[i].path, history->versionMonths)) failed = true;
  }
  // A card whose file name leads out of the box's folder is refused before anything is fetched: saved where it
  // leads, a reply could write over any file of the app's.
  if (!manifest.isSafe()) co_return ErrorQuit(kBadReply);

  // Needs the complete list: with a reply missing, files that are still in use would look expired
  // and be deleted.
  if (!failed) ClearExpireFile(kScene);
  // The last failure told is the verdict on a file that stayed lost; one that a retry mended is not held against it.
  std::optional<FileFailure> failure;
  std::map<std::string, int> attempts;
  // Refers to locals declared before the job, so they are still alive whenever the job calls it.
  const auto told = [&failure, &attempts, this](FileFailure kind, const std::string& what) {
    failure = kind;
    // `what` may be a name that the manifest knows; otherwise it is logged as it stands.
    const File* file = manifest.Find(what);
    const std::string url = file ? file->url : what;
    // Counted per `what` across all kinds of failure, so a transport error followed by a wrong
    // size logs 1 and then 2.
    const int attempt = ++attempts[what];
    switch (kind) {
      case FileFailure::Transport:
        return Log("游戏资源下载失败{}:{}", attempt, url);
      case FileFailure::WrongSize:
        return Log("游戏资源size异常{}===={}", attempt, url);
      case FileFailure::Missing:
        return Log("游戏资源丢失{}===={}", attempt, url);
      case FileFailure::NoArchive:
        return;  // The job says "压缩包丢失:" itself.
      case FileFailure::BrokenArchive:
        return Log("解压失败:{}", what);
    }
  };
  // Built only now because the manifest and the packages are complete once every reply has been
  // handled.
  Job job({.manifest = manifest,
           .packages = packages,
           .width = Width::AllAtOnce,
           .policy = Policy::Checked,
           .transportDialog = false,
           .archiveRequired = true,
           .absentArchive = "压缩包丢失:",
           .onProgress = [this](Progress progress) { ProgressBar(progress); },
           .onFailure = told});
  co_await job.Fetch();
  // Without all three replies nothing that was fetched is unpacked, and the cards do not open.
  if (failed) co_return;
  const bool whole = co_await job.Finish();
  // `Finish` can fail without `told` having been called; the user then gets the text for a missing
  // file.
  if (!whole) co_return ErrorQuit(FailureText(failure.value_or(FileFailure::Missing)));

  Log("游戏资源下载完成");
  bar.SetValue(0);
  bar.Complete();
  bar.SetValue(0);
  // Outside `screenMode` the work ends with the files in place: no timing event and no change of
  // scene.
  if (!screenMode) co_return;
  // A clock that is already running is not started again.
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, "999");
  Log("跳转游戏场景");
  LoadScene(kScene);
}

// Tells the replies apart by the path they were asked from; whatever is neither the draw count nor
// the cards is taken as the public data.
bool NetWorkLoadDWK::DataHandle(const std::string& jsonText, const std::string& interfaceUrl,
                                const std::vector<std::string>& versionMonthList) {
  auto reply = ReadJson<GameJsonModel>(jsonText, JsonReader::General);
  // The nested texts are parsed before the reply moves into `main`, so a reply with a bad one
  // leaves the data held there unchanged.
  if (!reply || !ParseNested(*reply)) {
    LogError("error072 = {}", reply ? "JSON text" : reply.failure().reason);
    LogError("errorUrl072 = {}", interfaceUrl);
    ErrorQuit(kBadReply);
    return false;
  }
  if (interfaceUrl == Defines::UploadDrawNumberInterface) {
    main.BlindBoxDrawNumberData = *std::move(reply);
    return true;
  }
  if (interfaceUrl == Defines::BlindBoxCardInterface) {
    main.BlindBoxCardData = *std::move(reply);
    // Walks the list in `main` and not a copy, because `AutomationGameDownload` writes each file's
    // local path into the record.
    for (model::BlindBoxCardData& card : main.BlindBoxCardData.data.cardGameList) {
      // Built the same way as in `Request`: version "4" and month "12" give "4_12". The card stays
      // in the list even when its files are not fetched.
      const std::string versionMonth = card.version + "_" + card.cardMonth;
      if (std::ranges::find(versionMonthList, versionMonth) == versionMonthList.end()) {
        Log("用户未获得履历资源的版本月号===={}", versionMonth);
        continue;
      }
      AutomationGameDownload(card.cardVideoObject);
      AutomationGameDownload(card.cardPicObject);
      AutomationGameDownload(card.cardFrontObject);
    }
    // Only a reply with no cards at all fails; one whose cards all lie outside the child's history
    // passes.
    if (main.BlindBoxCardData.data.cardGameList.empty()) {
      ErrorQuit(kBadReply);
      return false;
    }
    return true;
  }
  main.BlindBoxPublicData = *std::move(reply);
  ResData& data = main.BlindBoxPublicData.data;
  for (model::BlindBoxPublicData& title : data.titleList) {
    if (title.backVersion == main.courseVersion) AutomationGameDownload(title.titlePicObject);
  }
  for (auto& item : data.backGroundList) AutomationGameDownload(item.resourceImageObject);
  for (auto& item : data.backPicList) AutomationGameDownload(item.resourceImageObject);
  for (auto& item : data.animationList) AutomationGameDownload(item.resourceZipObject);
  for (auto& item : data.picList) AutomationGameDownload(item.resourceImageObject);
  for (auto& item : data.apList) AutomationGameDownload(item.resourceSoundObject);
  return true;
}

void NetWorkLoadDWK::AutomationGameDownload(FileRecord& record) {
  if (record.url.empty()) return;
  const std::string loadPathTemp = manifest.folder() + record.name;
  Log("loadPathTemp = {}", loadPathTemp);
  // The job deletes such a file and fetches it anew.
  std::error_code unknown;
  // This only logs. A file that is not there yet sets `unknown` and is no mismatch.
  if (const auto length = fs::file_size(loadPathTemp, unknown);
      !unknown && (length == 0 || static_cast<int64_t>(length) != record.size)) {
    Log("游戏本地资源size异常fileLens===={}", length);
    Log("游戏本地资源size异常====_size{}", record.size);
    Log("游戏本地资源size异常===={}", record.url);
  }
  manifest.Add({record.name, record.url, record.size});
  // A record that the manifest did not take gets no local path and no package.
  if (!manifest.Has(record.name)) return;
  // Several records may name the same file, which is listed once.
  if (std::ranges::find(DownLoadFile, loadPathTemp) == DownLoadFile.end()) DownLoadFile.push_back(loadPathTemp);
  // The URL decides, not the name, and ".zip" may stand anywhere in it.
  if (!Contains(record.url, ".zip")) {
    record.localPath = loadPathTemp;
    return;
  }
  // The number rises before use, so from 0 the first archive goes to "ZIP1". Each record gets a
  // folder of its own, even when two name the same archive.
  const std::string folder = Tools::ABPackOutPutPath(fmt::format("AssetBundle/ZIP{}", ++ZipNumber));
  record.localPath = folder;
  packages.push_back({loadPathTemp, folder});
}

// Files of earlier runs that nothing names any more. Only the download folder is ours to clean.
void NetWorkLoadDWK::ClearExpireFile(const std::string& key) {
  for (const std::string& path : Split(Prefs().GetString(key), ',')) {
    if (path.empty() || std::ranges::find(DownLoadFile, path) != DownLoadFile.end()) continue;
    // The paths come from stored settings, so each is checked against the current folder before
    // anything is deleted.
    if (!IsInside(manifest.folder(), path)) {
      LogError("refused to delete {}", path);
      continue;
    }
    std::error_code ignored;
    if (fs::is_regular_file(path, ignored)) fs::remove(path, ignored);
  }
  // Saved before the download begins, so files of a run that breaks off are still known to the
  // next one.
  Prefs().SetString(key, Join(DownLoadFile, ","));
}

// Only the bytes that this run fetches count, so a cached catalogue starts at 0%.
void NetWorkLoadDWK::ProgressBar(Progress progress) {
  // The first report becomes the baseline. With 30 of 100 bytes already there the bar starts at 0
  // of 70, and at 65 it shows 35 of 70.
  if (!started) started = progress;
  bar.Show({progress.doneSize - started->doneSize, progress.allSize - started->doneSize, progress.halted});
}

}  // namespace tumbo
