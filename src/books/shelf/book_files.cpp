/*
 * Builds the folder paths, lists and file sets of the picture book shelf from plain values, with
 * no state kept between calls. Folder functions pass each name through one check and answer with
 * an empty string when a name fails, so callers test for empty. For one book, BookManifest comes
 * first, since it sets the local paths from which BookPackages then picks the archives to unpack.
 */
#include "books/shelf/book_files.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "core/paths.h"
#include "engine/base/strings.h"

namespace tumbo::books {
namespace {

using download::FileRow;
using enum download::Take;

// Must hold each theme that PeripheryTheme can return; one missing here would make ShelfOf call
// that shelf Ordinary. The classified list below is tied to ClassifiedTheme in the same way.
constexpr std::string_view kPeripheryThemes[] = {"134", "135", "141"};
constexpr std::string_view kClassifiedThemes[] = {"146", "150", "143"};

// A hot spot is a package of its own, may have an animation beside it, and a picture when it shows one.
constexpr FileRow kHotSpotRows[] = {
    {.fields = "", .take = Named, .tag = "hotResList"},
    {"hotCartoon", WithUrl},
    {.fields = "hotPic", .take = WithUrl, .when = {"hotEffect", "2"}},
};

constexpr FileRow kDialogRows[] = {
    {"dialogAudio", Present},
    {"dialogPic", WithUrl},
};

constexpr FileRow kPageRows[] = {
    {"backImg", WithUrl},  {.fields = "hotResList", .eachItem = kHotSpotRows}, {"hotAudioList narrationAudioList"},
    {"avatarList", Named}, {.fields = "dialogList", .eachItem = kDialogRows},
};

// The root of the nested rows: pageList leads to kPageRows, which leads on to the hot spots and
// dialogs. Each table names the ones above it, so the innermost must be declared first.
constexpr FileRow kBookRows[] = {{.fields = "pageList", .eachItem = kPageRows}};

// One step of a path that stays where it is put.
bool IsPlainName(std::string_view name) {
  // Whole names are compared with the dots, so "a..b" passes while ".." fails. Both slashes are
  // refused, since either can divide a path.
  return !name.empty() && name != "." && name != ".." && !Contains(name, "/") && !Contains(name, "\\");
}

bool ArePlain(std::initializer_list<std::string_view> names) { return std::ranges::all_of(names, IsPlainName); }

std::string ZipPath(std::string_view localPath) { return std::string(WithoutPrefix(localPath, "file://")); }

}  // namespace

// The edition decides first: theme "135" under edition "3" is Ordinary, under "7" it is Periphery.
// Edition "7" with an unlisted theme falls back to Ordinary.
Shelf ShelfOf(std::string_view edition, std::string_view theme) {
  if (edition != kSpecialEdition) return Shelf::Ordinary;
  if (std::ranges::find(kClassifiedThemes, theme) != std::end(kClassifiedThemes)) return Shelf::Classified;
  if (std::ranges::find(kPeripheryThemes, theme) != std::end(kPeripheryThemes)) return Shelf::Periphery;
  return Shelf::Ordinary;
}

// Any server type besides "0" and "2", an empty one included, gets "141", and the test theme then
// makes no difference.
std::string PeripheryTheme(std::string_view serverType, bool testTheme) {
  if (serverType != "0" && serverType != "2") return "141";
  return testTheme ? "134" : "135";
}

std::string ClassifiedTheme(std::string_view serverType) {
  return serverType == "0" ? "150" : serverType == "2" ? "143" : "146";
}

std::string CoverFolder(std::string_view edition, std::string_view theme) {
  return ArePlain({edition, theme}) ? Tools::BookPath(fmt::format("{}/{}/", edition, theme)) : "";
}

// "7", "135" and "77" give "7/135/Book77/" below the books' folder. The closing slash matters,
// because callers append file names directly.
std::string BookFolder(std::string_view edition, std::string_view theme, std::string_view bookID) {
  return ArePlain({edition, theme, bookID}) ? Tools::BookPath(fmt::format("{}/{}/Book{}/", edition, theme, bookID))
                                            : "";
}

// The position keeps apart two books whose covers share a name: "3_bookCover_a.png" and
// "4_bookCover_a.png". Writer and reader of a cover must therefore number the books alike.
std::string CoverKey(int position, std::string_view name) { return fmt::format("{}_bookCover_{}", position, name); }

download::Manifest CoverManifest(std::vector<TestDetails>& books, const std::string& folder) {
  download::Manifest covers(folder);
  for (int position = 0; TestDetails & book : books) {
    model::ImageFile& cover = book.quesContents->bookCover;
    cover.localPath = "";
    if (!cover.url.isNull()) covers.Add(CoverKey(position, cover.name), cover);
    // Counts books without a cover too, so that the number in a key stays the book's index in the
    // list.
    ++position;
  }
  return covers;
}

std::string UnpackFolder(std::string_view edition, std::string_view theme, std::string_view bookID) {
  if (!ArePlain({edition, theme, bookID})) return "";
  return Tools::ABPackOutPutPath(fmt::format("BookShelf/{}/{}/Books_{}/", edition, theme, bookID));
}

std::string PageFolder(std::string_view edition, std::string_view theme, std::string_view bookID, int page, int hot) {
  const std::string book = UnpackFolder(edition, theme, bookID);
  return book.empty() ? "" : fmt::format("{}Page_{}/{}", book, page, hot);
}

// Each entry is cut at its first "_", and one without it is dropped. Months sort as text, which
// follows the calendar while they have equal length; duplicates stay.
std::vector<std::string> RegroupChallengeMonths(std::string_view challengeMonth) {
  std::vector<std::string> editions;
  std::map<std::string, std::vector<std::string>> months;
  for (const std::string& entry : Split(challengeMonth, ',')) {
    const size_t cut = entry.find('_');
    if (cut == std::string::npos) continue;
    std::string edition = entry.substr(0, cut);
    if (!months.contains(edition)) editions.push_back(edition);
    months[edition].push_back(entry.substr(cut + 1));
  }
  std::vector<std::string> regrouped;
  for (const std::string& edition : editions) {
    std::ranges::sort(months[edition]);
    for (const std::string& month : months[edition]) regrouped.push_back(edition + "_" + month);
  }
  return regrouped;
}

// The map keeps editions in text order, so their order of arrival is recorded separately:
// "4_202409,3_202408,4_202407" gives editions "4,3", and edition 4 holds 202407, 202409.
EditionMonths ReadEditionMonths(std::string_view versionMonthList) {
  EditionMonths lists;
  std::vector<std::string> editions;
  for (const std::string& entry : Split(versionMonthList, ',')) {
    const size_t cut = entry.find('_');
    if (cut == std::string::npos) continue;
    std::string edition = entry.substr(0, cut);
    if (!lists.months.contains(edition)) editions.push_back(edition);
    lists.months[edition].push_back(entry.substr(cut + 1));
  }
  for (auto& [edition, months] : lists.months) std::ranges::sort(months);
  lists.editions = Join(editions, ",");
  return lists;
}

std::vector<int> SortBooks(std::vector<TestDetails>& books, const BookOrder& before) {
  std::vector<int> order(books.size());
  std::iota(order.begin(), order.end(), 0);
  // The comparison reads the books through their old positions, so no book may move until this
  // sort has ended.
  std::ranges::stable_sort(order, [&](int a, int b) { return before(books[a], books[b]); });
  // Each cycle of the permutation is walked once: its first book waits aside while the others move up behind it.
  std::vector<bool> placed(books.size());
  for (size_t start = 0; start < books.size(); ++start) {
    // Skips a book that already stands right and a position filled by an earlier cycle; walking
    // that cycle again would shift its books once more.
    if (placed[start] || order[start] == static_cast<int>(start)) continue;
    const auto waiting = std::make_unique<TestDetails>(std::move(books[start]));
    size_t at = start;
    // For books C, A, B the order is 1, 2, 0: C waits, A moves to 0, B to 1, and the walk ends as
    // the next source is the start, leaving 2 for C.
    for (size_t from = order[at]; from != start; at = from, from = order[at]) {
      books[at] = std::move(books[from]);
      placed[at] = true;
    }
    books[at] = std::move(*waiting);
    placed[at] = true;
  }
  return order;
}

void SortForShelf(std::vector<TestDetails>& books) {
  SortBooks(books, [](const TestDetails& a, const TestDetails& b) {
    if (a.gameMonth != b.gameMonth) return a.gameMonth > b.gameMonth;
    // Kinds compare as text, larger first: within one month, "3" comes before "2" whatever their
    // weeks.
    if (a.subType != b.subType) return std::string_view(a.subType) > std::string_view(b.subType);
    return a.weekId < b.weekId;
  });
}

download::Manifest BookManifest(QuesContent& book, int bookID, const std::string& folder) {
  // Only the download says where a file lies; a path that came with the list is not ours to open.
  ForEachFile(book, [](std::string_view, FileRecord& file) { file.localPath = ""; });
  download::Manifest manifest(folder);
  download::Expansion(book, bookID, manifest).Add(kBookRows);
  return manifest;
}

// Reads the local paths that BookManifest set, so a file left without one yields no package. A
// spot's own archive and its animation unpack into the same folder.
std::vector<download::Package> BookPackages(const QuesContent& book, std::string_view edition, std::string_view theme,
                                            std::string_view bookID) {
  std::vector<download::Package> packages;
  for (int page = 0; const model::PageList& each : book.pageList) {
    for (int hot = 0; const model::HotRes& spot : each.hotResList) {
      // The spot number rises here for every spot, with or without an archive, so folder numbers
      // match positions in the list: the first spot of the third page gets "Page_2/0".
      const std::string folder = PageFolder(edition, theme, bookID, page, hot++);
      for (const std::string_view localPath :
           {std::string_view(spot.localPath), std::string_view(spot.hotCartoon.localPath)}) {
        const std::string archive = ZipPath(localPath);
        if (!archive.empty() && !folder.empty() && Tools::IsInCache(archive)) packages.push_back({archive, folder});
      }
    }
    ++page;
  }
  return packages;
}

std::string DownloadTipData(std::string_view title, int64_t bytes, int position) {
  return fmt::format("{}+{}+{}", title, Tools::FormatBytes(bytes), position);
}

}  // namespace tumbo::books
