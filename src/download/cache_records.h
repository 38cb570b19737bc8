// The two notes that the cache keeps about itself: each folder's resume record, and the last question list.
// They are read and written off the main thread, in the order asked, whether or not anybody waits.
#pragma once

#include <functional>
#include <map>
#include <optional>

#include "download/manifest.h"
#include "engine/io/worker.h"
#include "engine/scene/routine.h"

namespace tumbo::download {

// A document that is costly to write, and so is left to the worker that saves it.
using LazyJson = std::function<Json()>;

template <class T>
LazyJson Lazily(T record) {
  return [record = std::make_shared<T>(std::move(record))] { return ToJson(*record); };
}

// Where an entry's identity stands among its fields.
enum class IdentityAt { Start, AfterSizes };

// Says which entry of a resume record is ours, and what else it holds.
struct ResumeKey {
  Json::Object identity;
  LazyJson testDetails = {};  // The questions, for the entries that keep them. Never read back.
  // Further identities under which a stored entry is ours too. Saving replaces every entry that is ours.
  std::vector<Json::Object> alsoOurs = {};
  IdentityAt identityAt = IdentityAt::Start;
  // Where a stored entry is read as this run's by other values than those it is saved under.
  std::optional<Json::Object> readAs = {};
};

// The edition and theme of this run.
ResumeKey ThemeResumeKey();

// How far the download of one manifest has come.
struct ResumeEntry {
  Manifest manifest;
  std::map<std::string, bool> done;  // By key. A file that is marked false is deleted, whatever its size.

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

// The question list shared by the loaders of lessons and themes.
std::string JsonPath();
Work<Result<>> SaveQuestionList(LazyJson document, std::string path = JsonPath());
// The saved list as it is when it is saved again.
LazyJson SavedQuestionList(std::string path = JsonPath());
Work<bool> DeleteQuestionList(std::string path = JsonPath());
// Whether the saved list is a whole reply, and of this very version.
Task<bool> CompareVersion(std::string version, std::string path = JsonPath());

}  // namespace tumbo::download
