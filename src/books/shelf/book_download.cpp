#include "books/shelf/book_download.h"

#include "assets/load_resources.h"
#include "books/shelf/book_files.h"
#include "books/shelf/down_panel.h"
#include "core/game_type_collection.h"
#include "core/host.h"
#include "core/paths.h"
#include "engine/base/strings.h"
#include "engine/graphics/image.h"
#include "engine/io/worker.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "reporting/up_load_bi_log.h"
#include "reporting/up_load_crm.h"
#include "ui/exit_panel.h"

namespace tumbo {

using namespace download;

namespace {

constexpr char kNewBook[] = "3";
constexpr float kOpeningDelay = 0.5f;
constexpr char kBadPackage[] = "文件损坏053";

Json::Object Identity(std::string_view edition, std::string_view theme, std::string_view bookID) {
  return {{"versionName", std::string(edition)}, {"themeId", std::string(theme)}, {"bookID", std::string(bookID)}};
}

void DeleteFolder(const std::string& folder) {
  if (!folder.empty()) Tools::DeleteDictory(folder);
}

}  // namespace

void DownLoadBooks::OnCreate() {
  BindUIEvent({UIEventCode::DownTipsConfirm, UIEventCode::BookDownLoading});
  Loader::OnCreate();
}

void DownLoadBooks::Init(int index, bool fromShelf, bool periphery) {
  curr_Index = index;
  fromBookShelf = fromShelf;
  isPeriphery = periphery;
  StartRoutine(Load());
}

// On a shelf the exit dialog asks its question with the failure in place of it, and play stops behind it.
void DownLoadBooks::ErrorQuit(const std::string& error) {
  const Handle<ExitPanel> exitPanel = fromBookShelf ? ExitPanel::Instance() : Handle<ExitPanel>();
  if (!exitPanel) return Loader::ErrorQuit(error);
  Log("ErrorQuit = {}", error);
  DispatchUIEvent(UIEventCode::QuitShowAni);
  exitPanel->quitTtext->text = error;
  exitPanel->cancelBtn->node().SetActive(false);
}

void DownLoadBooks::Temp(int index) {
  if (index == curr_Index && !answer) answer = true;
}

void DownLoadBooks::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == UIEventCode::DownTipsConfirm) return Temp(data.Or(-1));
  // A cancelled prompt drops its download, so that a second tap cannot start two on one folder.
  if (eventCode == UIEventCode::BookDownLoading && !data.Or(true) && !answer) answer = false;
}

Routine DownLoadBooks::Load() {
  // The kept list holds every book, some 80 KB of records each, so it is read off the frame.
  auto reply = co_await OnWorker([text = main.jsonText] { return ReadReply(text); });
  auto order = DataHandle(std::move(reply));
  if (!order) co_return;
  const int64_t bookSize = order->manifest.totalSize();
  Job job(*std::move(order));
  co_await job.Plan();
  if (job.verdict() == Verdict::None && !co_await Consent(bookSize)) co_return;

  const bool fetches = job.verdict() != Verdict::Resume || job.missingBytes() > 0;
  if (fetches) levelProgress.PicIsDownlaod = true;
  // A full pass shows its bar from nothing, even when every file lies on disk already.
  if (job.verdict() != Verdict::Resume && !job.isSameVersion()) bar.Show({.doneSize = 0, .allSize = bookSize});
  co_await job.Fetch();
  if (job.endedInDownload() && !job.isSameVersion()) {
    if (testDetail().subType != kNewBook) UpLoadBILog::PictureDownloadTimesMoudle(main.bookID, "True", isPeriphery);
    UpLoadBILog::NewPictureDownloadTimesMoudle(main.bookID, "True", isPeriphery);
  }
  // Every file has been counted, whichever way the pass ended: also a pass whose last file lay on disk, which would
  // otherwise leave the flag set, so that leaving the book later would report as broken off a download that ended.
  levelProgress.PicIsDownlaod = false;
  bar.Complete();
  if (!co_await Finish(job)) co_return;
  co_await Seconds(kOpeningDelay);
  SliderComplete();
}

