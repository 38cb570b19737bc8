// The two notes that the cache keeps about itself: each folder's resume record, and the last question list.
// They are read and written off the main thread, in the order asked, whether or not anybody waits.
#pragma once

#include <functional>
#include <map>

#include "download/manifest.h"
#include "engine/io/worker.h"
#include "engine/scene/routine.h"

namespace tumbo::download {

// Says which entry of a resume record is ours, and what else it holds.
struct ResumeKey {
  Json::Object identity;     // Written ahead of the counts.
  Json::Object extras = {};  // Written after the table, and never read.
};

// The edition and theme of this run.
ResumeKey ThemeResumeKey();

// How far the download of one manifest has come.
struct ResumeEntry {
  Manifest manifest;
  std::map<std::string, bool> done;  // By key; false while the file is on its way.

  bool IsDone(const File& file) const { return done.contains(file.key) && done.at(file.key); }
  int doneCount() const;
  int64_t doneSize() const;
};

std::string ResumeJsonPath(const std::string& folder);

struct StoredEntry {
  bool hasRecord = false;  // A record that cannot be read counts as none.
  std::optional<std::vector<File>> files;
  std::map<std::string, bool> done;
};
Work<StoredEntry> ReadResumeEntry(const std::string& folder, ResumeKey key);
// Leaves every other entry as it is, whatever its shape.
Work<Result<>> SaveResumeEntry(ResumeKey key, ResumeEntry entry);

std::string JsonPath();
// `document` runs on the worker.
Work<Result<>> SaveQuestionList(std::function<Json()> document);
Work<bool> DeleteQuestionList();
// Whether the saved list is a whole reply, and of this very version.
Task<bool> CompareVersion(std::string version);

}  // namespace tumbo::download
