/*
 * Runs the newer shelf, the older shelf and the dex from end to end: a test server holds lessons,
 * covers, cards and page files, the host's message starts a scene, and taps and swipes are played
 * on the screen. Open builds a lesson and waits for the newer shelf; Serve, Begin and NetWorkLoad
 * lead to the older one. The tests then read the shelf instances, main() and the server's
 * requests. Time moves through RunFrames, RunFor and RunUntil, so an effect that takes frames has
 * to be waited for before it is checked.
 */
#include "books/shelf/shelf_screen.h"

#include <set>

#include "assets/load_resources.h"
#include "books/shelf/book_download.h"
#include "books/shelf/down_panel.h"
#include "books/shelf/older_shelf.h"
#include "demo/players/hands.h"
#include "engine/graphics/bitmap.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "tests/download/loader_test.h"
#include "tests/support/engine/media_fixtures.h"
#include "ui/exit_panel.h"
#include "ui/finger_drag.h"

namespace tumbo {
namespace {

constexpr char kShelf[] = "NewBookShelf";

class ShelfScreen : public LoaderTest {
 protected:
  ShelfScreen() { settings.screen = {2000, 1000}; }

  Json Book(int id, int month, int week = 1) {
    const Members content{{"bookTitle", fmt::format("书{}", id)},
                          {"bookCover", File(fmt::format("c{}.png", id), EncodePng(Bitmap(30, 40, kWhite)))},
                          {"pageList", Items{Members{{"backImg", File(fmt::format("p{}.png", id))}}}}};
    return Json(Question(id, "19", content, "3")).Set("gameMonth", month).Set("weekId", week);
  }
  Items Books(int first, int count, int month) {
    Items books;
    // The id serves as the week too, so books of one month never tie when the shelf sorts them by
    // week. The later week stands first, which is why tests look up a book's id in testDetails at
    // the item's index instead of counting from the first id.
    for (int id = first; id < first + count; ++id) books.push_back(Book(id, month, id));
    return books;
  }

  // The older shelf of four books on a screen of this size, built and settled.
  Handle<BookShelfPanel> OpenOlderShelfOn(Vec2 screen) {
    settings.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Reopen();
    Serve(Books(1, 4, 202305));
    Begin({{"versionName", "4"}, {"themeId", "21"}});
    Add("NetWorkLoad");
    if (!RunUntilScene("BookShelf") ||
        !RunUntil([] { return BookShelfPanel::Instance() && BookShelfPanel::Instance()->isBuilt(); }, 10)) {
      // A fatal GoogleTest assertion can stand only in a function that returns void, so failure
      // comes back as an empty handle, and callers must assert the handle before they use it.
      return {};
    }
    RunFor(0.5);
    return BookShelfPanel::Instance();
  }

  // The keys of shelves and covers join edition and theme, as in 4_21. A message passed in
  // replaces the default as a whole, so it must name versionName and themeId again. A failed
  // ASSERT in here ends Open, not the test that called it.
  void Open(Members shelves, demo::Fields message = {{"versionName", "4"}, {"themeId", "21"}}, Members covers = {},
            Items cards = {}) {
    const Members data{{"copyright", "版权所有"}};
    server.AddLesson("loading", Json(Members{{"books", std::move(shelves)},
                                             {"covers", std::move(covers)},
                                             {"data", data},
                                             {"theme", Members{{"cards", std::move(cards)}}}})
                                    .Dump());
    message.insert(message.end(), {{"isSpecialTheme", "2"}, {"bookID", ""}});
    // The default list gives three entries: edition 4 from 202309, edition 4 from 202409 and
    // edition 5 from 202309, at indices 0, 1 and 2. Choose and Listener take these indices, so
    // another default would shift what the tests pick.
    if (std::ranges::none_of(message, [](const auto& pair) { return pair.first == "versionMonthList"; })) {
      message.push_back({"versionMonthList", "4_202409,5_202408,4_202408"});
    }
    Begin(message);
    Add("NetWorkResumeTest");
    ASSERT_TRUE(RunUntilScene(kShelf));
    // The instance can be missing while the scene comes up, so the handle is tested before isBuilt
    // is asked.
    ASSERT_TRUE(RunUntil([&] { return shelf() && shelf()->isBuilt(); }, 10));
  }

