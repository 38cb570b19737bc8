/*
 * Requests the word game's data for three themes, turns each reply into a list of pictures,
 * downloads those not yet recorded and opens the next scene once all is there. Each theme runs as
 * its own routine: the reply is stored, its counts and pictures go into the shared CNData tables,
 * and one download job may follow. The routines meet in the counters of replies and running jobs
 * and in the failed and opened flags. The scene opens when the third reply is in and no job is
 * left, whichever theme finishes last.
 */
#include "core/cn_data.h"
#include "core/host.h"
#include "core/paths.h"
#include "core/requests.h"
#include "core/theme_state.h"
#include "core/zip_wrapper.h"
#include "download/job.h"
#include "download/park/park_loaders.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "util/kiv_http.h"
#include "util/kiv_storage.h"

namespace tumbo {

using namespace download;

namespace {

// Sets both how many requests start and how many replies must be in before the scene opens, so the
// two can't drift apart.
constexpr int kParkThemes = 3;
constexpr char kUnreadable[] = "网络数据数据错误025";
// The module whose play time the list counts.
constexpr char kListTime[] = "6";

struct ParkFile {
  std::string tableKey;
  File file;
};

// Where the park keeps a file: its key below the park's folder, and the table's entries for it.
struct ParkFolder {
  std::string root = Tools::path("CNWordList/");

