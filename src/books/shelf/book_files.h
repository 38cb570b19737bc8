// The rules of the book shelf that need no screen: which shelf a theme is, where a book's files lie, the lists of
// editions and months, the order of the books, and the files of a book.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/main.h"
#include "download/manifest.h"

namespace tumbo::books {

enum class Shelf { Ordinary, Periphery, Classified };

// Edition "7" holds the two special shelves, each under a theme of its own on each server.
inline constexpr char kSpecialEdition[] = "7";
Shelf ShelfOf(std::string_view edition, std::string_view theme);
// The periphery shelf's theme on this server: "135", or "134" with the test theme, and "141" on the test server.
std::string PeripheryTheme(std::string_view serverType, bool testTheme);
// The classified shelf's: "150" on production, "143" on acceptance, "146" on test.
std::string ClassifiedTheme(std::string_view serverType);

// "<edition>/<theme>/" below the books' folder; empty when the names would lead out of it.
std::string CoverFolder(std::string_view edition, std::string_view theme);
std::string BookFolder(std::string_view edition, std::string_view theme, std::string_view bookID);
std::string CoverKey(int position, std::string_view name);

// Where a book's pages unpack, below the persistent data folder; empty when the names would lead out of it.
std::string UnpackFolder(std::string_view edition, std::string_view theme, std::string_view bookID);
std::string PageFolder(std::string_view edition, std::string_view theme, std::string_view bookID, int page, int hot);

// "3_202409,4_202408,3_202408" gives 3_202408, 3_202409, 4_202408: editions as they first come, months in order.
std::vector<std::string> RegroupChallengeMonths(std::string_view challengeMonth);

struct EditionMonths {
  std::map<std::string, std::vector<std::string>> months;  // By edition, each list in order.
  std::string editions;                                    // As they first come, joined by ",".
};
// Entries of edition + "_" + month, joined by ","; an entry without "_" is left out.
EditionMonths ReadEditionMonths(std::string_view versionMonthList);

using BookOrder = std::function<bool(const TestDetails&, const TestDetails&)>;
// Sorts stably and gives for each position the position that the book had in the list. A book is some 80 KB of
// records, so the positions are sorted and each book then moves once, where sorting the books would move them often.
std::vector<int> SortBooks(std::vector<TestDetails>& books, const BookOrder& before);

// Newest month first, then the newer kind of book, then the earlier week; equal books keep their order.
void SortForShelf(std::vector<TestDetails>& books);

// The books' covers under keys by position, each cover learning where it will lie.
download::Manifest CoverManifest(std::vector<TestDetails>& books, const std::string& folder);

// Every file of a book, page by page, under keys that begin with its id. Sets their local paths.
download::Manifest BookManifest(QuesContent& book, int bookID, const std::string& folder);
// Each hot spot's package and animation, into the page folders.
std::vector<download::Package> BookPackages(const QuesContent& book, std::string_view edition, std::string_view theme,
                                            std::string_view bookID);

// The prompt's data: the title, the size and the position, joined by "+".
std::string DownloadTipData(std::string_view title, int64_t bytes, int position);

}  // namespace tumbo::books
