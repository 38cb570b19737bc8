// The files that a question needs and where they go, worked out from its content by tables of field names.
//
//   constexpr FileRow kRows[] = {{"explain topicList"}, {"audio", .tag = "audioFile"}, {"choiceList", Take::Numbered}};
//   Manifest manifest(Tools::path("lettergame/"));
//   Expansion(question.quesContents, 3, manifest).Add(kRows);  // 3_explain_a.mp3, 3_choiceList_0_b.png ...
#pragma once

#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/model/file_records.h"

namespace tumbo::download {

struct File {
  std::string key;  // Its path below the manifest's folder.
  std::string url;
  int64_t size = 0;
};

// Files in the order they are fetched, each key once.
class Manifest {
 public:
  Manifest() = default;
  // `folder` ends in "/".
  explicit Manifest(std::string folder) : home(std::move(folder)) {}

  void Add(File file);
  // Also tells the record where its file will lie.
  void Add(const std::string& key, FileRecord& record);

  const std::string& folder() const { return home; }
  const std::vector<File>& files() const { return entries; }
  bool Has(const std::string& key) const { return keys.contains(key); }
  // Null when the key is not there.
  const File* Find(const std::string& key) const;
  int64_t totalSize() const;
  // False once a key was refused because it leads out of its folder.
  bool isSafe() const { return safe; }

 private:
  std::string home;
  std::vector<File> entries;
  std::unordered_set<std::string> keys;
  bool safe = true;
};

// Which of a field's records name a file.
enum class Take {
  Usual,          // A single record that has an address; every item of a list.
  Named,          // The items that have a name.
  WithUrl,        // The items that have an address.
  WithNameToo,    // A single record that has an address and a name that is not empty.
  Present,        // A single record that the document has, with or without an address.
  Numbered,       // Every item, with its position in the key.
  FirstOfVideos,  // All items learn their plain path, but the game fetches all but the first itself.
  // Every item. One whose key already names another file, as two pictures of one name would, gets its position.
  NumberedOnClash,
};

struct FileRow {
  // Field names with blanks between. "list.field" is that field of every item. Empty in a row of `eachItem`: the
  // item itself.
  std::string_view fields;
  Take take = Take::Usual;
  // Stands in the key in place of the field's name.
  std::string_view tag = {};
  // For a list of records, such as pages: the rows that each item goes through, all of one item before the next.
  std::span<const FileRow> eachItem = {};
  // A text field beside the row's fields, and the value that it must hold for them to be taken.
  std::pair<std::string_view, std::string_view> when = {};
  // Logged ahead of each key.
  std::optional<std::string_view> note = {};
  // For "list.field": an item whose field has no address gives this field of its own in its place, under `otherTag`.
  std::string_view otherwise = {};
  std::string_view otherTag = {};
};

// A record's fields by name, the first of a name given twice. Each kind of record names its fields once for all, and
// a question's content, with hundreds of them, is walked many times over.
class Members {
 public:
  explicit Members(Record& record);

  // Throws on a field that the record does not have.
  Field operator[](std::string_view name) const;

  struct Layout {
    std::vector<std::string_view> names;  // In the order that the record visits its fields.
    std::unordered_map<std::string_view, size_t> places;
  };

 private:
  std::shared_ptr<const Layout> layout;
  std::vector<Field> fields;
};

// Enters the files of one record into a manifest, under the keys "<prefix>_<field>_<name>".
class Expansion {
 public:
  Expansion(Record& content, int prefix, Manifest& manifest);
  // Keys begin with this text in place of a number.
  Expansion(Record& content, std::string prefix, Manifest& manifest);

  // Throws on a field that the record does not have.
  Expansion& Add(std::span<const FileRow> rows);
  // Leaves these fields out of whatever is added later.
  Expansion& Skip(std::string_view fields);

 private:
  void Enter(const FileRow& row, std::string_view tag, FileRecord& file, std::optional<int> position);

  Members members;
  std::unordered_set<std::string> skipped;
  Record& content;
  std::string prefix;
  Manifest& manifest;
};

struct Package {
  std::string archive;
  std::string folder;
  std::string announce = {};  // Logged as the unpacking begins, when there is one.
};

enum class Share { FolderEach, OneFolder };

// The packages among `fields` that have a local path. A single one goes into `folder`, and the n-th item of a list
// into its sub-folder n, counted from 1, unless the items share one folder.
std::vector<Package> PackagesOf(Record& content, std::string_view fields, const std::string& folder,
                                Share share = Share::FolderEach);

// Where the games look for the packages of a question.
std::string BundleFolder(int number);

}  // namespace tumbo::download
