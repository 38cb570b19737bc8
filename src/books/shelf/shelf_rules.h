// The shelf's arithmetic, with no screen: publication years, the editions and years on offer, the entry to open
// with, the months of an entry, which books stand on the boards and in what order, and the pages.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/main.h"

namespace tumbo::books {

using Entry = Main::VersionYears;

// A publication year runs from September to August: the months of the year that begins in September of `year`.
std::vector<int> PublicationYear(int year);
// The one month of the books that are not out yet.
inline constexpr int kUnreleased = 299909;
bool SameYear(const std::vector<int>& a, const std::vector<int>& b);

struct EditionRow {
  std::string_view edition, label, theme, testTheme, period;
};
// Null for an edition that the shelf does not know.
const EditionRow* EditionOf(std::string_view edition);

struct Annuals {
  std::vector<Entry> entries;
  // The challenge entries ("<month age>_<month>") that fell into each year, by the year's first month.
  std::map<int, std::vector<std::string>> challengeYears;
  bool multiYear = false;
};

struct AnnualsInput {
  const std::map<std::string, std::vector<std::string>>& versionMonths;
  std::string_view versionName;
  bool challengeMode = false;
  const std::vector<std::string>& challengeMonths;
};
// Every edition and year that the child can open, in the order of the dropdown.
Annuals VersionAnnuals(const AnnualsInput& input);

// Which entry opens first: the one the child was in, or the last of the host's edition that holds the book's month
// (any month when `currMonth` is -1), or else the first.
size_t FirstEntry(const std::vector<Entry>& entries, const Entry& current, std::string_view versionName, int currMonth);

// The months of the chosen edition inside its year, latest first.
std::vector<int> MonthList(const Entry& entry, bool challengeMode, const std::vector<std::string>& challengeMonths,
                           const std::map<std::string, std::vector<std::string>>& versionMonths);

// The page record "<edition>_<first month>_<page>" stays only while the same entry is shown.
bool KeepsPageRecord(std::string_view enterBookPage, bool periphery, const Entry& entry);
// The page to go back to, if the record belongs to what is shown.
std::optional<int> PageToReturnTo(std::string_view enterBookPage, bool special, const Entry& current);

// Sorts the books for the boards, newest month first and the later week first, and gives for each position the
// position that the book had in the list.
std::vector<int> SortWithIndex(std::vector<TestDetails>& books);

// Whether a book of the list stands on the ordinary shelf of this entry.
bool OnShelf(const TestDetails& book, std::string_view edition, const Entry& entry, int maxMonth);

// An unopened cover of edition "3".
struct Cover {
  std::string gameMonth;
  int weekId = 0;
  std::string gameCover, startMonth;
};
// The covers of months to come, oldest first: after the latest month, or, by month age, after the oldest age among
// the challenge entries of the year.
std::vector<Cover> LaterCovers(std::vector<Cover> covers, int maxMonth);
std::vector<Cover> LaterChallengeCovers(std::vector<Cover> covers, int highestAge, const std::vector<int>& year);
// The highest month age among challenge entries "<age>_<month>", as their texts sort; none without entries.
std::optional<int> HighestAge(std::vector<std::string> entries);

// A place on a board: a book by its position in the list, an unopened cover, or a blank that says "not open yet".
struct Slot {
  enum Kind { Book, Cover, Blank } kind;
  int number;  // The book's position, or the placeholder's number from 10000 on.
  int cover = -1;
};
inline constexpr int kPerBoard = 5;
inline constexpr int kFirstPlaceholder = 10000;
// An item numbered from here on is no book of the list.
inline constexpr int kPlaceholdersFrom = 9999;

struct Boards {
  std::vector<std::vector<Slot>> boards;
  int pages = 1;
};
// `books` are positions in the list, in shelf order. Edition "3" fills up with its unopened covers; the others, with
// blanks, to two boards at least.
Boards FillBoards(const std::vector<int>& books, int covers, bool withCovers);

struct Arrows {
  bool pre = false, next = false;
};
Arrows ArrowsFor(int page, int pages, size_t boards);

}  // namespace tumbo::books
