/*
 * Runs the book loaders from the host's message to the scene they open, against a test server and
 * a real data folder. ServeBooks publishes the book list, and Enter sends the message and starts
 * the entry scene. With a bookID the loader fetches that book's files, unpacks its archives and
 * opens the reader; with an empty one it checks the covers and opens the shelf. Tests that call
 * Enter repeatedly keep the files on disk between runs, while Fetched and the event counts cover
 * the latest run. What a later run fetches therefore shows what the loader accepted from the
 * earlier one.
 */
#include "books/shelf/book_download.h"
#include "core/paths.h"
#include "engine/scene/clock.h"
#include "engine/ui/button.h"
#include "tests/download/loader_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using demo::Fault;

constexpr char kEntry[] = "NetWorkResumeTest";
constexpr char kNewReader[] = "NewPictureBook";
constexpr char kShelf[] = "NewBookShelf";

class BookLoaders : public LoaderTest {
 protected:
  BookLoaders() {
    // The kind is read from the member at each call, so a test can change network before it calls
    // Enter.
    callbacks.networkKind = [this] { return network; };
    ServeBooks({Book(12, "1", 202408), Book(77, "3", 202409, Pages())});
  }

  // A page with a picture, a hot spot that has an animation and a picture of its own, and narration.
  Items Pages() {
    return Items{Members{{"backImg", File("pond.png")},
                         {"hotResList", Items{Json(Package("frog"))
                                                  .Set("hotEffect", "2")
                                                  .Set("hotCartoon", Package("hop"))
                                                  .Set("hotPic", File("frog.png"))}},
                         {"narrationAudioList", Items{File("page.mp3")}}}};
  }

  Json Book(int id, const std::string& subType, int month, Items pages = {}) {
    // Without pages the book gets a single page with one picture named after its id, so that it
    // still has a file to fetch.
    if (pages.empty()) pages = Items{Members{{"backImg", File(fmt::format("p{}.png", id))}}};
    Members content{
        {"bookTitle", fmt::format("书{}", id)}, {"bookCover", File(fmt::format("c{}.png", id))}, {"pageList", pages}};
    return Json(Question(id, "19", content, subType)).Set("gameMonth", month).Set("startMonth", month - 1);
  }

  void ServeBooks(Items books, Members data = {}) {
    // The key "4_21" joins the versionName and themeId that Enter sends by default. Calling this
    // again in a test replaces the list for the next run.
    server.AddLesson("loading", Json(Members{{"books", Members{{"4_21", books}}}, {"data", data}}).Dump());
  }

  // Sends the default message for book 77 with some fields changed. The default of the same name
  // is removed first, so a field is never sent twice; a name without a default is simply added.
  void Enter(const demo::Fields& changes = {}) {
    demo::Fields message = {{"isSpecialTheme", "2"},
                            {"gameType", "1"},
                            {"versionName", "4"},
                            {"themeId", "21"},
                            {"bookID", "77"},
                            {"InSpecialThemeType", "3"},
                            {"versionMonthList", "4_202409,5_202408,4_202408"}};
    for (const auto& change : changes) {
      std::erase_if(message, [&](const auto& pair) { return pair.first == change.first; });
      message.push_back(change);
    }
    Begin(message);
    for (const char* scene : {kNewReader, "PictureBook", kShelf}) AddScene(scene);
    Add(kEntry);
  }

  std::string BookFile(const std::string& key) const { return "Books/4/21/Book77/77_" + key; }
  size_t EventCount(std::string_view name) const { return server.Events(name).size(); }
  // Gives the first entry of the book's download record, or an empty value when the file does not
  // exist or lists nothing.
  Json BookRecord() const {
    const auto text = ReadFile(data / "Books/4/21/Book77/ResumeFromBreakPoint.json");
    const Json::Array entries = text ? (*Json::Parse(*text))["dicForVersions"].items() : Json::Array();
    return entries.empty() ? Json() : entries.front();
  }

  NetworkKind network = NetworkKind::Wifi;
};