  Handle<NewBookShelfManager> shelf() const { return NewBookShelfManager::Instance(); }
  // Counts whatever stands on a board, blanks and covers to come included: three books give 5 and
  // 5.
  std::vector<int> BoardSizes() const {
    std::vector<int> sizes;
    for (const auto& board : shelf()->boardRows->children())
      sizes.push_back(board->Find("BookGroup")->children().size());
    return sizes;
  }
  // Goes by the item's own index, which for a book is its position in testDetails, and not by its
  // place among the children. Gives an empty handle when no item has that index; callers that use
  // the result at once rely on the index being there.
  Handle<NewBookItem> ItemAt(int index) const {
    for (const auto& board : shelf()->boardRows->children()) {
      for (const auto& item : board->Find("BookGroup")->children()) {
        if (item->Get<NewBookItem>()->index == index) return item->Get<NewBookItem>();
      }
    }
    return {};
  }
  // Indices from 10000 mark a place without a book to open. Covers to come count too: seven books
  // and four covers give 4 here, though no blank stands on the boards.
  int Blanks() const {
    int blanks = 0;
    for (const auto& board : shelf()->boardRows->children()) {
      for (const auto& item : board->Find("BookGroup")->children()) blanks += item->Get<NewBookItem>()->index >= 10000;
    }
    return blanks;
  }
  // Opens the dropdown and taps an entry, as a child does.
  void Choose(int entry) {
    ASSERT_TRUE(Do(demo::Tap(shelf()->versionSelect->node())));
    const Node* content = FindNode("VersionSelect/Dropdown List/Viewport/Content");
    ASSERT_TRUE(content);
    // Three entries take less than the most that the list may take.
    EXPECT_FLOAT_EQ(content->parent()->parent()->rect().size.y, 3 * 120);
    // The entries start at the content's second child, so entry 2 is child 3.
    ASSERT_TRUE(Do(demo::Tap(&content->child(entry + 1))));
    RunFrames(2);
    EXPECT_FALSE(FindNode("VersionSelect/Dropdown List"));
  }
  // A card of the dex for each week, the `read` ones read; each has a picture and a sound.
  Items Cards(int count, std::set<int> read) {
    Items cards;
    // Weeks count from 1 but `read` counts from 0: {0, 2} marks the cards of weeks 1 and 3. A read
    // card has a nonzero recordId. Picture and sound go in as JSON text, the sound inside a list.
    for (int week = 1; week <= count; ++week) {
      const Json picture = File(fmt::format("card{}.png", week), EncodePng(Bitmap(30, 40, kWhite)));
      const Json sound = File(fmt::format("card{}.wav", week), ToneFile(0.2, ".wav"));
      cards.push_back(Members{{"recordId", read.contains(week - 1) ? week : 0},
                              {"bookMonth", "202409"},
                              {"weekId", fmt::format("{:02}", week)},
                              {"bookId", std::to_string(week)},
                              {"atlasUrl", picture.Dump()},
                              {"atlasAudio", Json(Items{sound}).Dump()}});
    }
    return cards;
  }
  // Moves in four steps with a frame after each, so that the shelf sees a drag and not a jump. A
  // positive distance goes up the screen, towards the next page. It does not wait for the slide,
  // so callers run on before they read curr_page.
  void Swipe(float up) {
    const Vec2 from{1000, 400};
    Input& input = Get<Input>();
    input.PointerDown(from);
    for (int step = 1; step <= 4; ++step) {
      input.PointerMove(from + Vec2{0, up * step / 4});
      RunFrames(1);
    }
    input.PointerUp(from + Vec2{0, up});
    RunFrames(1);
  }
};

TEST_F(ShelfScreen, TheChosenYearsBooksStandOnBoardsOfFiveAndTheOtherEditionTurnsPages) {
  Open({{"4_21", Books(1, 3, 202409)}, {"5_22", Books(20, 12, 202408)}});
  EXPECT_THAT(shelf()->versionSelect->options(), ElementsAre("\u00B7 Emvo版", "\u00B7 Emvo版", "\u00B7 Fimra版"));
  EXPECT_EQ(shelf()->versionSelect->value(), 1);
  // The caption drops the option's leading dot but keeps the space after it.
  EXPECT_EQ(shelf()->versionSelect->caption->text, " Emvo版");
  EXPECT_THAT(BoardSizes(), ElementsAre(5, 5));
  EXPECT_EQ(Blanks(), 7);
  EXPECT_FALSE(shelf()->pre->node().active() || shelf()->next->node().active());
  EXPECT_EQ(server.Events("nums_appenter_bookshelf_2309").size(), 1u);
  EXPECT_EQ(server.Last("*/queryTertiaryGame").Field("themeId"), "21");
  // The first visit shows the hand on the first book.
  EXPECT_TRUE(ItemAt(0)->finger->node().active());
  EXPECT_TRUE(Prefs().Has("Bookshelf_Novice_Guidance"));

  Choose(2);
  ASSERT_TRUE(RunUntil([&] { return shelf()->isBuilt(); }, 10));
  EXPECT_EQ(server.Last("*/queryTertiaryGame").Field("version"), "5");
  EXPECT_EQ(main().themeId, "22");
  EXPECT_THAT(BoardSizes(), ElementsAre(5, 5, 2));
  EXPECT_TRUE(shelf()->next->node().active());
  EXPECT_FALSE(shelf()->pre->node().active());

  // The drag has to be longer than 100 to turn the page: 100 leaves it at 1, 101 turns to 2.
  Swipe(100);
  RunFor(1);
  EXPECT_EQ(shelf()->curr_page, 1);
  Swipe(101);
  RunFor(0.6);
  EXPECT_EQ(shelf()->curr_page, 2);
  EXPECT_TRUE(shelf()->pre->node().active());
  EXPECT_FALSE(shelf()->next->node().active());

  // The entry already shown, chosen again, is built anew from its first page.
  const Handle<Node> before = shelf()->boardRows;
  Choose(2);
  // isBuilt may still hold for the old boards just after the tap, so the wait also asks for a new
  // row.
  ASSERT_TRUE(RunUntil([&] { return shelf()->isBuilt() && shelf()->boardRows != before; }, 10));
  EXPECT_EQ(shelf()->curr_page, 1);
}

// A new choice of books while the boards slide takes the sliding boards away: the shelf must not stay behind the
// blocker of the turn, where nothing can be touched, not even the way out.
TEST_F(ShelfScreen, BooksChosenAnewWhileThePageTurnsLeaveTheShelfOpenToTouch) {
  Open({{"4_21", Books(1, 12, 202409)}, {"5_22", Books(20, 12, 202408)}});
  // Both shelves hold 12 books and so two pages, which gives NextPage somewhere to go before each
  // change. Entry 2 leads to edition 5 and entry 1 back to edition 4.
  for (const int entry : {2, 1}) {
    SCOPED_TRACE(entry);
    shelf()->NextPage();
    // Three frames leave the slide under way, and the assertion on the blocker proves it; without
    // that the loop could be testing a shelf at rest.
    RunFrames(3);
    ASSERT_TRUE(shelf()->raycast->active());
    shelf()->Listener(entry);
    ASSERT_TRUE(RunUntil([&] { return shelf()->isBuilt(); }, 10));
    RunFor(1);
    EXPECT_FALSE(shelf()->raycast->active());
    EXPECT_FALSE(shelf()->raycastStatus);
    EXPECT_EQ(shelf()->curr_page, 1);
    EXPECT_TRUE(demo::TouchPoint(shelf()->close->node()));
    EXPECT_TRUE(demo::TouchPoint(shelf()->next->node()));
  }
  shelf()->NextPage();
  RunFor(0.6);
  EXPECT_EQ(shelf()->curr_page, 2);
}

// The swipe reads the pointer under the sliding row's blocker. A press that goes down while the row slides is not
// seen going down: it is measured from where the tap on the page button began, which had not yet been spent, and
// turns a page as soon as the slide has ended.
TEST_F(ShelfScreen, APressMadeWhileTheRowSlidesTurnsAPageOnceTheSlideEnds) {
  Open({{"4_21", Books(1, 3, 202409)}, {"5_22", Books(20, 12, 202408)}});
  Choose(2);
  ASSERT_TRUE(RunUntil([&] { return shelf()->isBuilt(); }, 10));
  ASSERT_EQ(shelf()->curr_page, 1);
  // Taken while the button shows: on page 2, the last one, it is hidden. The press further down
  // goes to the same point, over the blocker of the slide.
  const Vec2 button = demo::CenterOf(shelf()->next->node());
  ASSERT_TRUE(Do(demo::TapAt(button)));
  ASSERT_TRUE(shelf()->raycastStatus);
  Input& input = Get<Input>();
  input.PointerDown(button);
  RunFrames(1);
  // This lies 300 below the button, in the direction of the previous page: the held press takes
  // the shelf from page 2 back to 1, and letting go later must not turn it again.
  const Vec2 back = button - Vec2{0, 300};
  input.PointerMove(back);
  ASSERT_TRUE(RunUntil([&] { return !shelf()->raycastStatus; }, 2));
  EXPECT_EQ(shelf()->curr_page, 2);
  RunFor(0.7);
  EXPECT_EQ(shelf()->curr_page, 1);
  input.PointerUp(back);
  RunFor(0.7);
  EXPECT_EQ(shelf()->curr_page, 1);
}

// The scripted child opens a book from the shelf, which downloads it, reads it, comes back and leaves.
TEST_F(ShelfScreen, AScriptedChildReadsABookThatTheShelfDownloads) {
  StartLesson("shelf-emvo");
  ASSERT_TRUE(RunUntilScene(kShelf));
  ASSERT_TRUE(Autoplay());
  // Page pictures carry _backImg_ in their file names, so finding some under Books shows that the
  // reading went through a download.
  const auto pages = std::ranges::count_if(fs::recursive_directory_iterator(data / "Books"), [](const auto& file) {
    return file.path().filename().string().find("_backImg_") != std::string::npos;
  });
  EXPECT_GT(pages, 0);
  EXPECT_TRUE(engine().faults().empty());
  EXPECT_EQ(handBacks.size(), 1u);
}

TEST_F(ShelfScreen, ATappedBookDownloadsOnItsItemAndTheShelfReturnsToItsPage) {
  Open({{"4_21", Books(1, 12, 202409)}});
  shelf()->NextPage();
  RunFor(0.6);
  // Two boards make a page, so the third board is the first of page 2, and its first book has
  // index 2 * 5 = 10.
  const Handle<Node> book = shelf()->boardRows->children().at(2)->Find("BookGroup")->children().front().get();
  const int position = book->Get<NewBookItem>()->index;
  ASSERT_TRUE(Do(demo::Tap(book)));
  ASSERT_TRUE(RunUntil([&] { return scene() == "NewPictureBook"; }, 5));
  EXPECT_EQ(position, 10);
  // Edition, first month of the year and page, in the same form that PageToReturnTo reads for the
  // way back.
  EXPECT_EQ(LevelProgress::Instance().enterBookPage, "4_202409_2");
  EXPECT_EQ(main().bookID, std::to_string(main().testDetails[position].id));
  EXPECT_TRUE(Exists(fmt::format("Books/4/21/Book{0}/{0}_backImg_p{0}.png", main().bookID)));

  // The readers come back to the shelf, which opens on the same entry and page.
  LevelProgress::Instance().fromBook = true;
  LoadScene(kShelf);
  ASSERT_TRUE(RunUntil([&] { return shelf() && shelf()->isBuilt(); }, 10));
  RunFor(0.6);
  EXPECT_EQ(shelf()->curr_page, 2);
  EXPECT_EQ(server.Events("nums_appenter_bookshelf_2309").size(), 1u);
  EXPECT_FALSE(ItemAt(0)->finger->node().active());

  // Without its resume record and list the book is fetched afresh: the bar shows from nothing, though every file is
  // there.
  for (const char* record : {"ResumeFromBreakPoint.json", "JsonTestDetails.json"}) {
    fs::remove(data / fmt::format("Books/4/21/Book{}/{}", main().bookID, record));
  }
  // Taken before the second tap and compared at the end: page files that are still on disk are not
  // requested again, so the count stays as it was.
  const size_t fetched = server.Count("*/p*.png");
  const Handle<NewBookItem> again = ItemAt(position);
  ASSERT_TRUE(Do(demo::Tap(again->node())));
  const Node& bar = *again->node().Find("Slider");
  ASSERT_TRUE(RunUntil([&] { return bar.active() || scene() == "NewPictureBook"; }, 5));
  EXPECT_TRUE(bar.active());
  EXPECT_FLOAT_EQ(bar.Get<Slider>()->value(), 0);
  ASSERT_TRUE(RunUntil([&] { return scene() == "NewPictureBook"; }, 5));
  EXPECT_EQ(server.Count("*/p*.png"), fetched);
}

// The behaviour records of the shelf's list and of the book it opens, each found by what it is.
TEST_F(ShelfScreen, TheShelfAndTheBookItOpensSendTheirBehaviourRecords) {
  Open({{"4_21", Books(1, 3, 202409)}});
  ASSERT_TRUE(Do(demo::Tap(ItemAt(0)->node())));
  ASSERT_TRUE(RunUntil([&] { return scene() == "NewPictureBook"; }, 5));
  RunFrames(2);
  const std::vector<demo::Request> records = server.Requests("/api/v1.0/lms/behavior/record");
  // The shelf's list says where the child is; the book's opening names the book.
  const struct {
    const char *operaName, *element4;
    bool book;
  } expected[] = {{"36", "绘本首页", false}, {"3", "绘本", true}};
  for (const auto& each : expected) {
    SCOPED_TRACE(each.operaName);
    // Looks a record up by its two telling fields and not by its place, so other records in
    // between or another order do not matter.
    const auto found = std::ranges::find_if(records, [&](const demo::Request& record) {
      return record.Field("operaName") == each.operaName && record.Field("element4") == each.element4;
    });
    ASSERT_NE(found, records.end());
    EXPECT_EQ(found->Field("blockName"), "电子绘本");
    EXPECT_EQ(found->Field("operaElement"), each.book ? main().bookName : "绘本列表界面");
    EXPECT_EQ(found->Field("elementId"), each.book ? main().bookID : "");
    EXPECT_EQ(found->Field("element3"), main().upLoadCRM.week);
    EXPECT_EQ(found->Field("operaTime") + found->Field("operaPercentage"), "00");
  }
}

TEST_F(ShelfScreen, TheYoungestEditionShowsTheAgesToComeInGreyUnlessTheirRequestFails) {
  Items books;
  // For edition 3 gameMonth holds an age, here 26, which matches the 26_202410 of challengeMonth,
  // while startMonth holds the calendar month.
  for (int id = 1; id <= 7; ++id) books.push_back(Json(Book(id, 26)).Set("startMonth", 202410));
  Items later;
  for (int age = 28; age <= 31; ++age) {
    later.push_back(
        Members{{"gameMonth", std::to_string(age)},
                {"weekId", 1},
                {"startMonth", "202412"},
                {"gameCover", File(fmt::format("later{}.png", age), EncodePng(Bitmap(30, 40, kWhite)))["url"]}});
  }
  const demo::Fields dessa = {{"versionName", "3"},
                              {"themeId", "122"},
                              {"period", "1"},
                              {"versionMonthList", "4_202409"},
                              {"challengeMonth", "26_202410,27_202411"}};
  Open({{"3_122", books}}, dessa, {{"3_122", later}});
  EXPECT_EQ(server.Last("*/getGameCover").Field("themeId"), "122");
  // Seven books and four covers make eleven: two full boards and one item over. The 4 that Blanks
  // finds are the covers, as this shelf is not padded.
  EXPECT_THAT(BoardSizes(), ElementsAre(5, 5, 1));
  EXPECT_EQ(Blanks(), 4);
  RunFor(1);
  // Counted from 0, places 7 to 10 hold the covers to come, so the last item of the second board,
  // place 9, is one of them.
  const Handle<Node> grey = shelf()->boardRows->children().at(1)->Find("BookGroup")->children().back().get();
  EXPECT_EQ(grey->Get<Image>()->color, Color::Hex(0xB2B2B2));

  // Injected before Open, because the request goes out while the shelf is being built. What
  // remains are the seven books alone, on boards of 5 and 2.
  server.Inject({.path = "*/getGameCover"});
  Open({{"3_122", books}}, dessa, {{"3_122", later}});
  EXPECT_THAT(BoardSizes(), ElementsAre(5, 2));
  EXPECT_EQ(Blanks(), 0);
}

TEST_F(ShelfScreen, ThePeripheryShelfIsAToggleAwayAndLeadsToTheShop) {
  std::vector<std::string> opened;
  callbacks.openUrl = [&](const std::string& url) { opened.push_back(url); };
  settings.shopUrl = "https://shop.example/books";
  Open({{"4_21", Books(1, 3, 202409)}, {"7_135", Books(50, 2, 202409)}},
       {{"versionName", "4"}, {"themeId", "21"}, {"severType", "0"}, {"isExp", "0"}});
  ASSERT_TRUE(Do(demo::Tap(shelf()->Periphery->node())));
  // isBuilt can still be true of the ordinary shelf just after the tap, so the shop button is
  // waited for as well.
  ASSERT_TRUE(RunUntil([&] { return shelf()->isBuilt() && shelf()->PeripheryShop->node().active(); }, 10));
  const demo::Request asked = server.Last("*/queryTertiaryGame");
  // Three fields joined into one comparison: version 7, themeId 135 and versionList 7.
  EXPECT_EQ(asked.Field("version") + asked.Field("themeId") + asked.Field("versionList"), "71357");
  EXPECT_FALSE(shelf()->versionSelect->node().active());
  EXPECT_TRUE(main().isPeripheryBook);
  EXPECT_FALSE(ItemAt(0)->newImg->node().active());
  ASSERT_TRUE(Do(demo::Tap(shelf()->PeripheryShop->node())));
  EXPECT_THAT(opened, ElementsAre("https://shop.example/books"));

  ASSERT_TRUE(Do(demo::Tap(shelf()->Periphery->node())));
  // Until the ordinary shelf stands again, the switch shows nothing and takes no tap.
  const Image& face = *shelf()->Periphery->node().Find("Background")->Get<Image>();
  EXPECT_FALSE(face.enabled() || shelf()->Periphery->TakesInput());
  ASSERT_TRUE(RunUntil([&] { return shelf()->isBuilt() && shelf()->Periphery->node().active(); }, 10));
  EXPECT_TRUE(face.enabled());
  EXPECT_EQ(server.Last("*/queryTertiaryGame").Field("themeId"), "21");
  EXPECT_TRUE(shelf()->versionSelect->node().active());
  EXPECT_EQ(shelf()->curr_page, 1);
}

// A tap on the other shelf while a book downloads would take the book's item away with the boards.
TEST_F(ShelfScreen, WhileABookDownloadsNeitherTheDropdownNorTheOtherShelfTakesATap) {
  Open({{"4_21", Books(1, 3, 202409)}, {"7_135", Books(50, 2, 202409)}},
       {{"versionName", "4"}, {"themeId", "21"}, {"severType", "0"}, {"isExp", "0"}});
  ASSERT_TRUE(shelf()->Periphery->TakesInput());
  ASSERT_TRUE(Do(demo::Tap(ItemAt(0)->node())));
  EXPECT_FALSE(shelf()->Periphery->TakesInput());
  EXPECT_FALSE(shelf()->versionSelect->interactable);
  // These taps go to points on the screen, whatever lies there, because both controls refuse input
  // at this time. The first book must still open after them, which shows that its download
  // outlived the taps.
  ASSERT_TRUE(Do(demo::TapAt(shelf()->Periphery->node().worldBounds().center())));
  ASSERT_TRUE(Do(demo::TapAt(shelf()->versionSelect->node().worldBounds().center())));
  EXPECT_FALSE(main().isPeripheryBook);
  ASSERT_TRUE(RunUntil([&] { return scene() == "NewPictureBook"; }, 5));
  EXPECT_EQ(main().bookID, std::to_string(main().testDetails[0].id));
}

TEST_F(ShelfScreen, TheClassifiedShelfHasNoChoicesAndItsBooksWearTheirStars) {
  Items books = Books(1, 3, 202409);
  // The names are given out by id, but the shelf sorts the books, so the checks below read
  // modalName from testDetails at the item's index.
  for (int i = 0; i < 3; ++i) books[i].Set("modalName", std::to_string(i));
  Open({{"7_150", books}}, {{"versionName", "7"}, {"themeId", "150"}, {"severType", "0"}});
  EXPECT_FALSE(shelf()->versionSelect->node().active() || shelf()->Periphery->node().active());
  EXPECT_EQ(server.Last("*/queryTertiaryGame").Field("versionList"), "7");
  RunFor(0.5);
  for (int index = 0; index < 3; ++index) {
    const std::string modal = main().testDetails[index].modalName;
    EXPECT_EQ(ItemAt(index)->newImg->node().active(), modal != "0") << modal;
  }
  const auto isTwo = [](const TestDetails& book) { return book.modalName == "2"; };
  const Handle<NewBookItem> two = ItemAt(std::ranges::find_if(main().testDetails, isTwo) - main().testDetails.begin());
  EXPECT_EQ(two->newImg->sprite(), LoadResources::ins().star2);
  // Below the middle and to the left, but on its own cover.
  EXPECT_EQ(two->newImg->node().position.y, -46);
  EXPECT_LT(two->newImg->node().position.x, 0);
  // The star is compared with the cover across the width only; its height is pinned by the
  // position above.
  const Rect cover = two->node().worldBounds(), badge = two->newImg->node().worldBounds();
  EXPECT_TRUE(cover.min.x <= badge.min.x && badge.max().x <= cover.max().x);
}

TEST_F(ShelfScreen, OffWifiTheShelfAsksInItsOwnPanelAndACancelDropsTheWaitingDownload) {
  callbacks.networkKind = [] { return NetworkKind::Cellular; };
  Open({{"4_21", Books(1, 3, 202409)}});
  const Handle<Node> book = shelf()->boardRows->children().at(0)->Find("BookGroup")->children().front().get();
  const auto files = [&] { return server.Count("*/p*.png"); };
  ASSERT_TRUE(Do(demo::Tap(book)));
  ASSERT_TRUE(RunUntil([] { return bool(DownPanel::Instance()->shownDownloadConfirm()); }, 3));
  EXPECT_FALSE(ExitPanel::Instance()->isShown());
  // The pause and the count are read after 1.5 seconds: the question must hold the download back,
  // not merely come before it.
  RunFor(1.5);
  EXPECT_EQ(Get<Clock>().timeScale, 0);
  EXPECT_EQ(files(), 0u);

  ASSERT_TRUE(Do(demo::Tap(FindNode("DownPanel")->Find("QuitPanel/BG/DownTips/Buttons/DownCancel"))));
  RunFor(1.5);
  EXPECT_EQ(Get<Clock>().timeScale, 1);
  // Cancelling takes the download off the item, so the second tap begins a new one. The count of 1
  // at the end shows that the cancelled one does not fetch its page as well.
  EXPECT_FALSE(book->Get<DownLoadBooks>());
  ASSERT_TRUE(Do(demo::Tap(book)));
  ASSERT_TRUE(RunUntil([] { return bool(DownPanel::Instance()->shownDownloadConfirm()); }, 3));
  ASSERT_TRUE(Do(demo::Tap(DownPanel::Instance()->shownDownloadConfirm()->node())));
  ASSERT_TRUE(RunUntil([&] { return files() > 0; }, 5));
  RunFor(1);
  EXPECT_EQ(files(), 1u);
}

// The swipe reads the pointer under every dialog: a swipe made on one must not turn the page behind it once it is
// cancelled.
TEST_F(ShelfScreen, ASwipeOnTheMobileDataQuestionTurnsNoPage) {
  callbacks.networkKind = [] { return NetworkKind::Cellular; };
  Open({{"4_21", Books(1, 12, 202409)}});
  ASSERT_TRUE(Do(demo::Tap(ItemAt(0)->node())));
  ASSERT_TRUE(RunUntil([] { return bool(DownPanel::Instance()->shownDownloadConfirm()); }, 3));
  // One swipe comes as soon as the question is up and one after it has stood for a while; neither
  // may turn the page at once or be kept until the dialog closes.
  Swipe(300);
  RunFor(1.5);
  Swipe(300);
  ASSERT_TRUE(Do(demo::Tap(FindNode("DownPanel")->Find("QuitPanel/BG/DownTips/Buttons/DownCancel"))));
  ASSERT_TRUE(RunUntil([] { return !DownPanel::Instance()->isShown(); }, 3));
  RunFor(1);
  EXPECT_EQ(shelf()->curr_page, 1);
  // Once the question is gone, a swipe turns the page again.
  Swipe(300);
  RunFor(1);
  EXPECT_EQ(shelf()->curr_page, 2);
}

TEST_F(ShelfScreen, ASwipeOnTheCopyrightNoticeTurnsNoPage) {
  Open({{"4_21", Books(1, 12, 202409)}});
  ASSERT_TRUE(Do(demo::Tap(shelf()->copyRight->node())));
  ASSERT_TRUE(shelf()->copyRightPanel->active());
  Swipe(300);
  RunFor(1);
  EXPECT_EQ(shelf()->curr_page, 1);
  ASSERT_TRUE(Do(demo::Tap(shelf()->copyRightPanel->Find("BG/Close"))));
  Swipe(300);
  RunFor(1);
  EXPECT_EQ(shelf()->curr_page, 2);
}

TEST_F(ShelfScreen, ASwipeOnTheOlderShelfsQuitQuestionTurnsNoPage) {
  Items books;
  // Six books at three to a page give the two pages that a swipe needs: with a single page
  // curr_page would stay 1 anyway and the test would prove nothing.
  for (int id = 1; id <= 6; ++id) books.push_back(Json(Book(id, 202305)).Set("subType", "1"));
  Serve(books);
  Begin({{"versionName", "4"}, {"themeId", "21"}});
  Add("NetWorkLoad");
  ASSERT_TRUE(RunUntilScene("BookShelf"));
  const auto older = [] { return BookShelfPanel::Instance(); };
  ASSERT_TRUE(RunUntil([&] { return older() && older()->isBuilt(); }, 10));
  RunFor(0.5);
  ASSERT_EQ(older()->pages(), 2);
  const auto swipeLeft = [this] {
    const Vec2 middle = ScreenSize() / 2.f;
    Input& input = Get<Input>();
    input.PointerDown(middle);
    for (int step = 1; step <= 4; ++step) {
      input.PointerMove(middle - Vec2{100.f * step, 0});
      RunFrames(1);
    }
    input.PointerUp(middle - Vec2{400, 0});
    RunFrames(1);
  };
  // The row's position is checked beside the page number, since the row could be dragged along
  // without the number changing.
  const float start = older()->content->position.x;
  ASSERT_TRUE(Do(demo::Tap(older()->close->node())));
  ASSERT_TRUE(RunUntil([] { return ExitPanel::Instance()->isShown(); }, 3));
  swipeLeft();
  RunFor(1.5);
  swipeLeft();
  ASSERT_TRUE(Do(demo::Tap(ExitPanel::Instance()->cancelBtn->node())));
  ASSERT_TRUE(RunUntil([] { return !ExitPanel::Instance()->isShown(); }, 3));
  RunFor(1);
  EXPECT_EQ(older()->curr_page, 1);
  EXPECT_FLOAT_EQ(older()->content->position.x, start);
  swipeLeft();
  RunFor(1);
  EXPECT_EQ(older()->curr_page, 2);
}

TEST_F(ShelfScreen, ABookThatCannotComeStopsTheShelfBehindTheExitDialogsQuestion) {
  // The cover is served, so the book can stand on the shelf like any other; the empty pageList is
  // what stops its opening.
  const Members empty{
      {"bookTitle", "空书"}, {"bookCover", File("c9.png", EncodePng(Bitmap(30, 40, kWhite)))}, {"pageList", Items{}}};
  Open({{"4_21", Items{Json(Question(9, "19", empty, "3")).Set("gameMonth", 202409)}}});
  ASSERT_TRUE(Do(demo::Tap(ItemAt(0)->node())));
  ASSERT_TRUE(RunUntil([] { return ExitPanel::Instance()->isShown(); }, 3));
  RunFor(1.5);
  EXPECT_EQ(ExitPanel::Instance()->quitTtext->text, "游戏数据为空");
  // With cancel hidden, the confirm button is the dialog's way out, and it hands back the same
  // text as the shelf's own close button.
  EXPECT_FALSE(ExitPanel::Instance()->cancelBtn->node().active());
  EXPECT_EQ(Get<Clock>().timeScale, 0);
  ASSERT_TRUE(Do(demo::Tap(ExitPanel::Instance()->confirmBtn->node())));
  ASSERT_TRUE(RunUntilHandBack(2));
  EXPECT_EQ(handBacks.at(0), R"([{"isUpdate":"0","info":"bookExit"}])");
}

TEST_F(ShelfScreen, CloseHandsBackAtOnceAndANotOpenPlaceOnlySaysSo) {
  Open({{"4_21", Books(1, 3, 202409)}});
  // Three books leave the second board to blanks alone, so its first item is a place without a
  // book.
  const Handle<Node> blank = shelf()->boardRows->children().at(1)->Find("BookGroup")->children().front().get();
  ASSERT_TRUE(Do(demo::Tap(blank)));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), ElementsAre("暂未开放"));
  ASSERT_TRUE(Do(demo::Tap(shelf()->copyRight->node())));
  EXPECT_EQ(shelf()->copyRightText->text, "版权所有");
  ASSERT_TRUE(Do(demo::Tap(shelf()->copyRightPanel->Find("BG/Close"))));
  EXPECT_FALSE(shelf()->copyRightPanel->active());
  // The close button stands flush in the top left corner, drawn sharp.
  const Node& close = shelf()->close->node();
  const Image& picture = *close.Get<Image>();
  ASSERT_EQ(picture.sprite(), LoadResources::ins().shelfReturn);
  EXPECT_EQ(picture.color, kWhite);
  EXPECT_TRUE(picture.sprite().texture->pointFilter);
  // y grows upwards, so the top left corner is the smallest x with the largest y.
  const Rect corner = close.worldBounds();
  const Rect screen = FindNode("ShelfCanvas")->worldBounds();
  EXPECT_NEAR(corner.min.x, screen.min.x, 0.5f);
  EXPECT_NEAR(corner.max().y, screen.max().y, 0.5f);
  EXPECT_GT(corner.size.x, 100);
  ASSERT_TRUE(Do(demo::Tap(shelf()->close->node())));
  ASSERT_TRUE(RunUntilHandBack(2));
  EXPECT_EQ(handBacks.at(0), R"([{"isUpdate":"0","info":"bookExit"}])");
  // The shelf goes at once; the exit dialog, which hands back, is not part of it.
  EXPECT_FALSE(FindNode("ShelfCanvas"));
  EXPECT_TRUE(FindNode("Dialogs/ExitPanel"));
}

