#include "download/cache_records.h"

#include <future>

#include "core/main.h"
#include "core/paths.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"

namespace tumbo::download {
namespace {

constexpr int kListIndent = 4;

struct RecordQueue {
  std::shared_future<void> last;
};

// Like OnWorker, but only once the work that was given here before has ended.
template <class Function>
auto InTurn(Function work) {
  const auto ended = std::make_shared<std::promise<void>>();
  const auto before = std::exchange(Get<RecordQueue>().last, ended->get_future().share());
  return OnWorker([before, ended, work = std::move(work)] {
    if (before.valid()) before.wait();
    auto result = work();
    ended->set_value();
    return result;
  });
}

// Null for a file that is missing or holds no JSON.
Json ReadDocumentAt(const std::string& path) {
  const auto text = ReadFile(path);
  auto json = Json::Parse(text ? *text : "");
  return json ? *std::move(json) : Json();
}

bool HasIdentity(const Json& entry, const Json::Object& identity) {
  return std::ranges::all_of(identity, [&](const auto& field) { return entry[field.first] == field.second; });
}

bool IsOurs(const Json& entry, const ResumeKey& key) {
  return HasIdentity(entry, key.identity) ||
         std::ranges::any_of(key.alsoOurs, [&](const Json::Object& other) { return HasIdentity(entry, other); });
}

Json EntryToJson(const ResumeKey& key, const ResumeEntry& entry) {
  Json::Object flags, table;
  for (const File& file : entry.manifest.files()) {
    if (entry.done.contains(file.key)) flags.emplace_back(file.key, entry.IsDone(file));
    table.emplace_back(file.key, Json::Object{{"url", file.url}, {"size", file.size}});
  }
  Json json = key.identityAt == IdentityAt::Start ? Json(key.identity) : Json();
  json.Set("alreadyLoadNum", entry.doneCount()).Set("allNum", table.size());
  json.Set("alreadyLoadSize", entry.doneSize()).Set("allSize", entry.manifest.totalSize());
  if (key.identityAt == IdentityAt::AfterSizes) {
    for (const auto& [name, value] : key.identity) json.Set(name, value);
  }
  json.Set("fileNameAndPath", std::move(flags)).Set("dictionarys", std::move(table));
  if (key.testDetails) json.Set("testDetails", key.testDetails().Dump());
  return json;
}

}  // namespace

ResumeKey ThemeResumeKey() {
  const Main& main = Main::Instance();
  return {{{"version", main.versionName}, {"themeId", main.themeId}}};
}

int ResumeEntry::doneCount() const {
  return static_cast<int>(std::ranges::count_if(manifest.files(), [&](const File& file) { return IsDone(file); }));
}

int64_t ResumeEntry::doneSize() const {
  int64_t sum = 0;
  for (const File& file : manifest.files()) sum += IsDone(file) ? file.size : 0;
  return sum;
}

std::string ResumeJsonPath(const std::string& folder) { return folder + "ResumeFromBreakPoint.json"; }

Work<StoredEntry> ReadResumeEntry(const std::string& folder, ResumeKey key) {
  return InTurn([path = ResumeJsonPath(folder), key = std::move(key)] {
    const Json record = ReadDocumentAt(path);
    const Json::Array& entries = record["dicForVersions"].items();
    StoredEntry stored{.hasRecord = record["dicForVersions"].isArray()};
    const auto ours = std::ranges::find_if(
        entries, [&](const Json& entry) { return key.readAs ? HasIdentity(entry, *key.readAs) : IsOurs(entry, key); });
    if (ours == entries.end()) return stored;
    stored.files.emplace();
    for (const auto& [name, file] : (*ours)["dictionarys"].members()) {
      stored.files->push_back({name, file["url"].text(), file["size"].integer()});
    }
    for (const auto& [name, flag] : (*ours)["fileNameAndPath"].members()) stored.done[name] = flag.flag();
    return stored;
  });
}

Work<Result<>> SaveResumeEntry(ResumeKey key, ResumeEntry entry) {
  return InTurn([key = std::move(key), entry = std::move(entry)] {
    const std::string path = ResumeJsonPath(entry.manifest.folder());
    Json::Array entries = ReadDocumentAt(path)["dicForVersions"].items();
    const auto isOurs = [&](const Json& each) { return IsOurs(each, key); };
    const auto first = std::ranges::find_if(entries, isOurs);
    if (first == entries.end()) {
      entries.push_back(EntryToJson(key, entry));
    } else {
      *first = EntryToJson(key, entry);
      entries.erase(std::remove_if(std::next(first), entries.end(), isOurs), entries.end());
    }
    return WriteFile(path, Json().Set("dicForVersions", std::move(entries)).Dump());
  });
}

std::string JsonPath() { return Tools::path("") + "JsonTestDetails.json"; }

Work<Result<>> SaveQuestionList(LazyJson document, std::string path) {
  return InTurn([path = std::move(path), document = std::move(document)] {
    return WriteFile(path, document().Dump(kListIndent));
  });
}

LazyJson SavedQuestionList(std::string path) {
  return [path = std::move(path)] { return ReadDocumentAt(path); };
}

Work<bool> DeleteQuestionList(std::string path) {
  return InTurn([path = std::move(path)] {
    std::error_code ignored;
    return fs::remove(path, ignored);
  });
}

Task<bool> CompareVersion(std::string version, std::string path) {
  const std::string saved =
      co_await InTurn([path = std::move(path)] { return ReadDocumentAt(path)["data"]["version"].text(); });
  const bool same = !saved.empty() && saved == version;
  same ? Log("版本号相同=================检查本地文件") : Log("版本号不同=============");
  co_return same;
}

}  // namespace tumbo::download