TEST_F(BookLoaders, ASingleBookComesFileByFileUnpacksAndOpensItsReader) {
  Enter();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  // The first two requests are the covers of both books, whose order is left open. The book's own
  // files follow in the order its pages list them.
  EXPECT_THAT(Fetched(),
              ElementsAre(testing::_, testing::_, "pond.png", "frog.zip", "hop.zip", "frog.png", "page.mp3"));
  EXPECT_EQ(server.Last("*/queryTertiaryGame").Field("versionList"), "4,5");
  EXPECT_EQ(server.Count("*/userInfo/profile"), 1u);
  EXPECT_THAT(
      FilesIn("Books/4/21/Book77"),
      ElementsAre("77_backImg_pond.png", "77_hotCartoon_hop.zip", "77_hotPic_frog.png", "77_hotResList_frog.zip",
                  "77_narrationAudioList_page.mp3", "JsonTestDetails.json", "ResumeFromBreakPoint.json"));
  // Here the cover's number is the book's place in the served list, where 77 comes second. On the
  // shelf it is the place after sorting, which makes the same cover number 0.
  EXPECT_TRUE(Exists("Books/4/21/1_bookCover_c77.png"));
  // The hot spot's archive and its animation unpack into the same folder.
  EXPECT_TRUE(Exists("BookShelf/4/21/Books_77/Page_0/0/frog.ab") && Exists("BookShelf/4/21/Books_77/Page_0/0/hop.ab"));

  const Json entry = BookRecord();
  // The five are the page picture, two archives, the hot spot's picture and the narration; covers
  // are not counted.
  EXPECT_TRUE(entry.Dump().starts_with(R"({"alreadyLoadNum":5,"allNum":5,"alreadyLoadSize":)")) << entry.Dump();
  EXPECT_EQ(entry["versionName"], Json("4"));
  EXPECT_EQ(entry["bookID"], Json("77"));
  EXPECT_FALSE(entry["testDetails"].text().empty());

  const TestDetails& book = main().testDetails.at(1);
  EXPECT_EQ(book.quesContents->pageList[0].backImg.localPath,
            "file://" + Tools::BookPath("4/21/Book77/77_backImg_pond.png"));
  EXPECT_EQ(book.quesContents->bookCover.localPath, "file://" + Tools::BookPath("4/21/1_bookCover_c77.png"));
  // This index counts from one, so 2 means the book at position 1 of testDetails.
  EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, 2);
  EXPECT_TRUE(main().isNewBook);
  EXPECT_EQ(main().bookName, "书77");
  EXPECT_EQ(server.Events("nums_book_download_2309").at(0)["downloadstatus"], "True");
  EXPECT_EQ(EventCount("nums_book_download"), 0u);
  for (const char* event :
       {"word_level_window", "enter_picture_book_game", "nums_enter_picturebook_2309", "picture_book_click"}) {
    EXPECT_EQ(EventCount(event), 1u) << event;
  }
  EXPECT_FALSE(LevelProgress::Instance().PicIsDownlaod);
  EXPECT_THAT(Texts(UIEventCode::StartCalculateGameTime), ElementsAre("5"));
}

// The host's texts go into the book list's query encoded, so that none of them can add a field of its own.
TEST_F(BookLoaders, TheBookListsQueryCarriesTheHostsTextsWhole) {
  // The text splits into the editions "4" and "5&themeId=9". Sent raw, the second would end
  // versionList early and add another themeId to the query.
  Enter({{"versionMonthList", "4_202409,5&themeId=9_202408"}});
  ASSERT_TRUE(RunUntil([&] { return server.Count("*/queryTertiaryGame") > 0; }, 10));
  const demo::Request asked = server.Last("*/queryTertiaryGame");
  EXPECT_EQ(asked.Field("versionList"), "4,5&themeId=9");
  EXPECT_THAT(asked.query, ElementsAre(testing::Pair("version", "4"), testing::Pair("themeId", "21"),
                                       testing::Pair("versionList", "4,5&themeId=9")));
}