TEST_F(ShelfScreen, TheDexIsFetchedBeforeTheBooksAndOpensOnlyTheCardsOfReadBooks) {
  Open({{"4_21", Books(1, 13, 202409)}}, {{"versionName", "4"}, {"themeId", "21"}, {"isExp", "0"}}, {},
       Cards(13, {0, 2}));
  const demo::Request asked = server.Last("*/queryGuideAndSkinV3");
  EXPECT_EQ(asked.Field("version") + asked.Field("themeId") + asked.Field("dataFlag"), "4213");
  // The names start with the card's place counted from 0, so the thirteenth card has 12. The files
  // must be there before the dex is opened, because fetching them belongs to the start of the
  // shelf.
  EXPECT_TRUE(Exists("Download/0_atlasImg_card1.png") && Exists("Download/12_0_atlasSound_card13.wav"));
  ASSERT_TRUE(shelf()->bookDex->node().active());

  ASSERT_TRUE(Do(demo::Tap(shelf()->bookDex->node())));
  const Handle<BookDexPanel> dex = shelf()->bookDexPanel;
  ASSERT_TRUE(RunUntil([&] { return dex->grid->childCount() == 6; }, 10));
  // Two cards read out of thirteen. At six to a grid the pages hold 6, 6 and 1, hence the three
  // pages here and the lone card on the last.
  EXPECT_EQ(dex->pageText->text, "<color=#FED12A><size=90>2</size></color><color=#A8BEEE><size=90>/13</size></color>");
  EXPECT_EQ(dex->pages(), 3);
  // The shelf's swipe is switched off while the dex is open and must be on again after the close,
  // or the shelf's pages could no longer be turned by hand.
  EXPECT_FALSE(shelf()->node().Find("ShelfArea/Window")->Get<FingerDrag>()->enabled());
  RunFor(0.5);
  Node& first = dex->grid->child(0);
  // The mark stands on a read card that has not been looked at yet. The second card is unread and
  // has none; opening the first writes its key to Prefs and takes its mark away.
  EXPECT_TRUE(first.Find("New")->active());
  EXPECT_FALSE(dex->grid->child(1).Find("New")->active());

  ASSERT_TRUE(Do(demo::Tap(&first)));
  // For a second, a second tap opens nothing.
  EXPECT_FALSE(first.Get<Image>()->hitTarget);
  EXPECT_TRUE(dex->showPanel->node().active());
  EXPECT_EQ(dex->showPanel->shownCard(), 0);
  const std::string key = fmt::format("4_21_{}_{}_202409_0_DexHaveRead", main().webID, main().nickName);
  EXPECT_THAT(Prefs().GetString("DexHaveRead"), testing::HasSubstr(key));
  EXPECT_FALSE(first.Find("New")->active());
  // The viewer steps over the closed card between the two read ones.
  ASSERT_TRUE(Do(demo::Tap(dex->showPanel->right->node())));
  EXPECT_EQ(dex->showPanel->shownCard(), 2);
  EXPECT_FALSE(dex->showPanel->right->node().active());
  ASSERT_TRUE(Do(demo::Tap(dex->showPanel->close->node())));
  EXPECT_FALSE(dex->showPanel->node().active());
  RunFor(1);
  EXPECT_TRUE(first.Get<Image>()->hitTarget);

  ASSERT_TRUE(Do(demo::Tap(dex->next->node())));
  ASSERT_TRUE(Do(demo::Tap(dex->next->node())));
  RunFrames(2);
  EXPECT_EQ(dex->currentPage(), 3);
  EXPECT_EQ(dex->grid->childCount(), 1);
  EXPECT_FALSE(dex->next->node().active());
  ASSERT_TRUE(Do(demo::Tap(dex->close->node())));
  EXPECT_TRUE(shelf()->node().Find("ShelfArea/Window")->Get<FingerDrag>()->enabled());

  // A list that fails shows an empty dex: no cards, no page buttons, and nothing in the grid's place.
  server.Inject({.path = "*/queryGuideAndSkinV3"});
  // Show asks for the list again, so the failure just injected takes effect although the cards
  // were here a moment ago.
  dex->Show();
  RunFor(1);
  EXPECT_EQ(dex->pageText->text, "<color=#FED12A><size=90>0</size></color><color=#A8BEEE><size=90>/0</size></color>");
  EXPECT_EQ(dex->grid->childCount(), 0);
  EXPECT_FALSE(dex->pre->node().active() || dex->next->node().active());
  const Node* stand = dex->area->Find("Empty");
  EXPECT_FALSE(stand && stand->activeInTree());
  ASSERT_TRUE(Do(demo::Tap(dex->close->node())));
}

