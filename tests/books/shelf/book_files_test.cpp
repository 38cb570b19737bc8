/*
 * Checks the helpers that prepare a shelf and a book's files without a server: reading the edition
 * list, sorting books, choosing the shelf, and listing what to fetch and unpack. The first tests
 * call plain functions on literal values. The BookFiles tests parse a book from JSON and pass it
 * to BookManifest, which returns the files to fetch and also writes localPath into the book it is
 * given. BookPackages then pairs the archives in that book with the folders they unpack into.
 */
#include "books/shelf/book_files.h"

#include <numeric>

#include "core/paths.h"
#include "tests/support/module/module_test.h"

namespace tumbo::books {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(EditionLists, MonthsGroupByEditionInTheOrderTheyFirstCome) {
  // Editions keep the order of first appearance, but the months inside an edition are sorted
  // upwards: 202409 is listed first for edition 4 and ends up second.
  const EditionMonths lists = ReadEditionMonths("4_202409,5_202408,4_202408");
  EXPECT_EQ(lists.editions, "4,5");
  EXPECT_THAT(lists.months, ElementsAre(Pair("4", ElementsAre("202408", "202409")), Pair("5", ElementsAre("202408"))));
  EXPECT_EQ(ReadEditionMonths("7_202409,6_202408,7_202408").editions, "7,6");
  // Ordering the editions by number would put 7 before 10 here.
  EXPECT_THAT(ReadEditionMonths("10_202401,7_202401").months,
              ElementsAre(Pair("10", testing::_), Pair("7", testing::_)));
  // Neither the bare "4" nor the trailing comma adds a repeated or empty edition.
  EXPECT_EQ(ReadEditionMonths("4,4_202409,").editions, "4");

