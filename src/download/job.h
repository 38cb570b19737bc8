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

#include "download/cache_records.h"
#include "engine/net/http.h"
#include "engine/scene/routine.h"

namespace tumbo::download {

struct Progress {
  int64_t doneSize = 0, allSize = 0;
};

// The log lines in which the loaders differ.
struct JobTexts {
  std::string_view counted = "下载资源数量:  ";
  std::string_view fetched = "下载=======================完成=========================";
  std::string_view fetchedOnResume = {};  // In place of `fetched` after a stored entry served; empty for the same.
  std::string_view verifying = "资源下载完成";
  std::string_view verified = "所有资源加载成功";
  std::string_view repaired = "所有资源加载成功";
};

enum class Width { OneAtATime, AllAtOnce };

struct Order {
  Manifest manifest;
  std::vector<Package> packages = {};
  // With none, a file that exists is taken as fetched until its size is verified.
  std::optional<ResumeKey> resume = {};
  Width width = Width::OneAtATime;
  // A file that arrives damaged gets a try of its own, ahead of the one that verifying gives it.
  bool retryOnArrival = false;
  // Saved as the question list when a first pass ends in a download.
  LazyJson questionList = {};
  // Called as fetching starts and after each file; never when all files are there.
  std::function<void(Progress)> onProgress = {};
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
  // Plans first, unless that is done. A failed download raises NetErrorQuit, and is left for Verify to judge.
  Routine Fetch();
  // Fetches once more what is missing or of the wrong size. A second miss deletes it and the saved question list.
  Task<bool> Verify();
  // A package that fails is deleted in the same way, or its right size would keep it for ever.
  Task<bool> Unpack();
  // Verify, then Unpack.
  Task<bool> Finish();

  // Whether Run or Finish has ended, and how.
  bool IsDone() const { return outcome.has_value(); }
  bool Outcome() const { return outcome.value(); }

 private:
  Routine Claim();
  void ReleaseClaim();
  Task<bool> AdoptStoredEntry();
  Routine Download(std::vector<File> files, Width width, std::function<void(const File&)> onArrival = {});
  void Count(const File& file);
  Routine SaveEntry();

  Order order;
  ResumeEntry entry;
  std::vector<File> missing;
  Progress progress;
  int counted = 0;
  std::vector<Transfer> transfers;
  bool claimed = false, planned = false, resumed = false, unsaved = false;
  std::optional<bool> outcome;
};

// Replaces the file only once its successor has arrived whole, and tells only the log of a failure. It goes on when
// the scene is gone.
void DownloadFile(const std::string& url, const std::string& downloadPath);

}  // namespace tumbo::download