TEST_F(BookLoaders, ALaterOpeningFetchesOnlyWhatIsMissingDamagedOrChanged) {
  Enter();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  // Removing the unpacked files but keeping the archives shows that they are unpacked again
  // without a transfer.
  fs::remove_all(data / "BookShelf");

  Enter();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_EQ(EventCount("nums_book_download_2309"), 0u);
  EXPECT_TRUE(Exists("BookShelf/4/21/Books_77/Page_0/0/frog.ab"));

  // The record still marks this file as complete, so the size on disk has to be compared as well.
  fs::resize_file(data / BookFile("narrationAudioList_page.mp3"), 3);
  Enter();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  EXPECT_THAT(Fetched(), ElementsAre("page.mp3"));

  // The other book's cover as a transfer cut short left it: its shelf would show it as damage.
  const fs::path cover = data / "Books/4/21/0_bookCover_c12.png";
  const auto whole = fs::file_size(cover);
  fs::resize_file(cover, whole / 2);
  Enter();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  EXPECT_THAT(Fetched(), ElementsAre("c12.png"));
  EXPECT_EQ(fs::file_size(cover), whole);

  // The same name with new content: the record's old size must not keep the old file.
  ServeBooks({Book(12, "1", 202408),
              Book(77, "3", 202409, Items{Json(Pages()[0]).Set("backImg", File("pond.png", "a longer picture"))})});
  Enter();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  EXPECT_THAT(Fetched(), ElementsAre("pond.png"));
  // "a longer picture" is 16 bytes long, and both the file and the record must take the new size.
  EXPECT_EQ(fs::file_size(data / BookFile("backImg_pond.png")), 16u);
  EXPECT_EQ(BookRecord()["dictionarys"]["77_backImg_pond.png"]["size"], Json(16));
}

TEST_F(BookLoaders, OffWifiANewBookAsksFirstAndACancelledPromptFetchesNothing) {
  // The covers come without a prompt, but the book's own files wait for the button, and no record
  // is written before that. The record is what makes a book known on a later opening.
  network = NetworkKind::Cellular;
  Enter();
  ASSERT_TRUE(RunUntilEvent(UIEventCode::DownTipsShow, 5));
  EXPECT_THAT(Texts(UIEventCode::DownTipsShow), ElementsAre(testing::StartsWith("书77+")));
  RunFor(2);
  EXPECT_THAT(Fetched(), UnorderedElementsAre("c12.png", "c77.png"));
  EXPECT_FALSE(Exists("Books/4/21/Book77/ResumeFromBreakPoint.json"));

  FindNode("DownComfirm")->Get<Button>()->onClick.Emit();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  EXPECT_EQ(server.Count("*/pond.png"), 1u);

  // A known book whose list has grown downloads without asking.
  ServeBooks({Book(12, "1", 202408),
              Book(77, "3", 202409, Items{Json(Pages()[0]).Set("hotAudioList", Items{File("croak.mp3")})})});
  Enter();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  EXPECT_THAT(Fetched(), ElementsAre("croak.mp3"));
}

TEST_F(BookLoaders, NoFileStartsWhileTheGameIsPausedAndLeavingTellsTheDownloadWasAbandoned) {
  Enter();
  ASSERT_TRUE(RunUntil([&] { return Exists(BookFile("backImg_pond.png")); }, 5));
  // The pause comes once the first file is on disk, so two seconds of running must add no request
  // to the two covers and pond.png.
  SetTimeScale(0);
  RunFor(2);
  EXPECT_THAT(Fetched(), ElementsAre(testing::_, testing::_, "pond.png"));
  EXPECT_TRUE(LevelProgress::Instance().PicIsDownlaod);

  AlertPanel::Instance()->ReturnApp();
  ASSERT_TRUE(RunUntilHandBack(5));
  EXPECT_EQ(server.Events("nums_book_download_2309").at(0)["downloadstatus"], "False");
  Close();
  // The finished file is marked in the record although the download was abandoned, which lets the
  // next opening go on with the remaining four.
  EXPECT_EQ(BookRecord()["fileNameAndPath"]["77_backImg_pond.png"], Json(true));

  Enter();
  ASSERT_TRUE(RunUntilScene(kNewReader));
  EXPECT_THAT(Fetched(), ElementsAre("frog.zip", "hop.zip", "frog.png", "page.mp3"));
}