  // Entries of one edition are brought together and sorted by month, and an entry without an
  // underscore is dropped.
  EXPECT_THAT(RegroupChallengeMonths("3_202409,4_202408,3_202408"), ElementsAre("3_202408", "3_202409", "4_202408"));
  EXPECT_THAT(RegroupChallengeMonths("3202409"), testing::IsEmpty());
}

TEST(ShelfOrder, NewestMonthThenNewerKindThenEarlierWeekAndEqualBooksKeepTheirPlace) {
  const auto book = [](int id, int month, const char* subType, int week) {
    TestDetails details;
    details.id = id, details.gameMonth = month, details.subType = subType, details.weekId = week;
    return details;
  };
  // Book 2 leads by month. Among the 202408 books, kind "3" puts book 3 ahead despite its week 9,
  // then week 0 puts book 5 ahead of books 1 and 4, which tie and so keep their input order.
  std::vector<TestDetails> books = {book(1, 202408, "1", 1), book(2, 202409, "1", 2), book(3, 202408, "3", 9),
                                    book(4, 202408, "1", 1), book(5, 202408, "1", 0)};
  SortForShelf(books);
  std::vector<int> ids;
  for (const TestDetails& each : books) ids.push_back(each.id);
  EXPECT_THAT(ids, ElementsAre(2, 3, 5, 1, 4));
}

// SortBooks moves the books in place and returns the order it applied: the entry at a position is
// the old index of the book now there. For keys 4, 0, 1, 2, 3 that is 1, 2, 3, 4, 0. Equal keys
// would have to keep their order, since the expected result comes from a stable sort.
TEST(ShelfOrder, EveryBookWithItsRecordsReachesItsPlaceWhateverCyclesTheOrderHas) {
  // Keys by position: one long cycle, two cycles with books in place, swaps, and a list in order already.
  const std::vector<std::vector<int>> lists = {{4, 0, 1, 2, 3}, {1, 0, 2, 5, 3, 4, 6}, {1, 0, 3, 2}, {0, 1, 2}, {}};
  for (const std::vector<int>& keys : lists) {
    std::vector<TestDetails> books;
    for (int id = 0; const int key : keys) {
      TestDetails& book = books.emplace_back();
      // The id is the book's starting position, so it can be compared with the returned order. The
      // title sits in the nested quesContents and shows that this record travels with its book.
      book.id = id++, book.weekId = key, book.quesContents->bookTitle = fmt::format("book {}", book.id);
    }
    const auto order = SortBooks(books, [](const TestDetails& a, const TestDetails& b) { return a.weekId < b.weekId; });
    std::vector<int> expected(keys.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::ranges::stable_sort(expected, [&](int a, int b) { return keys[a] < keys[b]; });
    EXPECT_EQ(order, expected);
    ASSERT_EQ(books.size(), keys.size());
    for (size_t at = 0; at < books.size(); ++at) {
      EXPECT_EQ(books[at].id, expected[at]);
      EXPECT_EQ(books[at].quesContents->bookTitle, fmt::format("book {}", expected[at]));
    }
  }
}

TEST(Shelves, EditionSevenHasTwoSpecialShelvesWithAThemeForEachServer) {
  // The same theme 135 is special in edition 7 and ordinary in edition 4, so the theme alone does
  // not decide the shelf.
  const std::tuple<const char*, const char*, Shelf> shelves[] = {
      {"7", "135", Shelf::Periphery},  {"7", "141", Shelf::Periphery}, {"7", "150", Shelf::Classified},
      {"7", "143", Shelf::Classified}, {"7", "94", Shelf::Ordinary},   {"4", "135", Shelf::Ordinary},
  };
  for (const auto& [edition, theme, shelf] : shelves) EXPECT_EQ(ShelfOf(edition, theme), shelf) << edition << theme;
  EXPECT_EQ(PeripheryTheme("0", false), "135");
  EXPECT_EQ(PeripheryTheme("2", true), "134");
  EXPECT_EQ(PeripheryTheme("1", false), "141");
  // 5 * 1024 * 1024 / 2 is 2621440 bytes, shown as 2.5MB. The three parts are joined by plus
  // signs, and the space inside the title is kept.
  EXPECT_EQ(DownloadTipData("小猫 钓鱼", 5 * 1024 * 1024 / 2, 3), "小猫 钓鱼+2.5MB+3");
}

class BookFiles : public ModuleTest {
 protected:
  BookFiles() { StartIdle(); }

  // The parsed result is dereferenced directly, so the text passed in has to be valid JSON.
  static QuesContent Read(const std::string& json) { return *ReadJson<QuesContent>(json, JsonReader::Typed); }
  static std::vector<std::string> Keys(const download::Manifest& manifest) {
    std::vector<std::string> keys;
    for (const auto& file : manifest.files()) keys.push_back(file.key);
    return keys;
  }
};

TEST_F(BookFiles, APageListsEachHotSpotWithItsAnimationAndPictureBeforeTheSounds) {
  // Entries that must yield no file are mixed in: a hot spot and an avatar without a name, and a
  // second page whose picture has no url. The owl's picture is complete but is left out as well,
  // because its hotEffect is "1" and not "2" like the fox's.
  QuesContent book = Read(R"({"pageList": [{
      "backImg": {"name": "bg.png", "url": "u", "size": 1},
      "hotResList": [
        {"name": "fox.zip", "url": "u", "size": 2, "hotEffect": "2", "hotCartoon": {"name": "run.zip", "url": "u"},
         "hotPic": {"name": "fox.png", "url": "u"}},
        {"name": "owl.zip", "url": "u", "hotEffect": "1", "hotPic": {"name": "owl.png", "url": "u"}},
        {"url": "u"}],
      "hotAudioList": [{"name": "hoot.mp3", "url": "u"}],
      "narrationAudioList": [{"name": "page.mp3", "url": "u"}],
      "avatarList": [{"name": "cat.png", "url": "u"}, {"url": "u"}],
      "dialogList": [{"dialogAudio": {"name": "hi.mp3", "url": "u"}, "dialogPic": {"name": "hi.png", "url": "u"}},
                     {"dialogAudio": {"name": "bye.mp3", "url": "u"}}]},
      {"backImg": {"name": "end.png"}}]})");
  const std::string folder = BookFolder("4", "21", "77");
  const download::Manifest manifest = BookManifest(book, 77, folder);
  EXPECT_THAT(Keys(manifest), ElementsAre("77_backImg_bg.png", "77_hotResList_fox.zip", "77_hotCartoon_run.zip",
                                          "77_hotPic_fox.png", "77_hotResList_owl.zip", "77_hotAudioList_hoot.mp3",
                                          "77_narrationAudioList_page.mp3", "77_avatarList_cat.png",
                                          "77_dialogAudio_hi.mp3", "77_dialogPic_hi.png", "77_dialogAudio_bye.mp3"));
  EXPECT_EQ(folder, Tools::BookPath("4/21/Book77/"));
  const model::HotRes& fox = book.pageList[0].hotResList[0];
  EXPECT_EQ(fox.hotCartoon.localPath, "file://" + folder + "77_hotCartoon_run.zip");
  EXPECT_TRUE(book.pageList[0].hotResList[1].hotPic.localPath.empty());

  const auto packages = BookPackages(book, "4", "21", "77");
  // The fox's own archive and its animation make two packages that share a folder, and the owl
  // makes the third. The last two parts of an unpack folder are the page index and the hot spot
  // index, so the owl on the first page goes to Page_0/1.
  ASSERT_EQ(packages.size(), 3u);
  EXPECT_EQ(packages[0].archive, folder + "77_hotResList_fox.zip");
  EXPECT_EQ(packages[1].folder, packages[0].folder);
  EXPECT_EQ(packages[2].folder, Tools::ABPackOutPutPath("BookShelf/4/21/Books_77/Page_0/1"));
}

TEST_F(BookFiles, NamesThatLeaveTheirFolderGetNoFileOrPath) {
  // The avatar has no name but brings a localPath of its own, which must not survive BookManifest:
  // a path may come from the folder and key alone.
  QuesContent book = Read(R"({"pageList": [{"backImg": {"name": "../../x.png", "url": "u"},
                                            "avatarList": [{"localPath": "file:///etc/passwd"}],
                                            "narrationAudioList": [{"name": "ok.mp3", "url": "u"}]}]})");
  const download::Manifest manifest = BookManifest(book, 5, BookFolder("4", "21", "5"));
  EXPECT_THAT(Keys(manifest), ElementsAre("5_narrationAudioList_ok.mp3"));
  EXPECT_TRUE(book.pageList[0].backImg.localPath.empty());
  EXPECT_TRUE(book.pageList[0].avatarList[0].localPath.empty());
  // An id that is empty, climbs up or contains a separator gives an empty folder instead of a path
  // elsewhere.
  for (const char* id : {"..", "1/2", ""}) EXPECT_EQ(BookFolder("4", "21", id), "") << id;
  EXPECT_EQ(UnpackFolder("..", "21", "5"), "");
}

}  // namespace
}  // namespace tumbo::books