// Once the list and the dex's files are in, the dex button comes a moment before the boards; the other shelves have
// none.
TEST_F(ShelfScreen, TheDexButtonComesAMomentBeforeTheBoards) {
  Open({{"4_21", Books(1, 3, 202409)}, {"7_135", Books(50, 2, 202409)}},
       {{"versionName", "4"}, {"themeId", "21"}, {"isExp", "0"}, {"severType", "0"}}, {}, Cards(3, {0}));
  EXPECT_TRUE(LevelProgress::Instance().fromMainShelf);
  const Handle<Node> before = shelf()->boardRows;
  // Choosing the shown entry again rebuilds the shelf, which lets both moments be watched from the
  // start. Each time is noted once, at the first check that finds the change, and the two are
  // equal when both changes fall between two checks.
  shelf()->Listener(shelf()->versionSelect->value());
  std::optional<double> dexAt, boardsAt;
  ASSERT_TRUE(RunUntil(
      [&] {
        const double now = Get<Clock>().time();
        if (!dexAt && shelf()->bookDex->node().active()) dexAt = now;
        if (!boardsAt && shelf()->boardRows != before) boardsAt = now;
        return dexAt && boardsAt && shelf()->isBuilt();
      },
      10));
  EXPECT_LE(*dexAt, *boardsAt);
  EXPECT_LT(*boardsAt - *dexAt, 0.1);

  ASSERT_TRUE(Do(demo::Tap(shelf()->Periphery->node())));
  ASSERT_TRUE(RunUntil([&] { return shelf()->isBuilt() && shelf()->PeripheryShop->node().active(); }, 10));
  RunFor(0.5);
  EXPECT_FALSE(shelf()->bookDex->node().active());
}

