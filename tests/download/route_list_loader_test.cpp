/*
 * Drives the ThemeGameListLoad component against a test server and checks the files, records,
 * events and dialogs it leaves behind. ServeRoutes puts the answers in place first; then OpensList
 * or StartLevel makes a new start and adds the component, with isintoGame choosing between the
 * map's list and a single level. Starts within one test share the same data folder, so a second
 * start meets what the first one left on disk. What Fetched reports belongs to the latest start,
 * which is how a replay is told from a first load.
 */
#include "core/main.h"
#include "tests/download/loader_test.h"

namespace tumbo {
namespace {

using demo::Fault;

class RouteLoading : public LoaderTest {
 protected:
  // A null argument asks for the default, one package named map or a. An empty list is not null,
  // so ServeRoutes(Items{}) really serves a list without resources, and the NoResources case
  // relies on that.
  void ServeRoutes(Json list = {}, Json level = {}) {
    if (list.isNull()) list = Items{Package("map")};
    if (level.isNull()) level = Package("a");
    // The map's question sits under theme 136 and the level's package under theme 140, so one set
    // of answers serves both kinds of start. levelNumber is served as text and is expected back as
    // the number 4.
    ServeLesson(Members{
        {"modules", Members{{"136", Items{Question(1, "20", {})}}}},
        {"data", Members{{"resourceList.json", list}, {"levelNumber", "4"}}},
        {"logicRoutes",
         Members{{"140", Items{Members{{"id", 3}, {"resourceContent.json", Members{{"logicThinkRes", level}}}}}}}}});
  }

  // The map's list, as the router leaves the theme.
  bool OpensList() {
    Begin({{"isSpecialTheme", "2"}, {"versionName", "5"}, {"themeId", "136"}});
    AddScene("LogicalThinkingList");
    main().isintoGame = false;
    Add("ThemeGameListLoad");
    return RunUntilScene("LogicalThinkingList", 5);
  }

