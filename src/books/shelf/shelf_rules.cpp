/*
 * Decides which entries, months, books, covers, boards and arrows the shelf has, from the values
 * passed in and with no state kept between calls. VersionAnnuals turns month texts into entries,
 * each pairing an edition with a table of months; FirstEntry picks one of them, and MonthList and
 * OnShelf narrow months and books by its table. Several functions read just a table's first and
 * last month, so tables must stay in ascending order. FillBoards lays out books and covers, and
 * ArrowsFor goes by page and board counts like those it yields.
 */
#include "books/shelf/shelf_rules.h"

#include <algorithm>
#include <numeric>

#include "books/shelf/book_files.h"
#include "engine/base/strings.h"

namespace tumbo::books {
namespace {

// A year here is the one whose September opens the table, so the last book table runs from 203109
// to 203208 and the last challenge table from 203209 to 203308.
constexpr int kFirstYear = 2022, kLastBookYear = 2031, kFirstChallengeYear = 2023, kLastChallengeYear = 2032;
constexpr int kFirstMonthAge = 25, kLastMonthAge = 35;

constexpr EditionRow kEditions[] = {
    {"3", "\u00B7 Dessa版", "122", "123", "1"}, {"4", "\u00B7 Emvo版", "21", "100", "2"},
    {"5", "\u00B7 Fimra版", "22", "91", "2"},   {"6", "\u00B7 Gelvo版", "92", "35", "2"},
    {"7", "\u00B7 Hestra版", "94", "36", "2"},  {"8", "\u00B7 Ilvo版", "96", "37", "2"},
    {"9", "\u00B7 Jorva版", "98", "38", "2"},
};

bool Holds(const std::vector<int>& table, int month) { return std::ranges::find(table, month) != table.end(); }

std::vector<int> MonthAges() {
  std::vector<int> ages(kLastMonthAge - kFirstMonthAge + 1);
  std::iota(ages.begin(), ages.end(), kFirstMonthAge);
  return ages;
}

// The first part of "<a>_<b>", and the second.
std::pair<std::string, std::string> Halves(std::string_view entry) {
  // The cut is at the first underscore: "30_202311" gives "30" and "202311". Without one, the
  // whole text is the first part and the second is empty.
  const size_t cut = entry.find('_');
  if (cut == std::string_view::npos) return {std::string(entry), ""};
  return {std::string(entry.substr(0, cut)), std::string(entry.substr(cut + 1))};
}

}  // namespace

// Runs from September to the next August as yyyymm numbers: 2023 gives 202309 to 202312, then
// 202401 to 202408.
std::vector<int> PublicationYear(int year) {
  std::vector<int> months;
  for (int month = 9; month <= 12; ++month) months.push_back(year * 100 + month);
  for (int month = 1; month <= 8; ++month) months.push_back((year + 1) * 100 + month);
  return months;
}

// The two ends are enough, as a table is an unbroken run of months or a single value. An empty
// table equals nothing, not even another empty one.
bool SameYear(const std::vector<int>& a, const std::vector<int>& b) {
  return !a.empty() && !b.empty() && a.front() == b.front() && a.back() == b.back();
}

const EditionRow* EditionOf(std::string_view edition) {
  const auto* row = std::ranges::find(kEditions, edition, &EditionRow::edition);
  return row == std::end(kEditions) ? nullptr : row;
}

// Challenge entries come first, then those of each edition. A month that is no number or lies in
// no table is skipped without an error.
Annuals VersionAnnuals(const AnnualsInput& input) {
  Annuals annuals;
  if (input.challengeMode) {
    std::vector<std::vector<int>> tables;
    for (int year = kFirstChallengeYear; year <= kLastChallengeYear; ++year) tables.push_back(PublicationYear(year));
    tables.push_back({kUnreleased});
    for (const std::string& entry : input.challengeMonths) {
      const auto month = ParseInt(Halves(entry).second);
      const auto table = std::ranges::find_if(tables, [&](const auto& each) { return month && Holds(each, *month); });
      if (table == tables.end()) continue;
      // The table's first month is the key, so "30_202311" and "31_202402" both go under 202309
      // and make one entry of edition "3". The same text given twice is listed once.
      auto [listed, isNew] = annuals.challengeYears.try_emplace(table->front());
      if (isNew) annuals.entries.push_back({"3", *table});
      if (std::ranges::find(listed->second, entry) == listed->second.end()) listed->second.push_back(entry);
    }
  }

  std::map<std::string, int> editionsSeen;
  for (const auto& [edition, months] : input.versionMonths) {
    // Editions "8" and "9" have no shelf, and neither has one that the shelf does not know.
    if (edition == "8" || edition == "9" || !EditionOf(edition)) continue;
    std::vector<std::vector<int>> tables;
    // Just these two editions reach back to 202209. For another edition a month such as 202305
    // finds no table and adds no entry.
    if (edition == "4" || edition == "5") tables.push_back(PublicationYear(kFirstYear));
    for (int year = kFirstYear + 1; year <= kLastBookYear; ++year) tables.push_back(PublicationYear(year));
    tables.push_back({kUnreleased});
    // Outside challenge mode, edition "3" may list numbers from 25 to 35 instead of calendar
    // months; all of them share one entry.
    if (!input.challengeMode && input.versionName == "3") tables.push_back(MonthAges());
    std::optional<int> last;
    for (const std::string& text : months) {
      const auto month = ParseInt(text);
      const auto table = std::ranges::find_if(tables, [&](const auto& each) { return month && Holds(each, *month); });
      // Remembers just the table before, so an edition's months must come grouped by year: 202309,
      // 202310, 202409 give two entries, one for each year.
      if (table == tables.end() || last == table->front()) continue;
      annuals.entries.push_back({edition, *table});
      last = table->front();
      ++editionsSeen[edition];
    }
  }
  // Two editions with one year each do not count; one edition must have two entries, or the
  // challenge months must span two tables.
  annuals.multiYear = annuals.challengeYears.size() > 1 ||
                      std::ranges::any_of(editionsSeen, [](const auto& seen) { return seen.second > 1; });
  return annuals;
}

// An entry equal to the current choice wins. Failing that, the last entry of versionName that
// holds currMonth is taken, where -1 accepts any table. The result is 0 when nothing matches, and
// for an empty list too, so check the size before indexing.
size_t FirstEntry(const std::vector<Entry>& entries, const Entry& current, std::string_view versionName,
                  int currMonth) {
  if (!current.version.empty()) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].version == current.version && SameYear(entries[i].years, current.years)) return i;
    }
  }
  std::optional<size_t> chosen;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].version == versionName && (currMonth == -1 || Holds(entries[i].years, currMonth))) chosen = i;
  }
  return chosen.value_or(0);
}