// A guest whom the host sends to the periphery shelf itself may still switch over to the ordinary one.
TEST_F(ShelfScreen, AGuestSentToThePeripheryShelfHasTheToggle) {
  Open({{"4_21", Books(1, 3, 202409)}, {"7_135", Books(50, 2, 202409)}},
       {{"versionName", "7"}, {"themeId", "135"}, {"isExp", "1"}, {"severType", "0"}});
  // The host's message names edition 7 here and fromMainShelf is false, where the start on edition
  // 4 in the test above has it true. The toggle shows all the same, but the shop button does not.
  EXPECT_FALSE(LevelProgress::Instance().fromMainShelf);
  EXPECT_TRUE(main().isPeripheryBook);
  EXPECT_TRUE(shelf()->Periphery->node().active());
  EXPECT_FALSE(shelf()->PeripheryShop->node().active());
}

// Closed as soon as it opened, the dex stops reading its cards' sounds and builds no grid behind its back.
TEST_F(ShelfScreen, TheDexClosedAtOnceStopsLoadingItsCards) {
  Open({{"4_21", Books(1, 13, 202409)}}, {{"versionName", "4"}, {"themeId", "21"}, {"isExp", "0"}}, {},
       Cards(13, {0, 2}));
  RunFor(0.2);
  const Handle<BookDexPanel> dex = shelf()->bookDexPanel;
  ASSERT_TRUE(Do(demo::Tap(shelf()->bookDex->node())));
  ASSERT_TRUE(RunUntil([&] { return dex->node().active() && dex->IsRoutineRunning("GetDexList"); }, 2));
  ASSERT_TRUE(RunUntil([&] { return dex->pageText->text.find("/13") != std::string::npos; }, 5));
  // Emitting closes the dex in this very frame. The list is in, as the /13 shows, but the grid is
  // not, and the frames that a tap takes could let it be built.
  dex->close->onClick.Emit();
  EXPECT_FALSE(dex->IsRoutineRunning("GetDexList"));
  // Gives a loader that was still alive the time to fill the grid. Show afterwards must build the
  // six cards as if nothing had been broken off.
  RunFor(2);
  EXPECT_EQ(dex->grid->childCount(), 0);
  EXPECT_FALSE(dex->next->node().active());
  dex->Show();
  ASSERT_TRUE(RunUntil([&] { return dex->grid->childCount() == 6; }, 10));
}

