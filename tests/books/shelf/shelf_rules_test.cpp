/*
 * Checks the shelf's rules on plain values, without a scene: which publication years an edition
 * gets, which entry and page open first, how books and covers are sorted and how they fill boards.
 * Several results are spelled as short strings, so that a whole list is compared at once. Months
 * are numbers such as 202409.
 */
#include "books/shelf/shelf_rules.h"

#include <numeric>

#include "engine/base/strings.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo::books {
namespace {

using testing::ElementsAre;

// Writes edition 4 with the year 2024 as 4:202409-202508. An entry needs at least one month, or
// front and back have nothing to read.
std::string Spell(const std::vector<Entry>& entries) {
  std::vector<std::string> words;
  for (const Entry& entry : entries)
    words.push_back(fmt::format("{}:{}-{}", entry.version, entry.years.front(), entry.years.back()));
  return Join(words, " ");
}

TEST(ShelfYears, EachEditionGetsItsYearsOldestFirstAndOnlySomeEditionsHave2022) {
  EXPECT_THAT(PublicationYear(2024), testing::AllOf(testing::SizeIs(12), testing::Contains(202412)));
  EXPECT_EQ(PublicationYear(2024).front(), 202409);
  EXPECT_EQ(PublicationYear(2024).back(), 202508);

  const std::vector<std::string> none;
  // 202408 still belongs to the year that began in 202309, so the first case gives edition 4 two
  // entries and edition 5 one. In the second, 202212 counts for edition 4 but not for 6. multiYear
  // asks for two years within one edition: the second case has two different years and still says
  // false.
  const struct {
    std::map<std::string, std::vector<std::string>> months;
    std::string entries;
    bool multiYear;
  } cases[] = {
      {{{"4", {"202408", "202409"}}, {"5", {"202408"}}}, "4:202309-202408 4:202409-202508 5:202309-202408", true},
      {{{"4", {"202212"}}, {"6", {"202212", "202310"}}}, "4:202209-202308 6:202309-202408", false},
      {{{"7", {"202409", "299909"}}, {"8", {"202409"}}, {"9", {"202409"}}}, "7:202409-202508 7:299909-299909", true},
      {{{"5", {"203309"}}}, "", false},
  };
  for (const auto& [months, entries, multiYear] : cases) {
    const Annuals annuals = VersionAnnuals({.versionMonths = months, .versionName = "4", .challengeMonths = none});
    EXPECT_EQ(Spell(annuals.entries), entries);
    EXPECT_EQ(annuals.multiYear, multiYear) << entries;
  }
}

TEST(ShelfYears, ChallengeEntriesGiveEditionThreeItsYears) {
  const std::map<std::string, std::vector<std::string>> months = {{"3", {"202410"}}};
  const std::vector<std::string> challenge = {"26_202310", "27_202311", "26_202310", "40_203210"};
  const Annuals annuals = VersionAnnuals(
      {.versionMonths = months, .versionName = "3", .challengeMode = true, .challengeMonths = challenge});
  // The part after the underscore is the month: 202310 and 202311 fall in the year from 202309,
  // 203210 in the one from 203209. The challenge years stand before the one from versionMonths, so
  // the list is not in order of time. The repeated 26_202310 is kept once.
  EXPECT_EQ(Spell(annuals.entries), "3:202309-202408 3:203209-203308 3:202409-202508");
  EXPECT_THAT(annuals.challengeYears.at(202309), ElementsAre("26_202310", "27_202311"));
  EXPECT_TRUE(annuals.multiYear);
  EXPECT_THAT(MonthList(annuals.entries[0], true, challenge, months), ElementsAre(202311, 202310));
  EXPECT_THAT(MonthList(annuals.entries[2], false, challenge, months), ElementsAre(202410));
}

TEST(ShelfEntries, TheShelfOpensWhereTheChildWasOrOnTheLatestYearOfTheHostsEdition) {
  const std::vector<Entry> entries = {
      {"4", PublicationYear(2023)}, {"4", PublicationYear(2024)}, {"5", PublicationYear(2023)}};
  // An entry that is still in the list wins over the host's edition. Failing that, as with the
  // year 2030, the month picks the year within the edition, -1 takes the latest, and an edition
  // without entries falls back to index 0.
  const struct {
    Entry current;
    std::string edition;
    int month;
    size_t chosen;
  } cases[] = {
      {{}, "4", -1, 1},
      {{}, "4", 202312, 0},
      {{}, "5", -1, 2},
      {{}, "6", -1, 0},
      {{"5", PublicationYear(2023)}, "4", -1, 2},
      {{"5", PublicationYear(2030)}, "4", -1, 1},
  };
  for (const auto& [current, edition, month, chosen] : cases) {
    EXPECT_EQ(FirstEntry(entries, current, edition, month), chosen) << edition << month;
  }
  EXPECT_EQ(EditionOf("3")->label, "\u00B7 Dessa版");
  EXPECT_EQ(EditionOf("4")->testTheme, "100");
  EXPECT_EQ(EditionOf("2"), nullptr);
}

TEST(ShelfPages, ThePageRecordBelongsToOneEntry) {
  // A record reads edition, first month of the year, page. With the flag false, another edition,
  // another year or a bare page number does not fit the entry; with it true, PageToReturnTo takes
  // the bare number.
  const Entry shown{"4", PublicationYear(2024)};
  EXPECT_TRUE(KeepsPageRecord("4_202409_2", false, shown));
  for (const char* record : {"", "2", "5_202409_2", "4_202309_2"}) EXPECT_FALSE(KeepsPageRecord(record, false, shown));
  EXPECT_FALSE(KeepsPageRecord("4_202409_2", true, shown));

  EXPECT_EQ(PageToReturnTo("4_202409_2", false, shown), 2);
  EXPECT_EQ(PageToReturnTo("3", true, shown), 3);
  EXPECT_EQ(PageToReturnTo("4_202309_2", false, shown), std::nullopt);
  EXPECT_EQ(PageToReturnTo("", false, shown), std::nullopt);
}

TEST(ShelfBooks, TheLaterWeekComesFirstAndEachBookRemembersItsPlaceInTheList) {
  const auto book = [](int month, const char* subType, int week) {
    TestDetails details;
    details.gameMonth = month, details.subType = subType, details.weekId = week;
    return details;
  };
  std::vector<TestDetails> books = {book(202408, "1", 1), book(202408, "1", 2), book(202409, "1", 1),
                                    book(202408, "3", 1), book(202408, "1", 2)};
  // The month decides first, then the larger subType, then the later week; books 1 and 4 are equal
  // and keep the order they came in. The numbers are places in the list before sorting.
  EXPECT_THAT(SortWithIndex(books), ElementsAre(2, 3, 1, 4, 0));

  const Entry year{"4", PublicationYear(2024)};
  EXPECT_TRUE(OnShelf(book(202410, "1", 1), "4", year, 202410));
  EXPECT_FALSE(OnShelf(book(202411, "1", 1), "4", year, 202410));
  EXPECT_FALSE(OnShelf(book(202408, "1", 1), "4", year, 202410));
  TestDetails older = book(202501, "1", 1);
  older.startMonth = 202409;
  EXPECT_TRUE(OnShelf(older, "3", year, 0));
}

TEST(ShelfBooks, UnopenedCoversComeOldestMonthFirstAndLaterWeekFirst) {
  const std::vector<Cover> covers = {
      {"202412", 1, "a"}, {"202411", 1, "b"}, {"202412", 3, "c"}, {"202409", 1, "d"}, {"202411", 2, ""}};
  std::vector<std::string> order;
  for (const Cover& cover : LaterCovers(covers, 202410)) order.push_back(cover.gameCover);
  EXPECT_THAT(order, ElementsAre("b", "c", "a"));
}

TEST(ShelfBoards, FiveToABoardTwoBoardsToAPage) {
  const auto positions = [](int count) {
    std::vector<int> books(count);
    std::iota(books.begin(), books.end(), 0);
    return books;
  };
  const auto spell = [](const Boards& boards) {
    std::vector<std::string> words;
    for (const auto& board : boards.boards) {
      std::string word;
      for (const Slot& slot : board) word += "bcx"[slot.kind];
      words.push_back(word);
    }
    return Join(words, "|") + fmt::format(" {}", boards.pages);
  };
  // Books are b, covers to come c, blanks x. Without the flag, blanks pad the shelf up to two full
  // boards; with it nothing is padded, so 7 books and 4 covers spill one item onto a third board
  // and with it a second page.
  EXPECT_EQ(spell(FillBoards(positions(3), 0, false)), "bbbxx|xxxxx 1");
  EXPECT_EQ(spell(FillBoards(positions(7), 0, false)), "bbbbb|bbxxx 1");
  EXPECT_EQ(spell(FillBoards(positions(12), 0, false)), "bbbbb|bbbbb|bb 2");
  EXPECT_EQ(spell(FillBoards(positions(7), 4, true)), "bbbbb|bbccc|c 2");
  EXPECT_EQ(spell(FillBoards({}, 0, true)), " 1");
  const Boards blanks = FillBoards(positions(3), 0, false);
  // Three books leave seven blanks, numbered from 10000 up to 10006, clear of the book positions.
  EXPECT_EQ(blanks.boards[1].back().number, 10006);

  const struct {
    int page, pages;
    size_t boards;
    bool pre, next;
  } arrows[] = {{1, 2, 3, false, true}, {2, 3, 5, true, true}, {2, 2, 4, true, false}, {1, 1, 2, false, false}};
  for (const auto& [page, pages, boards, pre, next] : arrows) {
    const Arrows shown = ArrowsFor(page, pages, boards);
    EXPECT_EQ(shown.pre, pre) << page << pages;
    EXPECT_EQ(shown.next, next) << page << pages;
  }
}

}  // namespace
}  // namespace tumbo::books