TEST_F(BookLoaders, EveryFailureEndsInADialogThatLeadsBackToTheHost) {
  // The number at the end of a text tells the cases apart. Damage in a book's file gives 053 and
  // damage in a cover on the way to the shelf gives 070, while a failed or cut transfer gives 036
  // in both places.
  const std::tuple<demo::Fields, std::optional<Fault>, const char*> cases[] = {
      {{{"bookID", "abc"}}, {}, "网络数据异常"},
      {{{"bookID", "999"}}, {}, "网络数据异常"},
      {{{"bookID", "12"}, {"gameType", "0"}}, {}, "网络数据异常084"},
      {{{"versionMonthList", ""}}, {}, "网络数据异常085"},
      {{}, Fault{.path = "*/queryTertiaryGame"}, "网络异常(500)"},
      {{}, Fault{.kind = Fault::Empty, .path = "*/queryTertiaryGame"}, "网络数据异常(Title)"},
      {{}, Fault{.kind = Fault::WrongSize, .path = "*/page.mp3"}, "文件损坏053"},
      {{{"bookID", ""}}, Fault{.kind = Fault::WrongSize, .path = "*/c77.png"}, "文件损坏070"},
      // A file that cannot be fetched leaves the network's dialog up, with no verdict of damage over it.
      {{}, Fault{.path = "*/page.mp3", .status = 404}, "网络异常,请重新登录036"},
      {{}, Fault{.kind = Fault::Cut, .path = "*/page.mp3"}, "网络异常,请重新登录036"},
      {{{"bookID", ""}}, Fault{.path = "*/c77.png", .status = 404}, "网络异常,请重新登录036"},
  };
  for (const auto& [changes, fault, text] : cases) {
    // Files left by the previous case would not be requested again, and the injected fault would
    // then never be met.
    fs::remove_all(data / "Books");
    if (fault) server.Inject(*fault);
    Enter(changes);
    EXPECT_EQ(FatalDialog(), text) << text;
    server.ClearFaults();
  }
  // The last case failed on this cover while opening the shelf, so nothing may remain under its
  // final name.
  EXPECT_FALSE(Exists("Books/4/21/0_bookCover_c77.png") || Exists("Download/JsonTestDetails.json"));
}

TEST_F(BookLoaders, ABookWithoutFilesOrWithABrokenPackageIsRefused) {
  // The picture has a name but no url, which leaves the book with nothing to fetch.
  ServeBooks({Book(77, "3", 202409, Items{Members{{"backImg", Members{{"name", "none.png"}}}}})});
  Enter();
  EXPECT_EQ(FatalDialog(), "游戏数据为空");

  // This file arrives whole but cannot be unpacked. It has to be deleted, since a file of the
  // right size would be kept on the next opening.
  ServeBooks({Book(77, "3", 202409, Items{Members{{"hotResList", Items{File("fake.zip", "not a zip")}}}})});
  Enter();
  EXPECT_EQ(FatalDialog(), "文件损坏053");
  EXPECT_FALSE(Exists(BookFile("hotResList_fake.zip")));
}

TEST_F(BookLoaders, TheShelfOpensOnceTheCoversAreVerified) {
  // The books are served in the reverse of shelf order. Book 77 has the newest month, and 30 goes
  // before 12 in the same month because its kind is "3" and not "1". The numbers in the cover
  // names follow that sorted order.
  ServeBooks({Book(12, "1", 202408), Book(30, "3", 202408), Book(77, "3", 202409)});
  Enter({{"bookID", ""}});
  ASSERT_TRUE(RunUntilScene(kShelf));
  EXPECT_THAT(FilesIn("Books/4/21"), ElementsAre("0_bookCover_c77.png", "1_bookCover_c30.png", "2_bookCover_c12.png"));
  std::vector<int> ids;
  for (const TestDetails& book : main().testDetails) ids.push_back(book.id);
  EXPECT_THAT(ids, ElementsAre(77, 30, 12));
  // The current book is the first one on the shelf, as the message named none.
  EXPECT_EQ(main().curr_testId, 77);

  // A present cover is not fetched again, and a second start builds the lists afresh.
  Enter({{"bookID", ""}});
  ASSERT_TRUE(RunUntilScene(kShelf));
  EXPECT_THAT(Fetched(), IsEmpty());
  // Appending to the first run's lists would repeat the editions and the months here.
  EXPECT_EQ(main().versionList, "4,5");
  EXPECT_THAT(main().version_month["4"], ElementsAre("202408", "202409"));
}

}  // namespace
}  // namespace tumbo