// The viewer shows each card's picture as the grid has it when the card is shown, not as it was when the viewer opened.
TEST_F(ShelfScreen, TheViewerShowsAPictureThatArrivedAfterItOpened) {
  Open({{"4_21", Books(1, 6, 202409)}}, {{"versionName", "4"}, {"themeId", "21"}, {"isExp", "0"}}, {},
       Cards(6, {0, 2}));
  RunFor(0.2);
  const Handle<BookDexPanel> dex = shelf()->bookDexPanel;
  ASSERT_TRUE(Do(demo::Tap(shelf()->bookDex->node())));
  ASSERT_TRUE(RunUntil([&] { return dex->grid->childCount() == 6; }, 10));
  // Before any card's picture is in.
  ASSERT_FALSE(dex->grid->child(2).Get<Image>()->sprite());
  // Opens the viewer without spending frames in which the third card's picture could arrive, which
  // would leave nothing to test.
  dex->grid->child(0).Get<Button>()->onClick.Emit();
  ASSERT_TRUE(dex->showPanel->node().active());
  ASSERT_TRUE(RunUntil([&] { return bool(dex->grid->child(2).Get<Image>()->sprite()); }, 5));
  ASSERT_TRUE(Do(demo::Tap(dex->showPanel->right->node())));
  EXPECT_EQ(dex->showPanel->shownCard(), 2);
  EXPECT_EQ(dex->showPanel->showImg->sprite(), dex->grid->child(2).Get<Image>()->sprite());
  EXPECT_EQ(dex->showPanel->showImg->color, kWhite);
}