// Gives the entry's months newest first, each once. Edition "3" in challenge mode reads them from
// the second part of the challenge texts; otherwise they come from the edition's own list, and an
// edition not found there gives an empty result.
std::vector<int> MonthList(const Entry& entry, bool challengeMode, const std::vector<std::string>& challengeMonths,
                           const std::map<std::string, std::vector<std::string>>& versionMonths) {
  std::vector<int> months;
  const auto take = [&](std::string_view text) {
    const auto month = ParseInt(text);
    if (month && Holds(entry.years, *month) && !Holds(months, *month)) months.push_back(*month);
  };
  if (entry.version == "3" && challengeMode) {
    for (const std::string& challenge : challengeMonths) take(Halves(challenge).second);
  } else if (const auto found = versionMonths.find(entry.version); found != versionMonths.end()) {
    for (const std::string& text : found->second) take(text);
  }
  std::ranges::sort(months, std::greater());
  return months;
}

// The record reads edition, first month of the table, page: "4_202309_2" belongs to edition "4"
// with the table that starts at 202309.
bool KeepsPageRecord(std::string_view enterBookPage, bool periphery, const Entry& entry) {
  if (enterBookPage.empty() || periphery || !Contains(enterBookPage, "_") || entry.years.empty()) return false;
  const auto parts = Split(enterBookPage, '_');
  return parts[0] == entry.version && parts.size() > 1 && parts[1] == std::to_string(entry.years.front());
}

// A record without an underscore is a bare page number and holds for whatever entry is current. A
// full one counts just for its own edition and year, so "4_202309_2" gives 2 there and none
// elsewhere.
std::optional<int> PageToReturnTo(std::string_view enterBookPage, bool special, const Entry& current) {
  if (enterBookPage.empty()) return std::nullopt;
  if (special || !Contains(enterBookPage, "_")) return ParseInt(enterBookPage);
  const auto parts = Split(enterBookPage, '_');
  if (parts.size() < 3 || current.years.empty()) return std::nullopt;
  if (parts[0] != current.version || parts[1] != std::to_string(current.years.front())) return std::nullopt;
  return ParseInt(parts[2]);
}