std::optional<Order> DownLoadBooks::DataHandle(Result<GameJsonModel> reply) {
  main.isNewBook = testDetail().subType == kNewBook;
  const std::string periphery = books::PeripheryTheme(main.serverType, main.isTestTheme_2309);
  edition = isPeriphery ? books::kSpecialEdition : main.versionName;
  theme = isPeriphery ? periphery : main.themeId;
  coverPath = books::CoverFolder(edition, theme);
  pathFile = books::BookFolder(edition, theme, main.bookID);
  main.isPeripheryBook = isPeriphery || books::ShelfOf(main.versionName, main.themeId) == books::Shelf::Periphery;
  main.isClassifyBook = books::ShelfOf(main.versionName, main.themeId) == books::Shelf::Classified;
  if (fromBookShelf) bar.showsSizes = false;
  bar.Attach(node());
  StartRoutine(DressSlider());

  LoadResources& art = LoadResources::ins();
  art.PictureLoadMemory();
  art.LoadingCommonResources();
  art.StartRoutine(art.LoadPhase_3());

  const auto id = ParseInt(main.bookID);
  if (!main.HasQuestion(curr_Index) || !id || pathFile.empty()) {
    ErrorQuit(kBadData);
    return {};
  }
  TestDetails td = main.testDetails[curr_Index];
  if (!ReadContent(td)) {
    ErrorQuit(kBadData);
    return {};
  }
  QuesContent& qc = td.quesContents;
  main.bookName = qc.bookTitle;
  main.mainTitle = qc.mainTitle;
  main.bookTime = qc.bookTime;
  SetCurrentQuestion(td);
  main.bookMonth = std::to_string(td.gameMonth);

  // A name that would lead out of the book's folder gets no file; the rest of the book still comes.
  Manifest listed = books::BookManifest(qc, *id, pathFile), manifest(pathFile);
  for (const File& file : listed.files()) manifest.Add(file);
  if (!qc.bookCover.url.isNull() && JoinInside(coverPath, books::CoverKey(curr_Index, qc.bookCover.name))) {
    qc.bookCover.localPath = "file://" + coverPath + books::CoverKey(curr_Index, qc.bookCover.name);
  }
  if (manifest.totalSize() == 0) {
    ErrorQuit("游戏数据为空");
    return {};
  }
  if (reply && reply->data.isUpdate == "1") {
    const std::string codes[] = {td.quesType + "_" + td.subType};
    if (!CheckGameType(codes, GameTypeCollection::gameTypeListToy, kCourseTooNew)) {
      Log("模板当前未登记{}", codes[0]);
      return {};
    }
  }
  if (!reply) {
    ErrorQuit(reply.failure().reason);
    return {};
  }
  if (reply->data.gameDetailsVOList.isNull()) {
    ErrorQuit("网络数据异常(Content1)");
    return {};
  }
  if (reply->data.gameDetailsVOList.empty()) {
    ErrorQuit("网络数据异常(Content2)");
    return {};
  }
  // A book is some 80 KB of records and the list holds them all, so the list moves to the worker that saves it.
  ResumeKey key{.identity = Identity(edition, theme, main.bookID),
                .testDetails = Lazily(td),
                .alsoOurs = {Identity(main.versionName, main.themeId, main.bookID)},
                .identityAt = IdentityAt::AfterSizes};
  for (const char* other : {"134", "135", "141"})
    key.alsoOurs.push_back(Identity(books::kSpecialEdition, other, main.bookID));
  std::string listVersion = reply->data.version;
  Order order{.manifest = std::move(manifest),
              .packages = books::BookPackages(qc, main.versionName, main.themeId, main.bookID),
              .resume = std::move(key),
              .questionList = Lazily(*std::move(reply)),
              .questionListPath = pathFile + "JsonTestDetails.json",
              .listVersion = std::move(listVersion),
              .holdWhilePaused = true};
  main.testDetails[curr_Index] = std::move(td);
  order.archiveRequired = true;
  // The pipeline names the package that it did not find.
  order.absentArchive = "没有压缩包路径++";
  order.onProgress = [this](Progress progress) { bar.Show(progress); };
  order.onFailure = [this](FileFailure failure, const std::string& what) {
    if (failure == FileFailure::NoArchive) packageMissing = true;
    // What a broken transfer left behind is not the file.
    if (failure == FileFailure::Transport) {
      const std::string path = pathFile + what;
      std::error_code ignored;
      fs::remove(path, ignored);
      LogError("下载失败,删除文件{}", path);
    }
  };
  return order;
}