  // Level 2, as the checkpoint loader hands it over. These packages hold no art, so a level that has been fetched and
  // unpacked goes on to say that its pictures are missing.
  bool Fetches() {
    StartLevel();
    return RunUntil([this] { return std::ranges::count(Texts(UIEventCode::NetErrorQuit), "网络数据异常027") > 0; }, 5);
  }
  // Waits for the game's scene instead of the missing pictures; it serves the cases where the
  // level must not open.
  bool OpensLevel() {
    StartLevel();
    return RunUntilScene("LogicalThinkingGame", 5);
  }
  // reqNum counts from 1: with the single route served for theme 140, 1 finds a package and 2 is
  // past the end. CurrQuesIndex supplies the 2 in the folder and file names. Nothing is waited for
  // here, so a test can still change the state before it lets the loader run on.
  void StartLevel(const std::string& theme = "140") {
    Begin({{"isSpecialTheme", "2"}, {"versionName", "5"}, {"themeId", theme}});
    AddScene("LogicalThinkingGame");
    main().isintoGame = true;
    main().reqNum = 1;
    LevelProgress::Instance().CurrQuesIndex = 2;
    Add("ThemeGameListLoad");
  }
};

TEST_F(RouteLoading, TheListsPackagesLandInTheListFolderAndAreUnpackedThere) {
  // The second entry has a name but no url. It keeps its slot in theme_res, yet no file appears
  // for it; the 0 in 0_resource_map.zip is the first entry's position.
  ServeRoutes(Items{Package("map"), Members{{"name", "nothing"}}});
  ASSERT_TRUE(OpensList());
  EXPECT_THAT(FilesIn("Download/themelist"), ElementsAre("0_resource_map.zip", "ResumeFromBreakPoint.json", "map.ab"));
  ASSERT_EQ(main().theme_res.size(), 2u);
  EXPECT_EQ(std::string_view(main().theme_res[0].localPath), "file://" + Tools::path("themelist/0_resource_map.zip"));
  EXPECT_TRUE(main().theme_res[1].url.empty());
  EXPECT_EQ(main().levelNumber, 4);
  // The map reads the first question of the list.
  ASSERT_EQ(main().testDetails.size(), 1u);
  EXPECT_EQ(main().curr_testId, 1);
  EXPECT_EQ(main().curr_quesType, "20");
  EXPECT_EQ(main().curr_subType, "1");
}

// A package that a resumed start still has to fetch stays in the record, marked unfinished, while it comes in.
TEST_F(RouteLoading, AResumeMarksThePackagesStillToFetchAsUnfinished) {
  ServeRoutes(Items{Package("map"), Package("more")});
  ASSERT_TRUE(OpensList());
  // Only the second package goes, so the first must keep its finished flag. Stalling the reply for
  // the second holds the load at a point where the half-finished record can be read.
  fs::remove(data / "Download/themelist/1_resource_more.zip");
  Begin({{"isSpecialTheme", "2"}, {"versionName", "5"}, {"themeId", "136"}});
  Stall("more.zip");
  AddScene("LogicalThinkingList");
  main().isintoGame = false;
  Add("ThemeGameListLoad");
  ASSERT_TRUE(RunUntil([this] { return std::ranges::count(Fetched(), "more.zip") > 0; }, 5));
  RunFrames(5);
  const Json flags = Record("themelist").at(0)["fileNameAndPath"];
  EXPECT_EQ(flags["0_resource_map.zip"], Json(true));
  EXPECT_EQ(flags["1_resource_more.zip"], Json(false));
  Release();
  EXPECT_TRUE(RunUntil(
      [this] { return Record("themelist").at(0)["fileNameAndPath"]["1_resource_more.zip"] == Json(true); }, 5));
}

TEST_F(RouteLoading, ALevelsFolderRunsIntoItsKeyAndAReplayFetchesNothing) {
  ServeRoutes();
  ASSERT_TRUE(Fetches());
  // The level number is joined to the folder without a slash: themegame/2 followed by
  // 2_logicThinkRes_a.zip gives 22_logicThinkRes_a.zip. Only the unpacked files get a real folder
  // named 2.
  EXPECT_TRUE(Exists("Download/themegame/22_logicThinkRes_a.zip"));
  EXPECT_TRUE(Exists("Download/themegame/2ResumeFromBreakPoint.json"));
  EXPECT_TRUE(Exists("Download/themegame/2/a.ab"));
  EXPECT_THAT(Texts(UIEventCode::StartCalculateGameTime), ElementsAre("13"));

  // The unpacked folder goes but the zip stays, so the replay has to unpack again from the stored
  // zip without asking the server.
  fs::remove_all(data / "Download/themegame/2");
  ASSERT_TRUE(Fetches());
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_TRUE(Exists("Download/themegame/2/a.ab"));

  // A cut package is fetched again, once.
  fs::resize_file(data / "Download/themegame/22_logicThinkRes_a.zip", 10);
  ASSERT_TRUE(Fetches());
  EXPECT_THAT(Fetched(), ElementsAre("a.zip"));

  // A package replaced under the same name is measured by the reply, fetched and unpacked.
  ServeRoutes({}, Package("a", "replaced.ab"));
  ASSERT_TRUE(Fetches());
  EXPECT_THAT(Fetched(), ElementsAre("a.zip"));
  EXPECT_TRUE(Exists("Download/themegame/2/replaced.ab"));
}

TEST_F(RouteLoading, EachBadAnswerEndsInItsOwnDialog) {
  enum Serving {
    Refused,
    Empty,
    NotAType,
    NoQuestions,
    NoneAsked,
    NoResources,
    EscapingList,
    EscapingLevel,
    WrongSize,
    NotAZip,
    NotFound
  };
  const struct {
    Serving serving;
    bool level;
    std::string message;
  } cases[] = {
      {Refused, false, "网络异常(500)"},
      {NoResources, false, "资源加载错误"},
      {EscapingList, false, "网络数据异常"},
      {EscapingLevel, true, "网络数据异常"},
      {WrongSize, true, "文件损坏064"},
      {NotAZip, true, "文件损坏064"},
      {NotFound, true, "网络异常,请重新登录036"},
      // These replace the list's answer for the rest of the test.
      {Empty, false, "网络数据异常(Title)"},
      {NotAType, false, "网络数据异常"},
      {NoQuestions, false, "网络数据异常(Content1)"},
      {NoneAsked, false, "网络数据异常(Content2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // This lifts the faults of the case before but leaves overridden answers in place, which is
    // why the cases that override come last in the table.
    server.ClearFaults();
    // The announced size matches the three bytes of abc, so the size gives no reason to refuse
    // this entry; only its name does.
    const Json escaping = Members{{"name", "../../x.zip"}, {"url", server.AddFile("x.zip", "abc")}, {"size", 3}};
    const Json package = Package("a");
    switch (c.serving) {
      case Refused:
        ServeRoutes();
        server.Inject({Fault::Status, "*/queryCommonGame"});
        break;
      case Empty:
        ServeRoutes();
        server.Override("*/queryCommonGame", demo::Reply{.body = ""});
        break;
      case NotAType:
        ServeRoutes();
        server.Override("*/queryCommonGame",
                        demo::Reply::Data(R"({"version":"5","gameDetailsVOList":[{"quesType":"x"}]})"));
        break;
      case NoQuestions:
        ServeRoutes();
        server.Override("*/queryCommonGame", demo::Reply::Data(R"({"version":"5"})"));
        break;
      case NoneAsked:
        ServeRoutes();
        server.Override("*/queryCommonGame", demo::Reply::Data(R"({"version":"5","gameDetailsVOList":[]})"));
        break;
      case NoResources:
        ServeRoutes(Items{});
        break;
      case EscapingList:
        ServeRoutes(Items{escaping});
        break;
      case EscapingLevel:
        ServeRoutes({}, escaping);
        break;
      case WrongSize:
        // The bytes are those of a good package, but the announced size is one too large, so a
        // second fetch cannot match it either.
        ServeRoutes({}, Members{{"name", "a.zip"}, {"url", package["url"]}, {"size", package["size"].integer() + 1}});
        break;
      case NotAZip:
        ServeRoutes({}, File("a.zip", "not a zip"));
        break;
      case NotFound:
        ServeRoutes({}, package);
        server.Inject({.path = "*/a.zip", .status = 404});
        break;
    }
    EXPECT_FALSE(c.level ? OpensLevel() : OpensList());
    EXPECT_EQ(FatalDialog(), c.message);
    EXPECT_FALSE(Exists("x.zip"));
    EXPECT_FALSE(Exists("Download/x.zip"));
    // With no questions the load ends before any package is asked for, although the resource list
    // itself is in order.
    if (c.serving == NoQuestions || c.serving == NoneAsked) EXPECT_THAT(Fetched(), IsEmpty());
  }
}

// The server could answer here, so a count of zero shows that the theme id is checked before the
// resource request goes out.
TEST_F(RouteLoading, ALevelOfAThemeThatIsNoNumberAsksForNothing) {
  ServeRoutes();
  StartLevel("14x");
  EXPECT_EQ(FatalDialog(), "网络数据异常");
  EXPECT_EQ(server.Count("*/queryResourceV3"), 0u);
}

TEST_F(RouteLoading, ALevelOpenedWhileThePlayTimeRunsDoesNotStartItAgain) {
  ServeRoutes();
  StartLevel();
  // Set after the start and before the loader is run on, since Fetches would leave no gap for it.
  // With the flag unset, the same load sends the event once.
  main().isTiming = true;
  ASSERT_TRUE(
      RunUntil([this] { return std::ranges::count(Texts(UIEventCode::NetErrorQuit), "网络数据异常027") > 0; }, 5));
  EXPECT_THAT(Texts(UIEventCode::StartCalculateGameTime), IsEmpty());
}

TEST_F(RouteLoading, ALevelBeyondTheResourceListSaysSo) {
  ServeRoutes();
  StartLevel();
  main().reqNum = 2;
  EXPECT_EQ(FatalDialog(), "资源加载错误");
}

}  // namespace
}  // namespace tumbo
