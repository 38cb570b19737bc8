// The download pipeline that every loader runs: plan, fetch, verify, unpack. A job knows nothing of Main, dialogs or
// scenes, and never stalls a frame.
//
//   Job job({.manifest = manifest, .packages = packages, .resume = ThemeResumeKey()});
//   if (!co_await job.Run()) ErrorQuit("文件损坏067");
//
// A loader that has something to do on the way calls the stages itself: to ask before it fetches, it awaits Plan and
// looks at missingBytes. Another routine can await the job, which is how two are joined. A job that is destroyed early
// stops its transfers, and notes in the resume record how far it came.
#pragma once

#include <set>

#include "download/cache_records.h"
#include "engine/net/http.h"
#include "engine/scene/routine.h"

namespace tumbo::download {

struct Progress {
  // The bytes of the files that are there with their sizes, of all the files.
  int64_t doneSize = 0, allSize = 0;
  // A transfer failed and its dialog is up: from now on the bar stays as it stands.
  bool halted = false;
};

// The log lines in which the loaders differ.
struct JobTexts {
  std::string_view counted = "下载资源数量:  ";
  std::string_view fetched = "下载=======================完成=========================";
  std::string_view fetchedOnResume = {};  // In place of `fetched` after a stored entry served; empty for the same.
  std::string_view verifying = "资源下载完成";
  std::string_view verified = "所有资源加载成功";
  std::string_view repaired = "所有资源加载成功";
  std::string_view listSaved = {};  // After the question list was saved; nothing more when empty.
};

enum class Width { OneAtATime, AllAtOnce };

// What the resume record knew of this manifest.
enum class Verdict {
  Resume,    // Every file: the record's own addresses and sizes hold until verifying.
  NewFiles,  // The same entry, which lacks some file of the manifest now.
  None,      // No entry of ours, or no record.
};

// Which files the plan takes as there already.
enum class Policy {
  Present,  // A file that exists, until its size is verified. With a resume record, one of the right size.
  Checked,  // A file of the right size; a damaged one is deleted.
  FetchAll  // None: every listed file is fetched.
};

// How a job lets a front end down, each told to it once.
enum class FileFailure {
  Transport,      // A transfer ended without a good answer.
  WrongSize,      // Verifying found the file empty or of another size, and a second try did not mend it.
  Missing,        // The file was not there after its last transfer, although that succeeded.
  NoArchive,      // A package to unpack was not on disk.
  BrokenArchive,  // A package did not unpack; it is deleted.
};

struct Order {
  Manifest manifest;
  std::vector<Package> packages = {};
  // With none, a file that exists is taken as fetched until its size is verified.
  std::optional<ResumeKey> resume = {};
  Width width = Width::OneAtATime;
  Policy policy = Policy::Present;
  // A file that arrives damaged gets a try of its own, ahead of the one that verifying gives it.
  bool retryOnArrival = false;
  // Without it a file that fails verifying is lost at once.
  bool secondTry = true;
  // A failed transfer shows "网络异常,请重新登录036". When it left no file, the job then never finishes and nothing
  // covers that dialog; part of a file is fetched again by verifying, and the load goes on or ends as for damage.
  bool transportDialog = true;
  // With the dialog, a failed transfer of verifying's second try ends the job with the failure instead.
  bool secondTryFailureEnds = false;
  // With the dialog, a failed transfer deletes what it left and fetches nothing more; one file at a time only.
  bool stopAfterFailedTransfer = false;
  // A package that is not on disk deletes its folder and fails the unpacking, while the others still unpack.
  bool archiveRequired = false;
  std::string_view absentArchive = "动画资源包不存在: ";
  // Saved as the question list when a first pass ends in a download.
  LazyJson questionList = {};
  // Where that list lies, which a second damage deletes. The download folder's own by default.
  std::string questionListPath = JsonPath();
  // When the record does not serve and the saved list has this version, the files come all at once, each with a
  // retry on arrival, and the list is left as it is.
  std::optional<std::string> listVersion = {};
  // One file at a time starts none while the game is paused.
  bool holdWhilePaused = false;
  // Called as fetching starts, after each file, and once halted; never when all files are there.
  std::function<void(Progress)> onProgress = {};
  // Keys of the manifest, fetched group by group. A key of two groups comes with the first.
  std::vector<std::vector<std::string>> groups = {};
  // Asked after each group's files have arrived; the job waits while it says so.
  std::function<bool(size_t group)> holdAfter = {};
  // Told of each file as it is counted: found on disk by the plan, or arrived.
  std::function<void(const File&, bool arrived)> onCounted = {};
  // Told of each file that verifying finds missing or damaged, before it is fetched again.
  std::function<void(const File&, bool missing)> onLost = {};
  // Told of each package on disk once it has unpacked, or failed to.
  std::function<void(const Package&, bool unpacked)> onUnpacked = {};
  // Told of each failure as it is found; `what` is the file's key, or the package's path.
  std::function<void(FileFailure, const std::string& what)> onFailure = {};
  JobTexts texts = {};
};

class Job : public Object {
 public:
  explicit Job(Order order);
  ~Job() override;

  // All the stages. True when every file has its size and every package is unpacked.
  Task<bool> Run();

  // Looks at the record and the folder, and fetches nothing.
  Routine Plan();
  int64_t missingBytes() const;
  // Plans first, unless that is done. A failed download raises NetErrorQuit, and goes on with the other files.
  Routine Fetch();
  // Fetches once more what is missing or of the wrong size. A second miss deletes it and the saved question list.
  // While a file whose transfer raised NetErrorQuit is not there, it never ends: the load stays behind that dialog.
  Task<bool> Verify();
  // A package that fails is deleted in the same way, or its right size would keep it for ever.
  Task<bool> Unpack();
  // Verify, then Unpack.
  Task<bool> Finish();

  // Whether Run or Finish has ended, and how.
  bool IsDone() const { return outcome.has_value(); }
  bool Outcome() const { return outcome.value(); }
  // Known once planned.
  Verdict verdict() const { return found; }
  bool isSameVersion() const { return sameVersion; }
  // Whether a failed transfer has put its dialog up.
  bool isHalted() const { return halted; }
  // Known once fetched: whether the last file counted had to be downloaded, rather than lay on disk.
  bool endedInDownload() const { return endedOnDownload; }
  // By key: true once the file was fetched or found.
  const std::map<std::string, bool>& marks() const { return entry.done; }

 private:
  Routine Claim();
  void ReleaseClaim();
  Task<bool> AdoptStoredEntry();
  Routine DownloadInGroups();
  Routine Download(std::vector<File> files, Width width, std::function<void(const File&)> onArrival = {});
  void Count(const File& file);
  void Halt();
  Routine SaveEntry();
  void Fail(FileFailure failure, const std::string& what) const;

  Order order;
  ResumeEntry entry;
  std::vector<File> missing;
  Progress progress;
  int counted = 0;
  std::vector<Transfer> transfers;
  std::set<std::string> failedTransfers;
  bool claimed = false, planned = false, resumed = false, unsaved = false;
  bool sameVersion = false, endedOnDownload = false, halted = false;
  Verdict found = Verdict::None;
  std::optional<bool> outcome;
};

// Replaces the file only once its successor has arrived whole, and tells only the log of a failure. It goes on when
// the scene is gone.
void DownloadFile(const std::string& url, const std::string& downloadPath);

}  // namespace tumbo::download