Task<bool> DownLoadBooks::Consent(int64_t bytes) {
  if (host::Network() == NetworkKind::Wifi) co_return true;
  const std::string tip = books::DownloadTipData(testDetail().quesContents->bookTitle, bytes, curr_Index);
  Log("非wifi网络,提示下载{}", tip);
  // The shelf asks in its own panel; the loading scene's alert panel answers the event.
  if (const Handle<DownPanel> panel = DownPanel::Instance(); fromBookShelf && panel) {
    panel->DownTipsShow(tip);
  } else {
    DispatchUIEvent(UIEventCode::DownTipsShow, tip);
  }
  co_await Until([this] { return answer.has_value(); });
  if (*answer) co_return true;
  Log("取消下载绘本{}", std::string_view(main.bookID));
  Destroy();
  co_return false;
}

Task<bool> DownLoadBooks::Finish(Job& job) {
  if (co_await job.Finish()) co_return true;
  if (packageMissing) {
    ErrorQuit("网络数据异常056");
    // The next opening starts from scratch, wherever this one fetched and unpacked.
    CleanUp();
  } else {
    ErrorQuit(kBadPackage);
  }
  co_return false;
}

void DownLoadBooks::CleanUp() {
  DeleteFolder(pathFile);
  DeleteFolder(books::UnpackFolder(main.versionName, main.themeId, main.bookID));
}

// The shelf's bars are round, the loading scene's are lines.
Routine DownLoadBooks::DressSlider() {
  constexpr Insets kSliderBorder{.left = 20, .right = 20};
  co_await NextFrame();
  const std::string_view style = fromBookShelf ? "" : "_line";
  const std::pair<const char*, const char*> parts[] = {{"Slider/Background", "PictureBook/Slider_BG"},
                                                       {"Slider/Fill Area/Fill", "PictureBook/Slider_Fill"}};
  for (const auto& [path, art] : parts) {
    Node* part = node().Find(path);
    if (Image* image = part ? part->Get<Image>() : nullptr) {
      image->SetSprite(Art(fmt::format("{}{}", art, style), kSliderBorder));
    }
  }
}

void DownLoadBooks::SliderComplete() {
  if (testDetail().subType != kNewBook) UpLoadBILog::ClickPictureInBookShelfMoudle(main.bookID, isPeriphery);
  UpLoadBILog::NewClickPictureInBookShelfMoudle(main.bookID, isPeriphery);
  UpLoadBILog::PictureBookClick(main.bookID, isPeriphery);
  UpLoadCRM::CRMRequestNow({.CRMelementId = main.bookID,
                            .CRMelement3 = main.upLoadCRM.week,
                            .CRMelement4 = "绘本",
                            .CRMoperaName = "3",
                            .CRMblockName = "电子绘本",
                            .CRMoperaElement = main.bookName,
                            .CRMBehavior = "点击电子绘本图标CRM统计"});
  if (!fromBookShelf && !main.isTiming) DispatchUIEvent(UIEventCode::StartCalculateGameTime, "5");
  levelProgress.fromPeripheryShelf = isPeriphery;
  LoadScene(main.isNewBook ? "NewPictureBook" : "PictureBook");
  SetTimeScale(1);
}

}  // namespace tumbo