std::vector<int> SortWithIndex(std::vector<TestDetails>& books) {
  return SortBooks(books, [](const TestDetails& first, const TestDetails& second) {
    if (first.gameMonth != second.gameMonth) return first.gameMonth > second.gameMonth;
    if (first.subType != second.subType) return std::string_view(first.subType) > std::string_view(second.subType);
    return first.weekId > second.weekId;
  });
}

// Edition "3" goes by startMonth and ignores maxMonth. The others go by gameMonth up to maxMonth:
// with the table 202309 to 202408 and a maxMonth of 202311, a book of 202312 stays off.
bool OnShelf(const TestDetails& book, std::string_view edition, const Entry& entry, int maxMonth) {
  if (entry.years.empty()) return false;
  const int first = entry.years.front(), last = entry.years.back();
  if (edition == "3") return book.startMonth >= first && book.startMonth <= last;
  return book.gameMonth >= first && book.gameMonth <= last && book.gameMonth <= maxMonth;
}

namespace {

std::vector<Cover> Sorted(std::vector<Cover> covers) {
  std::erase_if(covers, [](const Cover& cover) { return cover.gameCover.empty(); });
  std::ranges::stable_sort(covers, [](const Cover& a, const Cover& b) {
    if (a.gameMonth != b.gameMonth) return a.gameMonth < b.gameMonth;
    return a.weekId > b.weekId;
  });
  return covers;
}

}  // namespace

// Strictly later months remain: a cover of maxMonth itself is dropped, as is one whose month is no
// number.
std::vector<Cover> LaterCovers(std::vector<Cover> covers, int maxMonth) {
  std::erase_if(covers, [&](const Cover& cover) {
    const auto month = ParseInt(cover.gameMonth);
    return !month || *month <= maxMonth;
  });
  return Sorted(std::move(covers));
}

// Here gameMonth is compared as an age, while startMonth must lie within the year. The test for an
// empty year comes first because front() and back() need an element.
std::vector<Cover> LaterChallengeCovers(std::vector<Cover> covers, int highestAge, const std::vector<int>& year) {
  std::erase_if(covers, [&](const Cover& cover) {
    const auto age = ParseInt(cover.gameMonth), start = ParseInt(cover.startMonth);
    return year.empty() || !age || !start || *age <= highestAge || *start < year.front() || *start > year.back();
  });
  return Sorted(std::move(covers));
}

std::optional<int> HighestAge(std::vector<std::string> entries) {
  if (entries.empty()) return std::nullopt;
  std::vector<std::string> ages;
  for (const std::string& entry : entries) ages.push_back(Halves(entry).first);
  std::ranges::sort(ages);
  return ParseInt(ages.back());
}

// Books fill the boards first and covers follow straight after, so one board may hold both. Two
// boards make a page, rounded up: five boards give three pages.
Boards FillBoards(const std::vector<int>& books, int covers, bool withCovers) {
  const int total = static_cast<int>(books.size()) + (withCovers ? covers : 0);
  int count = (total + kPerBoard - 1) / kPerBoard;
  Boards result;
  if (total > kPerBoard) {
    result.pages = (count + 1) / 2;
  } else {
    // Also covers a total of zero, for which the division gives no board at all.
    count = 1;
  }
  // A short shelf still shows two boards, with room for what is to come.
  const bool blanks = !withCovers && total < 2 * kPerBoard;
  if (blanks) count = std::max(count, 2);

  size_t nextBook = 0;
  // Placeholder numbers run on across boards, so no two covers or blanks share one; nextCover
  // separately counts the cover's place from 0.
  int coversLeft = withCovers ? covers : 0, placeholder = kFirstPlaceholder, nextCover = 0;
  for (int board = 0; board < count; ++board) {
    std::vector<Slot>& slots = result.boards.emplace_back();
    while (slots.size() < kPerBoard && nextBook < books.size()) slots.push_back({Slot::Book, books[nextBook++]});
    while (slots.size() < kPerBoard && coversLeft > 0) {
      slots.push_back({Slot::Cover, placeholder++, nextCover++});
      --coversLeft;
    }
    while (blanks && slots.size() < kPerBoard) slots.push_back({Slot::Blank, placeholder++});
  }
  return result;
}

Arrows ArrowsFor(int page, int pages, size_t boards) {
  Arrows arrows;
  if (page == 1 && pages > 1) arrows = {.pre = false, .next = true};
  if (page >= 2 && page <= pages - 1) arrows = {.pre = true, .next = true};
  if (page == pages) arrows = {.pre = true, .next = false};
  // Must come last: with a single page the test above has just switched pre on, and this clears
  // it, since up to two boards fit on one page.
  if (boards <= 2) arrows = {};
  return arrows;
}

}  // namespace tumbo::books
