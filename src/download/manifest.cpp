/*
 * Turns tables of field names into a list of files to fetch, and writes each file's future local
 * path back into its record. Members finds a record's fields by name, Expansion walks the rows
 * over them and builds the keys, and Manifest checks the keys and drops repeats. A refused key
 * does not stop the walk but clears a flag, which is to be read once everything is added.
 * PackagesOf() comes after the expansion, since it finds archives by the local paths written
 * there.
 */
#include "download/manifest.h"

#include <typeindex>

#include "core/paths.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/io/files.h"

namespace tumbo::download {
namespace {

constexpr char kFileScheme[] = "file://";
// Sizes come from the server, and their sum must not overflow.
constexpr int64_t kLargestFile = int64_t{1} << 40;

Record& AsRecord(Field field) { return *std::get<Record*>(field); }
// A row that names a record of another kind ends here with std::bad_cast, and one that names a
// field holding no record with std::bad_variant_access.
FileRecord& AsFile(Field field) { return dynamic_cast<FileRecord&>(AsRecord(field)); }
// "choiceList.audio" gives "audio". Without a dot, find() returns npos, npos + 1 wraps to 0, and
// the whole path comes back.
std::string_view LastStep(std::string_view path) { return path.substr(path.find('.') + 1); }

// Calls `visit` with each file record at `path`, and with its position when it stands in a list.
template <class Visit>
void ForEachAt(const Members& members, std::string_view path, Visit visit) {
  const std::string_view name = path.substr(0, path.find('.'));
  const Field field = members[name];
  if (!std::holds_alternative<AnyList*>(field)) return visit(AsFile(field), std::optional<int>());
  AnyList& list = *std::get<AnyList*>(field);
  for (size_t i = 0; i < list.Count(); ++i) {
    const Field item = list.Item(i);
    visit(AsFile(name == path ? item : Members(AsRecord(item))[LastStep(path)]), std::optional<int>(i));
  }
}

bool NamesAFile(Take take, const FileRecord& file, bool inList) {
  switch (take) {
    case Take::Usual:
      return inList || !file.url.isNull();
    case Take::Named:
      return !file.name.isNull();
    case Take::WithUrl:
      return !file.url.isNull();
    case Take::WithNameToo:
      return !file.url.isNull() && !file.name.empty();
    case Take::Present:
      return !file.absent;
    case Take::Numbered:
    case Take::FirstOfVideos:
    case Take::NumberedOnClash:
      return true;
  }
}

}  // namespace

Members::Members(Record& record) {
  // Each thread keeps layouts of its own, so the lookup needs no lock.
  thread_local std::unordered_map<std::type_index, std::shared_ptr<const Layout>> known;
  std::shared_ptr<const Layout>& kind = known[typeid(record)];
  layout = kind;
  // The names are the record's own literals, so a record of a known kind gives the very same ones. One that does not
  // lays its kind out anew.
  std::vector<std::string_view> names;
  record.Visit([&](std::string_view key, Field field) {
    const size_t place = fields.size();
    fields.push_back(field);
    // Addresses and lengths are compared, not characters. The layout keeps views of these names,
    // so they have to outlive it, as literals do.
    if (layout && (place >= layout->names.size() || layout->names[place].data() != key.data() ||
                   layout->names[place].size() != key.size())) {
      // With a first mismatch at place 3, names 0 to 2 come from the old layout and the rest are
      // pushed below, so names and fields stay in step.
      names.assign(layout->names.begin(), layout->names.begin() + static_cast<std::ptrdiff_t>(place));
      layout = nullptr;
    }
    if (!layout) names.push_back(key);
  });
  if (layout && layout->names.size() == fields.size()) return;
  // Every name matched but the record gave fewer fields than the layout has, so the new layout is
  // the old one's beginning.
  if (layout) names.assign(layout->names.begin(), layout->names.begin() + static_cast<std::ptrdiff_t>(fields.size()));
  auto laid = std::make_shared<Layout>(Layout{.names = std::move(names)});
  for (size_t place = 0; place < laid->names.size(); ++place) laid->places.emplace(laid->names[place], place);
  layout = kind = std::move(laid);
}

Field Members::operator[](std::string_view name) const {
  const auto found = layout->places.find(name);
  if (found == layout->places.end()) throw std::logic_error(fmt::format("the record has no field {}", name));
  return fields[found->second];
}

namespace {

// A key names a file, or files in folders, below the manifest's folder by plain steps only. A control character would
// break a log line or a shell's word, and a backslash is a folder on other systems.
bool IsPlainKey(std::string_view key) {
  // The parameter is unsigned so that UTF-8 bytes above 0x7F do not turn negative and count as
  // control characters.
  const auto unfit = [](unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\'; };
  if (std::ranges::any_of(key, unfit)) return false;
  for (const std::string& step : Split(key, '/')) {
    if (step.empty() || step == "." || step == "..") return false;
  }
  return !key.empty();
}

}  // namespace

void Manifest::Add(File file) {
  if (home.empty() || !IsPlainKey(file.key) || !JoinInside(home, file.key)) {
    LogError("refused the file name {}", file.key);
    safe = false;
  } else if (keys.insert(file.key).second) {
    // A negative size counts as 0. With the cap at 2^40, totalSize() could overflow only from 2^23
    // files of the largest size.
    file.size = std::clamp<int64_t>(file.size, 0, kLargestFile);
    entries.push_back(std::move(file));
  }
}

void Manifest::Add(const std::string& key, FileRecord& record) {
  Add({key, record.url, record.size});
  // Has() is also true for a key that an earlier record entered, so both records learn the same
  // path. A refused key leaves the path as it was.
  if (Has(key)) record.localPath = kFileScheme + home + key;
}

// The pointer aims into `entries`, so a later Add() may leave it dangling.
const File* Manifest::Find(const std::string& key) const {
  if (!Has(key)) return nullptr;
  return &*std::ranges::find(entries, key, &File::key);
}

int64_t Manifest::totalSize() const {
  int64_t total = 0;
  for (const File& file : entries) total += file.size;
  return total;
}

Expansion::Expansion(Record& content, int prefix, Manifest& manifest)
    : Expansion(content, std::to_string(prefix), manifest) {}

Expansion::Expansion(Record& content, std::string prefix, Manifest& manifest)
    : members(content), content(content), prefix(std::move(prefix)), manifest(manifest) {}

Expansion& Expansion::Skip(std::string_view fields) {
  // The names are compared with whole paths as a row spells them: skipping "list" does not skip
  // "list.audio".
  for (std::string& name : Split(fields, ' ')) skipped.insert(std::move(name));
  return *this;
}

Expansion& Expansion::Add(std::span<const FileRow> rows) {
  for (const FileRow& row : rows) {
    if (!row.when.first.empty() && *std::get<JsonText*>(members[row.when.first]) != row.when.second) continue;
    if (row.fields.empty()) {
      // The content itself has to be a file record here. It has no position, so Take::Numbered
      // cannot be used in such a row.
      Enter(row, row.tag, dynamic_cast<FileRecord&>(content), std::nullopt);
      continue;
    }
    for (const std::string& path : Split(row.fields, ' ')) {
      if (skipped.contains(path)) continue;
      if (!row.otherwise.empty()) {
        AnyList& list = *std::get<AnyList*>(members[path.substr(0, path.find('.'))]);
        for (size_t i = 0; i < list.Count(); ++i) {
          const Members item(AsRecord(list.Item(i)));
          FileRecord& first = AsFile(item[LastStep(path)]);
          const bool hasUrl = !first.url.isNull();
          Enter(row, hasUrl ? row.tag : row.otherTag, hasUrl ? first : AsFile(item[row.otherwise]),
                static_cast<int>(i));
        }
        continue;
      }
      if (row.eachItem.empty()) {
        const std::string_view tag = row.tag.empty() ? LastStep(path) : row.tag;
        ForEachAt(members, path, [&](FileRecord& file, auto position) { Enter(row, tag, file, position); });
        continue;
      }
      AnyList& items = *std::get<AnyList*>(members[path]);
      // The items share the prefix and their position stays out of it: two pages that both have a
      // usual "audio" named a.mp3 give one key, and the first page's file is entered.
      for (size_t i = 0; i < items.Count(); ++i) Expansion(AsRecord(items.Item(i)), prefix, manifest).Add(row.eachItem);
    }
  }
  return *this;
}

void Expansion::Enter(const FileRow& row, std::string_view tag, FileRecord& file, std::optional<int> position) {
  if (!NamesAFile(row.take, file, position.has_value())) return;
  const std::string number = row.take == Take::Numbered ? fmt::format("{}_", position.value()) : "";
  std::string key = fmt::format("{}_{}_{}", prefix, tag, number) + file.name;
  if (row.take == Take::NumberedOnClash && position) {
    const File* taken = manifest.Find(key);
    // Of two pictures a.png with different addresses, the one at position 1 becomes
    // "3_pic_1_a.png" under prefix 3 and tag "pic". The same address and size keep the shared key.
    if (taken && (taken->url != std::string_view(file.url) || taken->size != file.size)) {
      key = fmt::format("{}_{}_{}_", prefix, tag, *position) + file.name;
    }
  }
  if (row.note) Log("{}{}", *row.note, key);
  if (row.take != Take::FirstOfVideos) return manifest.Add(key, file);

  // A later video is fetched to this path too, so its name has to pass the same check.
  Manifest alone(manifest.folder());
  alone.Add(key, file);
  // A later video with an unfit name is still passed to the real manifest, because its refusal
  // there is what clears the flag that callers read.
  if (position == 0 || !alone.isSafe()) manifest.Add(key, file);
  if (position == 0) Log("下载视频路径{}", std::string_view(file.url));
  file.localPath = std::string(WithoutPrefix(file.localPath, kFileScheme));
}

std::vector<Package> PackagesOf(Record& content, std::string_view fields, const std::string& folder, Share share) {
  const Members members(content);
  std::vector<Package> packages;
  for (const std::string& path : Split(fields, ' ')) {
    ForEachAt(members, path, [&](const FileRecord& file, std::optional<int> position) {
      // A path that no loader wrote came from the server, and is not ours to open.
      const std::string archive(WithoutPrefix(file.localPath, kFileScheme));
      if (archive.empty() || !Tools::IsInCache(archive)) return;
      const bool own = position && share == Share::FolderEach;
      packages.push_back({archive, own ? fmt::format("{}/{}", folder, *position + 1) : folder});
    });
  }
  return packages;
}

std::string BundleFolder(int number) { return Tools::ABPackOutPutPath(fmt::format("AssetBundle/{}", number)); }

}  // namespace tumbo::download
