#include "download/job.h"

#include <set>

#include "core/http_request.h"
#include "core/zip_wrapper.h"
#include "engine/scene/clock.h"

namespace tumbo::download {
namespace {

// The files that some job is working on. One can outlive its scene, and meet the next job for the same question.
struct ClaimedPaths {
  std::set<std::string> paths;
};

struct Finding {
  File file;
  std::optional<uintmax_t> size;

  bool isGood() const { return size > 0u && size == static_cast<uintmax_t>(file.size); }
};

enum class Damaged { Keep, Delete };

Routine HoldBehindDialog() {
  co_await Until([] { return false; });
}

void Remove(const fs::path& path) {
  std::error_code ignored;
  fs::remove(path, ignored);
}

// Measures the files, once the `unfinished` ones are deleted.
Work<std::vector<Finding>> Inspect(std::string folder, std::vector<File> files, Damaged damaged,
                                   std::vector<std::string> unfinished = {}) {
  return OnWorker([=] {
    for (const std::string& key : unfinished) Remove(folder + key);
    std::vector<Finding> findings;
    for (const File& file : files) {
      const Finding& found = findings.emplace_back(Finding{file, FileSize(folder + file.key)});
      if (damaged == Damaged::Delete && found.size && !found.isGood()) Remove(folder + file.key);
    }
    return findings;
  });
}

enum class Missing { Count, Skip };

// Deletes the damaged files, and tells of them along with the missing ones unless told to skip those.
Task<std::vector<Finding>> Judge(std::string folder, std::vector<File> files, Missing missing = Missing::Count) {
  std::vector<Finding> bad;
  if (files.empty()) co_return bad;
  for (Finding& found : co_await Inspect(folder, std::move(files), Damaged::Delete)) {
    if (!found.isGood() && (found.size || missing == Missing::Count)) bad.push_back(std::move(found));
  }
  co_return bad;
}

Task<std::vector<File>> Sift(std::string folder, std::vector<File> files, Missing missing = Missing::Count) {
  std::vector<File> bad;
  for (Finding& found : co_await Judge(std::move(folder), std::move(files), missing)) {
    bad.push_back(std::move(found.file));
  }
  co_return bad;
}

}  // namespace

Job::Job(Order order) : order(std::move(order)), entry{this->order.manifest} {}

Job::~Job() {
  for (const Transfer& transfer : transfers) transfer.Cancel();
  if (unsaved) SaveResumeEntry(*order.resume, entry);
  ReleaseClaim();
}

Task<bool> Job::Run() {
  co_await Fetch();
  co_return co_await Finish();
}

Task<bool> Job::Finish() {
  outcome = co_await Verify() && co_await Unpack();
  ReleaseClaim();
  co_return *outcome;
}

Routine Job::Claim() {
  auto& paths = Get<ClaimedPaths>().paths;
  const auto isTaken = [&](const File& file) { return paths.contains(order.manifest.folder() + file.key); };
  while (std::ranges::any_of(order.manifest.files(), isTaken)) co_await NextFrame();
  for (const File& file : order.manifest.files()) paths.insert(order.manifest.folder() + file.key);
  claimed = true;
}

void Job::ReleaseClaim() {
  if (!std::exchange(claimed, false)) return;
  for (const File& file : order.manifest.files()) Get<ClaimedPaths>().paths.erase(order.manifest.folder() + file.key);
}

// A stored entry serves only when it knows every file that is needed now. Its own addresses and sizes then hold.
Task<bool> Job::AdoptStoredEntry() {
  const std::string& folder = order.manifest.folder();
  StoredEntry stored = co_await ReadResumeEntry(folder, *order.resume);
  if (!stored.files) {
    stored.hasRecord ? LogError("文件第一次下载") : Log("不存在断点文件");
    found = Verdict::None;
    co_return false;
  }
  Manifest known(folder);
  for (File& file : *stored.files) known.Add(std::move(file));
  const auto isKnown = [&](const File& file) { return known.Has(file.key); };
  if (!known.isSafe() || !std::ranges::all_of(order.manifest.files(), isKnown)) {
    Log("新增文件");
    found = Verdict::NewFiles;
    co_return false;
  }
  found = Verdict::Resume;
  entry = {std::move(known), std::move(stored.done)};
  Log("继续下载,进度{}/{}", entry.doneCount(), entry.manifest.files().size());
  co_return true;
}

Routine Job::Plan() {
  if (std::exchange(planned, true) || !order.manifest.isSafe()) co_return;
  co_await Claim();
  resumed = order.resume && co_await AdoptStoredEntry();
  if (order.resume) resumed ? Log("检查文件完整性") : Log("版本号不同=============");
  if (!resumed && order.listVersion) {
    sameVersion = co_await CompareVersion(*order.listVersion, order.questionListPath);
    if (sameVersion) order.width = Width::AllAtOnce, order.retryOnArrival = true;
  }

  std::vector<std::string> unfinished;
  for (const auto& [key, done] : entry.done) {
    if (done || !entry.manifest.Has(key)) continue;
    LogError("没下载完,删除重下{}", key);
    unfinished.push_back(key);
  }
  Log("开始检查文件是否存在");
  const std::string& folder = order.manifest.folder();
  const bool checked = resumed || order.policy == Policy::Checked;
  const Damaged damaged = checked ? Damaged::Delete : Damaged::Keep;
  for (const Finding& found : co_await Inspect(folder, entry.manifest.files(), damaged, unfinished)) {
    const bool present = order.policy != Policy::FetchAll && (checked ? found.isGood() : found.size.has_value());
    // Fetching everything anew says nothing of damage: only a file of another size is damaged.
    if (found.size && !present &&
        (order.policy != Policy::FetchAll || *found.size != static_cast<uintmax_t>(found.file.size))) {
      Log("文件损坏,删除重下,\n路径={}\n,应有大小={}\n,实际大小={}", folder + found.file.key, found.file.size,
          *found.size);
    }
    entry.done[found.file.key] = present;
    if (!present) missing.push_back(found.file);
    if (present && resumed) Log("有游戏缓存==============={}", found.file.key);
    if (present && order.onCounted) order.onCounted(found.file, false);
  }
  counted = entry.doneCount();
  progress = {entry.doneSize(), entry.manifest.totalSize()};
  Log("{}个已下载文件", counted);
  if (resumed) Log("更新已下载数量={}", counted);
  missing.empty() ? Log("文件都存在") : Log("有不存在的,需要下载");
}

int64_t Job::missingBytes() const { return progress.allSize - progress.doneSize; }

Routine Job::Fetch() {
  co_await Plan();
  if (!order.manifest.isSafe()) co_return;
  if (resumed) {
    Log("已下载数量=={}", entry.done.size());
    Log("总数量=={}", entry.manifest.files().size());
  }
  if (!missing.empty()) {
    // The missing files stay in the record, marked unfinished, until they have come in.
    if (resumed) co_await SaveEntry();
    for (const File& file : missing) Log("{}没有本地缓存=============", file.key);
    if (order.onProgress) order.onProgress(progress);
    unsaved = order.resume.has_value();
    co_await DownloadInGroups();
    if (order.retryOnArrival) {
      co_await Download(co_await Sift(order.manifest.folder(), missing, Missing::Skip), Width::AllAtOnce);
    }
  }
  const bool resumeText = resumed && !order.texts.fetchedOnResume.empty();
  Log("{}", resumeText ? order.texts.fetchedOnResume : order.texts.fetched);

  endedOnDownload =
      !missing.empty() && (order.width == Width::AllAtOnce || missing.back().key == entry.manifest.files().back().key);
  // A pass that a failed transfer stopped never reached its end.
  const bool stopped = halted && order.stopAfterFailedTransfer;
  if (order.questionList && !resumed && !sameVersion && endedOnDownload && !stopped) {
    const Result<> saved = co_await SaveQuestionList(std::move(order.questionList), order.questionListPath);
    saved ? Log("Json文件保存成功") : LogError("{}", saved.failure().reason);
    if (saved && !order.texts.listSaved.empty()) Log("{}", order.texts.listSaved);
  }
  co_await SaveEntry();
}

Routine Job::DownloadInGroups() {
  const auto count = [this](const File& file) { Count(file); };
  if (order.groups.empty()) {
    co_await Download(missing, order.width, count);
    co_return;
  }
  std::set<std::string> taken;
  for (size_t group = 0; group < order.groups.size(); ++group) {
    std::vector<File> files;
    const std::set<std::string> keys(order.groups[group].begin(), order.groups[group].end());
    for (const File& file : missing) {
      if (keys.contains(file.key) && taken.insert(file.key).second) files.push_back(file);
    }
    co_await Download(std::move(files), order.width, count);
    if (order.holdAfter) co_await Until([this, group] { return !order.holdAfter(group); });
  }
}

Routine Job::Download(std::vector<File> files, Width width, std::function<void(const File&)> onArrival) {
  const bool stops = order.stopAfterFailedTransfer && order.transportDialog;
  if (width == Width::OneAtATime && (order.holdWhilePaused || stops)) {
    for (File& file : files) {
      if (stops && halted) co_return;
      if (order.holdWhilePaused) co_await Until([] { return Get<Clock>().timeScale != 0; });
      co_await Download({std::move(file)}, Width::AllAtOnce, onArrival);
    }
    co_return;
  }
  const std::string lane = width == Width::OneAtATime ? fmt::format("job {}", fmt::ptr(this)) : "";
  for (const File& file : files) {
    const auto arrived = [this, file, onArrival, stops](const HttpReply& reply) {
      if (reply.ok()) {
        failedTransfers.erase(file.key);
      } else {
        failedTransfers.insert(file.key);
        if (order.transportDialog) {
          HttpRequest::ReportFailedDownload(reply);
          Halt();
        } else {
          LogError("{}", reply.error);
        }
        Fail(FileFailure::Transport, file.key);
        if (stops) {
          LogError("下载失败,删除文件{}", order.manifest.folder() + file.key);
          Remove(order.manifest.folder() + file.key);
          return;
        }
      }
      if (onArrival) onArrival(file);
    };
    HttpCall call{.url = file.url,
                  .saveTo = order.manifest.folder() + file.key,
                  .largestFile = static_cast<uint64_t>(file.size),
                  .lane = lane};
    transfers.push_back(Send(WithHeaders(Headers::Referer, std::move(call)), {*this, arrived}));
  }
  co_await Until([this] { return std::ranges::all_of(transfers, &Transfer::IsDone); });
  transfers.clear();
}

// A finished transfer counts as a file done, whatever came of it; only one that left its file whole moves the bar.
void Job::Count(const File& file) {
  entry.done[file.key] = true;
  if (Finding{file, FileSize(order.manifest.folder() + file.key)}.isGood()) progress.doneSize += file.size;
  Log("=====================files================================");
  Log("{}{}", order.texts.counted, ++counted);
  Log("资源数量总数==:  {}", entry.manifest.files().size());
  if (order.onCounted) order.onCounted(file, true);
  if (order.onProgress && !halted) order.onProgress(progress);
}

void Job::Halt() {
  if (std::exchange(halted, true) || !order.onProgress) return;
  Progress stopped = progress;
  stopped.halted = true;
  order.onProgress(stopped);
}

Routine Job::SaveEntry() {
  if (!order.resume) co_return;
  unsaved = false;
  const Result<> saved = co_await SaveResumeEntry(*order.resume, entry);
  saved ? Log("断点记录Json文件保存成功") : LogError("{}", saved.failure().reason);
}

Task<bool> Job::Verify() {
  if (!order.manifest.isSafe()) co_return false;
  // A pass that stopped at its failure fetches nothing more behind the dialog.
  if (halted && order.stopAfterFailedTransfer) co_await HoldBehindDialog();
  Log("{}", order.texts.verifying);
  const std::string& folder = order.manifest.folder();
  // A file that is not there, such as one that a retry on arrival deleted, is lost like a damaged one and fetched
  // again: a check that only passed it over would never count every file, and the held scene would never open.
  std::vector<Finding> lost = co_await Judge(folder, order.manifest.files());
  // A failed transfer that wrote nothing has its file missing, and is not counted: its quit dialog is the only way on.
  // One that left part of its file has it fetched again like any damaged file, so a cut that happens once recovers.
  const auto leftNothing = [this](const Finding& found) {
    return !found.size && failedTransfers.contains(found.file.key);
  };
  const bool held = halted && std::erase_if(lost, leftNothing) > 0;
  std::vector<File> bad;
  for (const Finding& found : lost) {
    if (order.onLost) order.onLost(found.file, !found.size);
    bad.push_back(found.file);
  }
  if (bad.empty()) {
    if (held) co_await HoldBehindDialog();
    Log("{}", order.texts.verified);
    co_return true;
  }

  if (order.secondTry) {
    for (const File& file : bad) Log("文件第一次损坏=============================={}", file.key);
    co_await Download(bad, Width::AllAtOnce);
    lost = co_await Judge(folder, bad);
    // Whatever is still damaged ends the load in its own dialog; a file that is not there stays behind the network's.
    if (halted && !order.secondTryFailureEnds && std::erase_if(lost, leftNothing) > 0 && lost.empty()) {
      co_await HoldBehindDialog();
    }
  }
  if (!lost.empty()) {
    Log("文件第二次损坏=============================={}", lost.front().file.key);
    bool damaged = false;
    for (const Finding& found : lost) {
      // A failed transfer that left nothing has been told of already.
      if (leftNothing(found)) continue;
      damaged = true;
      Fail(found.size ? FileFailure::WrongSize : FileFailure::Missing, found.file.key);
    }
    if (damaged) co_await DeleteQuestionList(order.questionListPath);
    co_return false;
  }
  if (held) co_await HoldBehindDialog();
  if (resumed) {
    // A file has changed on the server, and the stored size would have it deleted again at every start.
    entry.manifest = order.manifest;
    co_await SaveEntry();
  }
  Log("{}", order.texts.repaired);
  co_return true;
}

Task<bool> Job::Unpack() {
  struct Report {
    std::vector<std::string> absent;
    std::vector<std::pair<std::string, std::string>> errors;  // The archive and what went wrong.
    std::vector<std::pair<size_t, bool>> outcomes;            // By the package's place in the order.
  };
  if (order.packages.empty()) co_return true;
  for (const Package& package : order.packages) {
    if (!package.announce.empty()) Log("{}", package.announce);
  }
  const Report report = co_await OnWorker([packages = order.packages, required = order.archiveRequired] {
    Report report;
    for (size_t index = 0; index < packages.size(); ++index) {
      const auto& [archive, folder, announce] = packages[index];
      if (!FileSize(archive)) {
        report.absent.push_back(archive);
        std::error_code ignored;
        if (required) fs::remove_all(folder, ignored);
      } else {
        const Result<> unpacked = ZipWrapper::Unpack(ZipReader::Open(archive), folder);
        report.outcomes.emplace_back(index, static_cast<bool>(unpacked));
        if (unpacked) continue;
        report.errors.emplace_back(archive, unpacked.failure().reason);
        Remove(archive);
      }
    }
    return report;
  });
  for (const std::string& archive : report.absent) {
    order.archiveRequired ? LogError("{}{}", order.absentArchive, archive) : Log("{}{}", order.absentArchive, archive);
    if (order.archiveRequired) Fail(FileFailure::NoArchive, archive);
  }
  for (const auto& [archive, error] : report.errors) {
    LogError("解压错误: {}", error);
    Fail(FileFailure::BrokenArchive, archive);
  }
  LoggingUnzipCallback finished;
  for (const auto& [index, outcome] : report.outcomes) {
    if (order.onUnpacked) order.onUnpacked(order.packages[index], outcome);
    finished.OnFinished(outcome);
  }
  if (!report.errors.empty()) co_await DeleteQuestionList(order.questionListPath);
  co_return report.errors.empty() && (!order.archiveRequired || report.absent.empty());
}

void Job::Fail(FileFailure failure, const std::string& what) const {
  if (order.onFailure) order.onFailure(failure, what);
}

void DownloadFile(const std::string& url, const std::string& downloadPath) {
  const auto keep = [downloadPath](const HttpReply& reply) {
    if (!reply.ok()) return LogError("下载错误: {}", reply.error);
    !reply.body.empty() && WriteFile(downloadPath, reply.body) ? Log("下载成功") : Log("下载失败");
  };
  Send(WithHeaders(Headers::Referer, {.url = url}), {HttpRequest::Instance(), keep});
}

}  // namespace tumbo::download