TEST_F(ShelfScreen, ACardPictureThatCameShortIsFetchedWholeOnTheNextStart) {
  const demo::Fields emvo = {{"versionName", "4"}, {"themeId", "21"}, {"isExp", "0"}};
  Open({{"4_21", Books(1, 3, 202409)}}, emvo, {}, Cards(3, {0}));
  const fs::path picture = data / "Download/0_atlasImg_card1.png";
  const auto whole = fs::file_size(picture);
  // What a transfer cut short leaves under the card's name.
  fs::resize_file(picture, whole / 2);
  // Half the bytes now lie under the full name, so a look at whether the file exists would take
  // the picture as done. The second start must bring back the whole size, and the dex must show
  // the picture without an error.
  Open({{"4_21", Books(1, 3, 202409)}}, emvo, {}, Cards(3, {0}));
  EXPECT_EQ(fs::file_size(picture), whole);
  RunFor(0.2);
  ASSERT_TRUE(Do(demo::Tap(shelf()->bookDex->node())));
  const Handle<BookDexPanel> dex = shelf()->bookDexPanel;
  ASSERT_TRUE(RunUntil([&] { return dex->grid->childCount() == 3; }, 10));
  RunFor(0.5);
  EXPECT_TRUE(dex->grid->child(0).Get<Image>()->sprite());
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
}

TEST_F(ShelfScreen, TheOlderShelfListsTheOlderBooksLargestIdFirstThreeToAPage) {
  Items books;
  // Kind and month decide which books are listed: 40 has subType 3 and 41 the month 202309, and
  // both are missing from the ids expected below. The other four come by falling id, whatever
  // their months.
  for (const auto& [id, kind, month] : {std::tuple{12, "1", 202305},
                                        {30, "2", 202306},
                                        {7, "1", 202307},
                                        {5, "2", 202308},
                                        {40, "3", 202305},
                                        {41, "1", 202309}}) {
    books.push_back(Json(Book(id, month)).Set("subType", kind));
  }
  Serve(books);
  Begin({{"versionName", "4"}, {"themeId", "21"}});
  Add("NetWorkLoad");
  ASSERT_TRUE(RunUntilScene("BookShelf"));
  const auto older = [] { return BookShelfPanel::Instance(); };
  // While a cover loads its item is clear: the lock is seen only in the moment before the cover is asked for.
  std::set<float> lockAlphas;
  // Waits and collects at once: a call notes the alpha of every item that still shows the lock,
  // and goes through the items to the end instead of returning at the first, so that no value of
  // that moment is missed.
  const auto coversIn = [&] {
    if (!older() || !older()->isBuilt()) return false;
    bool all = true;
    for (const Handle<Button>& item : older()->itemButtons) {
      const Image& cover = *item->node().Get<Image>();
      if (cover.sprite() != LoadResources::ins().BookLock) continue;
      lockAlphas.insert(cover.color.a);
      all = false;
    }
    return all;
  };
  ASSERT_TRUE(RunUntil(coversIn, 10));
  EXPECT_THAT(lockAlphas, testing::Contains(0.f));
  EXPECT_THAT(lockAlphas, testing::Not(testing::Contains(0.5f)));
  std::vector<int> ids;
  for (const Handle<Button>& item : older()->itemButtons) ids.push_back(item->node().Get<BooksItem>()->bookId);
  EXPECT_THAT(ids, ElementsAre(30, 12, 7, 5));
  EXPECT_EQ(older()->pages(), 2);
  RunFor(0.5);
  EXPECT_TRUE(Exists("Books/4/21/0_bookCover_c12.png"));
  // Each cover came after the lock picture, which it replaced.
  for (const Handle<Button>& item : older()->itemButtons) {
    EXPECT_NE(item->node().Get<Image>()->sprite(), LoadResources::ins().BookLock);
    EXPECT_EQ(item->node().Get<Image>()->color, kWhite);
  }
  EXPECT_EQ(older()->next->node().Get<Image>()->color, kWhite);
  EXPECT_FLOAT_EQ(older()->pre->node().Get<Image>()->color.a, 0.5f);
  EXPECT_FALSE(main().jsonText.empty());

  // A swipe to the right on the first page does nothing; one to the left slides three books along.
  const float start = older()->content->position.x;
  const Vec2 middle = ScreenSize() / 2.f;
  // The swipe to the right comes first, while the page is still 1: if it moved the row or counted
  // as a turn, the position checked after the second swipe would be off.
  for (const float dx : {400.f, -400.f}) {
    Input& input = Get<Input>();
    input.PointerDown(middle);
    for (int step = 1; step <= 4; ++step) {
      input.PointerMove(middle + Vec2{dx * step / 4, 0});
      RunFrames(1);
    }
    input.PointerUp(middle + Vec2{dx, 0});
    RunFor(0.6);
  }
  EXPECT_EQ(older()->curr_page, 2);
  const Node& first = older()->itemButtons[0]->node();
  const Node& fourth = older()->itemButtons[3]->node();
  // The row must move by the distance from the first book to the fourth, which is three places,
  // whatever the spacing.
  EXPECT_NEAR(older()->content->position.x, start - (fourth.position.x - first.position.x), 0.01);
  EXPECT_FLOAT_EQ(older()->next->node().Get<Image>()->color.a, 0.5f);
  EXPECT_EQ(older()->pre->node().Get<Image>()->color, kWhite);

  // Close asks first, and a child who stays can open a book, which downloads as on the newer shelf.
  ASSERT_TRUE(Do(demo::Tap(older()->close->node())));
  ASSERT_TRUE(RunUntil([] { return ExitPanel::Instance()->isShown(); }, 3));
  ASSERT_TRUE(Do(demo::Tap(ExitPanel::Instance()->cancelBtn->node())));
  ASSERT_TRUE(RunUntil([] { return !ExitPanel::Instance()->isShown(); }, 3));
  EXPECT_TRUE(handBacks.empty());
  ASSERT_TRUE(Do(demo::Tap(older()->itemButtons[3]->node())));
  ASSERT_TRUE(RunUntil([&] { return Exists("Books/4/21/Book5/5_backImg_p5.png"); }, 10));
  EXPECT_EQ(main().bookID, "5");
  // CurrQuesIndex counts from 1, the item's index from 0.
  EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, older()->itemButtons[3]->node().Get<BooksItem>()->index + 1);
}