  // With subfolder "trophyAll" and name "a.png" the file key is "trophyAll/a.png"; with an empty
  // subfolder it is just "a.png", without a leading slash.
  void Register(const std::string& tableKey, const std::string& subFolder, const FileRecord& record,
                std::vector<ParkFile>& files) const {
    const std::string key = subFolder.empty() ? std::string(record.name) : subFolder + "/" + record.name;
    files.push_back({tableKey, {key, record.url, record.size}});
  }
};

// The size arrives as text; text that is no number gives nullopt, and callers then leave the
// picture out instead of failing the reply.
std::optional<int64_t> SizeOf(const model::CNWordHCImage& picture) {
  const auto size = ParseLong(picture.size);
  return size ? std::optional<int64_t>(*size) : std::nullopt;
}

// Empty and unreadable text both give nullopt, so a missing optional section is skipped and the
// rest of the reply still counts.
template <class T>
std::optional<T> Parsed(const std::string& text) {
  if (text.empty()) return std::nullopt;
  auto read = ReadJson<T>(text);
  return read ? std::optional<T>(*std::move(read)) : std::nullopt;
}

// The pictures of one reply in the order of the table, each under its key in the park's file table.
std::optional<std::vector<ParkFile>> PicturesOf(const std::string& themeId, const ResData& data) {
  const ParkFolder folder;
  std::vector<ParkFile> files;
  const auto add = [&](const std::string& tableKey, const std::string& subFolder, const FileRecord& record) {
    folder.Register(tableKey, subFolder, record, files);
  };

  const model::CNWordHCImage& cartoon = data.content.cartoon;
  if (!cartoon.url.empty() && SizeOf(cartoon)) {
    model::ImageFile record;
    record.name = cartoon.name;
    record.url = cartoon.url;
    record.size = *SizeOf(cartoon);
    add("cartoon" + themeId, themeId, record);
  }
  // Backgrounds are kept only for the current month: a today of "20250314" gives "202503". A
  // shorter text is taken whole, as substr only throws when the start lies past the end.
  const std::string month = std::string(data.today).substr(0, 6);
  if (const auto backgrounds = Parsed<JsonList<model::CNWordListImage>>(data.background)) {
    for (const auto& background : *backgrounds) {
      if (background.month == month) add(background.month, "", background);
    }
  }
  if (const auto trophies = Parsed<JsonList<model::CNWordListImage>>(data.trophy)) {
    for (size_t j = 0; j < trophies->size(); ++j) add(fmt::format("trophy{}", j), "", (*trophies)[j]);
  }
  // The number in the key is the position in the reply, not a count of kept pictures. If entry 1
  // of three has no readable size, the keys are trophyAll0 and trophyAll2.
  for (size_t i = 0; i < data.trophyAll.size(); ++i) {
    Log("汉字游戏历史奖杯图片数量======{}", data.trophyAll.size());
    const model::CNWordHCImage& trophy = data.trophyAll[i];
    if (!SizeOf(trophy)) continue;
    model::ImageFile record;
    record.name = trophy.name;
    record.url = trophy.url;
    record.size = *SizeOf(trophy);
    add(fmt::format("trophyAll{}", i), "trophyAll", record);
  }
  for (const auto& [key, text] : {std::pair{"trophyBackground1", &data.trophyBackground1},
                                  std::pair{"trophyBackground2", &data.trophyBackground2}}) {
    if (const auto background = Parsed<model::CNWordListImage>(*text)) add(key, "", *background);
  }

  // A name that leads out of the park's folder would have a file written or deleted elsewhere.
  Manifest check(folder.root);
  for (const ParkFile& each : files) check.Add(each.file);
  // One bad key rejects the whole reply, before any download table is changed.
  if (!check.isSafe()) return std::nullopt;
  return files;
}

}  // namespace

Routine WordListDownload::Load() {
  const CNData& park = CNData::Instance();
  // Guards the indexing below: with fewer than three ids no request starts at all.
  if (park.CNWthemeId.size() < kParkThemes) co_return QuitWithError("网络数据异常034");
  for (int i = 0; i < kParkThemes; ++i) StartRoutine(PostRequestGetToken(park.CNWversion, park.CNWthemeId[i]));
}

Routine WordListDownload::PostRequestGetToken(std::string version, std::string themeId) {
  const bool released =
      GameThemeType(ThemeFamily::chineseWordGame, "0", "1") || GameThemeType(ThemeFamily::chineseWordGame, "2", "1");
  const bool onOurServers = IsOneOf(main.serverType, "0", "2");
  if (onOurServers && released) Log("汉字游戏请求定时器的正式接口========");
  // The test path is taken only when the server type is "0" or "2" and neither theme check
  // matches; every other server type gets the regular path.
  const char* path = !onOurServers || released ? Defines::CNWResourceDownloads : Defines::CNWResourceDownloadsTest;
  const std::string url = Defines::BaseUrl() + path;
  Log("Token刷新成功,汉字游戏数据:url={},version ={},themeid={}", url, version, themeId);

  const HttpReply answer =
      co_await Send(WithHeaders(Headers::FormPost, FormPost(url, {{"version", version}, {"themeId", themeId}})));
  if (!answer.ok()) co_return Fail("网络数据异常035");
  Log("接口成功,返回===>{}", answer.body);
  auto reply = ReadJson<GameJsonModel>(answer.body, JsonReader::General);
  // The content is what the list is made of, so a reply without it is as unreadable as one that is no JSON.
  if (!reply || reply->data.absent || reply->data.content.absent) {
    LogError("error = {}", reply ? "the reply has no content" : reply.failure().reason);
    co_return Fail(kUnreadable);
  }
  Get<ThemeReplies>().model[themeId] = *std::move(reply);
  DataTransformation(themeId);
}

void WordListDownload::DataTransformation(const std::string& themeId) {
  // Another theme may have failed while this reply was on its way; nothing more is recorded or
  // downloaded then.
  if (failed) return;
  const auto& model = Get<ThemeReplies>().model;
  if (!model.contains(themeId)) return Fail("网络异常041");
  const ResData& data = model.at(themeId).data;

  CNData& park = CNData::Instance();
  // The value is written in either case; the comparison only decides whether the log says it was
  // already known.
  const auto keep = [&](std::map<std::string, int>& counts, int value, std::string_view known) {
    if (counts.contains(themeId) && counts[themeId] == value) Log("{}{}", known, themeId);
    counts[themeId] = value;
  };
  keep(park.LevelStarNumber, data.content.stars, "关卡星星数已获取");
  keep(park.LevelQuestionNumber, data.content.number, "关卡题目数已获取");

  const auto pictures = PicturesOf(themeId, data);
  if (!pictures) return Fail(kUnreadable);
  Manifest manifest(ParkFolder().root);
  for (const auto& [tableKey, file] : *pictures) {
    // Counts every listed picture, while DownloadNumber counts only those that go into the
    // manifest.
    ++FilesNumber;
    const std::string path = manifest.folder() + file.key;
    const std::string address = "file://" + path;
    // Keys such as trophy0 carry no theme id, so several replies can list the same picture. The
    // first one records its address and later ones skip it; a different path under the same key is
    // fetched and replaces the entry.
    if (park.downloadedPath.contains(tableKey) && park.downloadedPath[tableKey] == address) continue;
    ++DownloadNumber;
    park.downloadPath[tableKey] = path;
    park.downloadedPath[tableKey] = address;
    park.downloadSize[tableKey] = file.size;
    manifest.Add(file);
  }
  if (park.downloadPath.empty()) return Fail("网络异常040");
  ++replies;
  if (manifest.files().empty()) return OpenWhenDone();
  // Counted before the routine starts, so another theme that finishes meanwhile can't open the
  // scene while this job is pending.
  ++jobs;
  StartRoutine(Fetch(std::move(manifest)));
}

Routine WordListDownload::Fetch(Manifest manifest) {
  Order order{.manifest = std::move(manifest),
              .width = Width::AllAtOnce,
              .policy = Policy::FetchAll,
              .secondTry = false,
              .transportDialog = false};
  // The failure callback receives only a file key, and the manifest is moved into the job, so the
  // addresses for the log are copied out first.
  std::map<std::string, std::string> addresses;
  for (const File& file : order.manifest.files()) addresses[file.key] = file.url;
  order.onFailure = [this, addresses = std::move(addresses)](FileFailure failure, const std::string& key) {
    if (failure == FileFailure::Transport) {
      const auto address = addresses.find(key);
      LogError("汉字游戏资源下载错误: {}", address == addresses.end() ? key : address->second);
      return Fail("网络异常042");
    }
    Log("汉字游戏资源下载资源size异常");
    Fail(failure == FileFailure::Missing ? "网络异常043-2" : "网络异常043");
  };
  // Must be read before the order is moved away in the next statement.
  const size_t count = order.manifest.files().size();
  const bool ready = co_await Job(std::move(order)).Run();
  --jobs;
  if (!ready) co_return;
  DFilesNumber += static_cast<int>(count);
  OpenWhenDone();
}

// Called after each step that could be the last; the conditions let only the final one through,
// and opened keeps the scene from loading twice.
void WordListDownload::OpenWhenDone() {
  if (failed || opened || replies < kParkThemes || jobs > 0) return;
  opened = true;
  if (!main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, kListTime);
  CNData& park = CNData::Instance();
  if (park.JumpAchievement == 1) {
    // The request to jump to the cup scene is used up here, so the next load goes to the word list
    // unless it is set again.
    park.JumpAchievement = 0;
    LoadScene("CNWordCup");
  } else {
    LoadScene("CNWordList");
  }
}

void WordListDownload::Fail(const std::string& error) {
  // The routines share this flag, so if all three requests fail, only the first error reaches
  // QuitWithError.
  if (std::exchange(failed, true)) return;
  QuitWithError(error);
}

Routine WordListDownload::CNWordDownload(std::string url, int64_t size, std::string downloadPath) {
  // A negative size is raised to 0 before the cast; -1 would otherwise turn into the largest
  // unsigned value and lift the limit.
  const HttpReply reply = co_await Send(WithHeaders(
      Headers::Referer,
      {.url = url, .saveTo = downloadPath, .largestFile = static_cast<uint64_t>(std::max<int64_t>(size, 0))}));
  if (!reply.ok()) {
    LogError("汉字游戏资源下载错误: {}", url);
    co_return Fail("网络异常042");
  }
  const auto length = FileSize(downloadPath);
  // An empty file is refused even when the expected size is 0. The error code then tells a file
  // that isn't there from one of the wrong length.
  if (!length || *length == 0 || static_cast<int64_t>(*length) != size) {
    Log("汉字游戏资源下载资源size异常");
    co_return Fail(length ? "网络异常043" : "网络异常043-2");
  }
  ++DFilesNumber;
  const CNData& park = CNData::Instance();
  if (park.downloadPath.contains("animation") && park.downloadPath.at("animation") == downloadPath) {
    // Unpacking comes before OpenWhenDone, so the archive has been handled by the time this call
    // can open the scene.
    CNWResUnZip(downloadPath);
  }
  OpenWhenDone();
}

// Problems here are only logged and don't set failed. The output path is stored before unpacking,
// so it is set even if that goes wrong.
void WordListDownload::CNWResUnZip(const std::string& path) {
  if (!FileSize(path)) return LogError("无压缩文件");
  CNData& park = CNData::Instance();
  park.zipOutputPath = Tools::ABPackOutPutPath("AssetBundle/CNWordList/");
  if (const Result<> unpacked = ZipWrapper::Unpack(ZipReader::Open(path), park.zipOutputPath); !unpacked) {
    LogError("解压错误: {}", unpacked.failure().reason);
  }
}

// Stands apart from the counters and flags above: it fetches one configured picture and logs
// success, without touching the scene change.
void WordListDownload::DownLoadFileRequest() {
  const std::string target = KivTool::CreateDirectoryCanWrite("download/test/") + "a.png";
  KivTool::DownloadFile(host::settings().testPicture, target, {*this, [](const HttpReply& reply) {
                                                                 if (reply.ok()) Log("下载成功");
                                                               }});
}

}  // namespace tumbo