TEST_F(ShelfScreen, TheOlderShelfsSunflowerStandsWholeBesideTheRowOnAPhoneAndAPad) {
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    const Handle<BookShelfPanel> shelf = OpenOlderShelfOn(screen);
    ASSERT_TRUE(shelf) << screen.x;
    const auto older = [&] { return shelf; };
    const Node* sunflower = FindNode("BookShelf/Sunflower");
    ASSERT_TRUE(sunflower) << screen.x;
    EXPECT_TRUE(sunflower->activeInTree());
    EXPECT_TRUE(sunflower->Get<Image>()->sprite());
    // Inside the room, between a pad's bands, and beside or below the page arrow.
    const float band = std::max(0.f, (screen.y - screen.x * 900 / 1600) / 2);
    // The band comes from a room of 1600 to 900. On the pad a width of 2048 gives a height of
    // 1152, which leaves (1536 - 1152) / 2 = 192 above and below; on the phone the height would be
    // 1316, more than 1080, and max turns the negative band into 0.
    const Rect flower = sunflower->worldBounds();
    EXPECT_GE(flower.min.x, 0) << screen.x;
    EXPECT_GE(flower.min.y, band) << screen.x;
    EXPECT_LE(flower.max().y, screen.y - band) << screen.x;
    const Rect arrow = older()->pre->node().worldBounds();
    // Being clear on one axis is enough: the flower may stand to the left of the arrow or under
    // it, and edges that just touch also pass.
    EXPECT_TRUE(flower.max().x <= arrow.min.x || flower.max().y <= arrow.min.y)
        << screen.x << ": " << flower.min.x << "," << flower.min.y << " " << flower.max().x << "," << flower.max().y
        << " arrow " << arrow.min.x << "," << arrow.min.y;
  }
}

// The page arrows stand beside the shelf's sides, never on them, on a phone and on a pad.
TEST_F(ShelfScreen, TheOlderShelfsPageArrowsStandClearOfItsSides) {
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    const Handle<BookShelfPanel> shelf = OpenOlderShelfOn(screen);
    ASSERT_TRUE(shelf) << screen.x;
    const auto older = [&] { return shelf; };
    const Node *left = FindNode("BookShelf/ShelfArea/LeftSide"), *right = FindNode("BookShelf/ShelfArea/RightSide");
    ASSERT_TRUE(left && right);
    // The left arrow's right edge is held against the shelf's left side, and the other way round
    // for the right arrow; touching is allowed. The right arrow also keeps 40 from the edge of the
    // screen.
    EXPECT_LE(older()->pre->node().worldBounds().max().x, left->worldBounds().min.x) << screen.x;
    EXPECT_GE(older()->next->node().worldBounds().min.x, right->worldBounds().max().x) << screen.x;
    EXPECT_LE(older()->next->node().worldBounds().max().x, screen.x - 40) << screen.x;
  }
}

TEST_F(ShelfScreen, TheOlderShelfsDexLaysItsHomeButtonOverTheShelfsOwnSoOnlyOneShows) {
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    settings.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Reopen();
    Serve(Books(1, 4, 202305));
    Begin({{"versionName", "4"}, {"themeId", "21"}});
    Add("NetWorkLoad");
    ASSERT_TRUE(RunUntilScene("BookShelf"));
    const auto older = [] { return BookShelfPanel::Instance(); };
    ASSERT_TRUE(RunUntil([&] { return older() && older()->isBuilt() && older()->bookDex->node().active(); }, 10));
    ASSERT_TRUE(Do(demo::Tap(older()->bookDex->node())));
    const Handle<BookDexPanel> dex = older()->bookDexPanel;
    ASSERT_TRUE(RunUntil([&] { return dex->node().activeInTree(); }, 3));
    RunFor(0.5);
    const Rect shelfHome = older()->close->node().worldBounds(), dexHome = dex->close->node().worldBounds();
    // Position and size both have to agree to within 1: a smaller button at the same corner would
    // leave part of the one below in sight.
    EXPECT_NEAR(dexHome.min.x, shelfHome.min.x, 1) << screen.x;
    EXPECT_NEAR(dexHome.min.y, shelfHome.min.y, 1) << screen.x;
    EXPECT_NEAR(dexHome.size.x, shelfHome.size.x, 1) << screen.x;
    EXPECT_NEAR(dexHome.size.y, shelfHome.size.y, 1) << screen.x;
    // The dex's own home still closes it, and the shelf's is back under it.
    ASSERT_TRUE(Do(demo::Tap(dex->close->node())));
    ASSERT_TRUE(RunUntil([&] { return !dex->node().activeInTree(); }, 3));
    EXPECT_TRUE(older()->close->node().activeInTree());
  }
}

}  // namespace
}  // namespace tumbo
