/*
 * Runs the loader of the character park against the test server, up to the opening of its map or
 * the quit dialog. ServePark decides what the server lists, Enter starts the loader as the host
 * would, and the tests then compare the requests, the files, the stored record and the shared
 * progress state. Files come in three groups, in this order: the year's, the level cartoons and
 * each month's own. Downloads, record and chosen month carry over between starts in one test, so
 * the order of the cases in a table can matter.
 */
#include "core/theme_state.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "tests/download/loader_test.h"

namespace tumbo {
namespace {

using demo::Fault;

constexpr char kMap[] = "ChineseCharacterSelectLevel";

// Keeps the order in which the names are stored, so ElementsAre checks the order of the record and
// not just its content.
std::vector<std::string> NamesOf(const Json& object) {
  std::vector<std::string> names;
  for (const auto& [name, value] : object.members()) names.push_back(name);
  return names;
}

class RevampedPark : public LoaderTest {
 protected:
  // Gives each test the full park before its body runs. A test that needs another one calls
  // ServePark again, which replaces the reply.
  RevampedPark() { ServePark(); }

  Json Month(int theme, const char* month, const std::string& cartoon) {
    return Members{{"version", 6}, {"themeId", theme}, {"levelMonth", month}, {"levelCartoon", File(cartoon)}};
  }
  // Without `withYears` the reply has no annual resources at all.
  void ServePark(std::function<void(Items& months, Items& years)> change = {}, bool withYears = true) {
    // Two months of theme 143 belong to the school year 2023, 202403 and 202309. 202210 belongs to
    // the one before, and nothing of it may be fetched. The record of theme 144 supplies the
    // second level's cartoon for 202403. One badge has no url, to show that such an item is
    // skipped.
    Items months{
        Json(Month(143, "202403", "l1.png"))
            .Set("levelRes.json", Package("m03"))
            .Set("chineseBackgroundList.json", File("bg03.png"))
            .Set("badgeList.json", Items{Members{{"name", "nourl.png"}}, File("b1.png")})
            .Set("stageNumList.json", Items{Members{{"key", 1}, {"stageNum", 2}}})
            .Set("directUnlock", "1"),
        Month(144, "202403", "l2.png"),
        Json(Month(143, "202309", "l1b.png")).Set("levelRes.json", Package("m09")),
        Json(Month(143, "202210", "old.png")).Set("levelRes.json", Package("m10")),
    };
    Items years{Members{{"year", "2023"},
                        {"wordNumber", "120"},
                        {"annualCopyright", "春华秋实"},
                        {"backGround1", File("k.png")},
                        {"backGround2", File("a.png")},
                        {"yearResource", Package("y23")}}};
    // The change works on the lists before they are copied into the reply, so it can drop, alter
    // or add entries.
    if (change) change(months, years);
    // 202201 is in none of the month records. Its 7 finished words must not reach the total, which
    // is 4 + 5 = 9.
    const Items words{Members{{"monthInfo", "202403"}, {"wordCount", 10}, {"finishedWordCount", 4}},
                      Members{{"monthInfo", "202309"}, {"wordCount", 5}, {"finishedWordCount", 5}},
                      Members{{"monthInfo", "202201"}, {"wordCount", 7}, {"finishedWordCount", 7}}};
    Members park{{"monthCartoonList", months}, {"wordMonList", words}};
    // Leaving the member out is a case of its own, different from a list that holds no matching
    // year.
    if (withYears) park.emplace_back("annualResource.json", years);
    Serve({}, {}, {{"park", Members{{"today", "20240915"}}}, {"revampedPark", park}});
  }

  void Enter(const char* theme = "143") {
    Begin(
        {{"isSpecialTheme", "2"}, {"versionName", "6"}, {"themeId", theme}, {"webID", "1001"}, {"monthMax", "202403"}});
    AddScene(kMap);
    // Set before the loader is added, because the queries name these themes. The list stays the
    // same when a test enters with another theme.
    LevelProgress::Instance().ChineseCharacter_themeIdlist = {"143", "144", "145"};
    Add("NetWorkLoadChineseCharacter");
  }
  std::string Park(const std::string& key) const { return "Download/6/143/" + key; }
};

TEST_F(RevampedPark, TheFirstLoadFetchesTheYearTheCartoonsAndTheMonthsThenOpensTheMap) {
  Enter();
  ASSERT_TRUE(RunUntilScene(kMap, 5));
  const std::string query = "?version=6&themeId=143&stageMonth=202403&themeIdList=143,144,145";
  EXPECT_EQ(server.Last("*/queryAllV2").query.size(), 4u);
  EXPECT_EQ(server.Last("*/queryAllV2").body, query);
  // The list of themes goes out as numbers, while version and themeId stay text.
  EXPECT_EQ(server.Last("*/queryWordGameDetails").body,
            R"({"version":"6","themeId":"143","themeIdList":[143,144,145]})");
  // Ten files in the order of the groups: three for the year, three cartoons, then three for
  // 202403 and one for 202309. Neither old.png and m10.zip of the earlier school year nor the
  // badge without a url is among them.
  EXPECT_THAT(Fetched(), ElementsAre("k.png", "a.png", "y23.zip", "l1.png", "l2.png", "l1b.png", "b1.png", "bg03.png",
                                     "m03.zip", "m09.zip"));
  EXPECT_TRUE(Exists(Park("year_2023_ChineseCharacter_k.png")));
  // The badge without a url keeps its place in the numbering, so b1.png, the second in the list,
  // has the index 1.
  EXPECT_TRUE(Exists(Park("Level1_1_ChineseCharacter_Badge_b1.png")));
  EXPECT_TRUE(Exists(Park("Level1_0_ChineseCharacter_chinesebg_bg03.png")));
  // The cartoon of theme 144 is stored in the folder of 143 and told apart by its Level2 prefix.
  EXPECT_TRUE(Exists(Park("Level2_202403_ChineseCharacter_dicForLevelCartoon_l2.png")));
  EXPECT_TRUE(Exists("ChineseCharacter/6/143/2023/y23.ab"));
  EXPECT_TRUE(Exists("ChineseCharacter/6/143/202403/m03.ab") && Exists("ChineseCharacter/6/143/202309/m09.ab"));
  EXPECT_FALSE(Exists("ChineseCharacter/6/143/202210"));

  const auto text = ReadFile(data / Park("ResumeFromBreakPoint.json"));
  ASSERT_TRUE(text);
  const Json record = *Json::Parse(*text);
  EXPECT_THAT(NamesOf(record), ElementsAre("dicForVersion_year", "dicForLevelCartoon", "dic_Cur"));
  EXPECT_NE(text->find("\n    "), std::string::npos) << "indented";
  EXPECT_THAT(NamesOf(record["dic_Cur"]), ElementsAre("202403", "202309"));
  // The badge, the background and the package. The cartoons are counted in a group of their own,
  // also 3.
  EXPECT_EQ(record["dic_Cur"]["202403"]["allNum"].integer(), 3);
  EXPECT_EQ(record["dicForLevelCartoon"]["alreadyLoadNum"].integer(), 3);

  const LevelProgress& progress = LevelProgress::Instance();
  EXPECT_EQ(progress.currYear, "2023");
  // The newest month comes first and becomes the current one when none has been chosen.
  EXPECT_THAT(progress.CurrMonthList, ElementsAre("202403", "202309"));
  EXPECT_EQ(progress.ChineseCharacter_CurrMonth, "202403");
  EXPECT_EQ(progress.curr_AllWrods, 120);
  // This path names the downloaded archive, not the folder that it was unpacked into.
  EXPECT_EQ(progress.res.localPath, "file://" + Tools::path("6/143/year_2023_ChineseCharacter_y23.zip"));
  EXPECT_EQ(main().monthCartoonList.at("202403").badgelist.size(), 1u);
  EXPECT_EQ(main().monthCartoonlevel2List.at("202403").name, "l2.png");
  // The word counts come from a separate request and may arrive after the map has opened, hence
  // the wait.
  EXPECT_TRUE(RunUntil([&] { return progress.finishWords == 9; }, 2));
  EXPECT_TRUE(main().monthCartoonList.at("202309").allFinish);
  EXPECT_EQ(Texts(UIEventCode::StartCalculateGameTime), std::vector<std::string>{"15"});
  EXPECT_EQ(main().curr_quesType, "18");
  // The fresh pass names the year's, the cartoons' and each month's files apart.
  for (const char* line : {"下载年度资源数量: 3,资源大小", "下载定时器资源数量: 3,资源大小",
                           "下载202403月关卡1资源数量:  3", "202309月关卡1下载完成=========================",
                           "当前进度下载字节=", "检查", "versionName=6,themeid=143,2023月动画开始解压 ,解压反馈成功\")",
                           "versionName=6,themeid=143,202309月动画开始解压 ,解压反馈成功\")"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
}

// A learned count above the month's own is kept as it came, and finishes no month; only a count below none or far
// beyond what a month teaches is bounded.
TEST_F(RevampedPark, WordCountsAreKeptAsTheyCameWithinTheirBoundsAndOnlyAgreeingOnesFinishAMonth) {
  server.Override("*/queryWordGameDetails",
                  demo::Reply::Data(R"({"wordMonList":[{"monthInfo":"202403","wordCount":30,"finishedWordCount":35},)"
                                    R"({"monthInfo":"202309","wordCount":-5,"finishedWordCount":1000000}]})"));
  Enter();
  ASSERT_TRUE(RunUntilScene(kMap, 5));
  ASSERT_TRUE(RunUntil([&] { return LevelProgress::Instance().finishWords > 0; }, 2));
  // 35 stands although the month has 30 words, and 1000000 is cut to 500, so the sum is 535.
  // Below, -5 words become 0. Neither month is finished, because 35 is not 30 and 500 is not 0.
  EXPECT_EQ(LevelProgress::Instance().finishWords, 35 + 500);
  const auto& march = main().monthCartoonList.at("202403");
  EXPECT_EQ(march.finishWords, "35");
  EXPECT_EQ(march.allWords, "30");
  EXPECT_EQ(march.wordMon.finishedWordCount, 35);
  EXPECT_FALSE(march.allFinish);
  const auto& september = main().monthCartoonList.at("202309");
  EXPECT_EQ(september.allWords, "0");
  EXPECT_EQ(september.finishWords, "500");
  EXPECT_FALSE(september.allFinish);
}

TEST_F(RevampedPark, TheRouterLeadsFromTheStartMessageToTheMap) {
  Reopen();
  AddScene(kMap);
  StartLesson("loading", {{"isSpecialTheme", "2"}, {"versionName", "6"}, {"themeId", "143"}, {"monthMax", "202403"}});
  ASSERT_TRUE(RunUntilScene(kMap, 10));
  // The same number as with a direct start, 3 + 3 + 4, although this test does not set the list of
  // themes itself.
  EXPECT_EQ(Fetched().size(), 10u);
}

TEST_F(RevampedPark, LaterLoadsKeepTheDaysMonthAndFetchOnlyWhatIsDamaged) {
  Enter();
  ASSERT_TRUE(RunUntilScene(kMap, 5));
  // The key joins webID 1001, version 6 and theme 143. Entering with other values would look under
  // another key.
  Prefs().SetString("10016143chinesecurrmonth2", "202309");

  // Arrange runs just before a start, on whatever the cases before it have left behind.
  struct Case {
    std::function<void()> arrange;
    std::vector<std::string> fetched;
    const char* month;
  };
  // A month that is not in the list, 202311, gives way to the newest, and the fourth case stores
  // 202309 again for the fifth. There the server's day moves on by one, which ends the earlier
  // choice. With the record gone or empty nothing is fetched, since the files on disk are still
  // whole.
  const Case cases[] = {
      {[] {}, {}, "202309"},
      {[this] { fs::resize_file(data / Park("Level1_0_ChineseCharacter_chinesebg_bg03.png"), 3); },
       {"bg03.png"},
       "202309"},
      {[] { Prefs().SetString("10016143chinesecurrmonth2", "202311"); }, {}, "202403"},
      {[] { Prefs().SetString("10016143chinesecurrmonth2", "202309"); }, {}, "202309"},
      {[this] { server.MergeProgress(R"({"serverDay":{"shift":1}})"); }, {}, "202403"},
      {[this] { fs::remove(data / Park("ResumeFromBreakPoint.json")); }, {}, "202403"},
      {[this] { ASSERT_TRUE(WriteFile(data / Park("ResumeFromBreakPoint.json"), "")); }, {}, "202403"},
  };
  for (const Case& each : cases) {
    each.arrange();
    // Must be worked out before Enter, because the start writes the record anew. A missing record
    // and an empty one count alike.
    const bool fresh =
        !Exists(Park("ResumeFromBreakPoint.json")) || fs::file_size(data / Park("ResumeFromBreakPoint.json")) == 0;
    Enter();
    // Every pass shows the bar from its start, even with every file already there, and moves it with each file it
    // counts. The loading scene's bar is hidden once the loader takes it.
    const size_t logged = log.size();
    // The bar counts as shown only after it has been seen hidden, so the loading scene's own bar
    // cannot satisfy the check.
    bool barHidden = false, barShown = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          // The node is looked for first, since the bar cannot be asked for before its view
          // exists.
          const bool active = FindNode("LoadView") && bar().node().active();
          barHidden |= !active;
          barShown |= barHidden && active;
          return Get<Scenes>().current() == kMap;
        },
        5));
    EXPECT_TRUE(barShown) << "case " << &each - cases;
    std::vector<std::string> values;
    for (size_t line = logged; line < log.size(); ++line) {
      // The progress label's values are the lines that end in a percent sign and hold no space,
      // which leaves out longer messages.
      if (log[line].ends_with("%") && log[line].find(' ') == std::string::npos) values.push_back(log[line]);
    }
    EXPECT_GT(values.size(), 2u) << "case " << &each - cases;
    // Asking an empty vector for its last element is undefined, and the expectation above does not
    // stop the test.
    EXPECT_EQ(values.empty() ? "" : values.back(), "100%") << "case " << &each - cases;
    EXPECT_EQ(Logged("检查文件完整性"), !fresh) << "the scan of a pass that resumes its record, case " << &each - cases;
    EXPECT_EQ(Fetched(), each.fetched);
    EXPECT_EQ(LevelProgress::Instance().ChineseCharacter_CurrMonth, each.month);
    EXPECT_TRUE(Exists(Park("ResumeFromBreakPoint.json")));
    if (&each == &cases[0]) {
      EXPECT_TRUE(Logged("年度资源有游戏缓存===============year_2023_ChineseCharacter_k.png"));
      EXPECT_TRUE(Logged("202403月关卡1有游戏缓存==============="));
      EXPECT_TRUE(Logged("AllDone(dicForVersion_cur.fileNameAndPath)==True"));
      EXPECT_TRUE(Logged(R"({"alreadyLoadNum":3,"allNum":3,)")) << "the month's group as the record holds it";
      EXPECT_FALSE(Logged("不包含文件"));
    }
    if (&each == &cases[1]) {
      // The message is the same for a file that is present but cut short as for one that is not
      // there.
      EXPECT_TRUE(Logged("不包含文件" + (data / Park("Level1_0_ChineseCharacter_chinesebg_bg03.png")).string()));
      EXPECT_TRUE(Logged("202403月关卡1下载资源数量:  "));
    }
  }
}

TEST_F(RevampedPark, FaultsEndInTheQuitDialogAndTheMapStaysShut) {
  const auto serve = [this](std::function<void(Items&, Items&)> change) { return [=, this] { ServePark(change); }; };
  // A file or zip that stays wrong is damage, 070, and one that cannot be fetched is the network,
  // 036. The other cases end before the first download. The year is tested like a file name
  // because it becomes part of file and folder names.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[this] { server.Inject({Fault::WrongSize, "*/b1.png"}); }, "文件损坏070"},
      // A zip that cannot be fetched holds the park behind the network's dialog.
      {[this] { server.Inject({Fault::Status, "*/m09.zip"}); }, "网络异常,请重新登录036"},
      {[this] { server.Inject({Fault::Garbage, "*/m09.zip"}); }, "文件损坏070"},
      {[this] { server.Inject({Fault::Status, "*/queryAllV2"}); }, "网络数据异常"},
      {serve([](Items& months, Items&) {
         // The one month left lies beyond both the served day, 20240915, and the host's monthMax,
         // so there is nothing to open yet.
         months.resize(1);
         months[0].Set("levelMonth", "202410");
       }),
       "新的冒险即将开始，敬请期待！"},
      {serve([this](Items&, Items& years) {
         years[0].Set("backGround1", Json(File("k.png")).Set("name", "../../../x.png"));
       }),
       "网络数据异常"},
      {serve([](Items&, Items& years) { years[0].Set("year", "../../x"); }), "网络数据异常"},
  };
  for (const auto& [arrange, text] : cases) {
    // Each case has to begin as a first load, or files from the case before would be kept and its
    // fault not met.
    fs::remove_all(data / "Download");
    fs::remove_all(data / "ChineseCharacter");
    // A marker: damage removes this file and a network failure leaves it, which the branches below
    // check.
    ASSERT_TRUE(WriteFile(data / "Download/JsonTestDetails.json", "{}"));
    // A bundle already lying in the month's folder must not be enough to open the map.
    ASSERT_TRUE(WriteFile(data / "ChineseCharacter/6/143/202309/stale.ab", "old"));
    arrange();
    Enter();
    EXPECT_EQ(FatalDialog(), text);
    EXPECT_NE(scene(), kMap) << text;
    if (text == std::string("文件损坏070")) {
      EXPECT_FALSE(Exists("Download/JsonTestDetails.json"));
      // Asks that at least one of the two files is gone. Each fault spoils one of them, and the
      // other may well be there.
      EXPECT_FALSE(Exists(Park("Level1_1_ChineseCharacter_Badge_b1.png")) &&
                   Exists(Park("Level1_ChineseCharacter_levelRes_m09.zip")));
    } else if (text == std::string("网络异常,请重新登录036")) {
      EXPECT_TRUE(Exists("Download/JsonTestDetails.json"));
    } else {
      EXPECT_THAT(Fetched(), IsEmpty()) << text;
    }
    // Both are needed before the next case: the faults and the changed lists would otherwise stay
    // on the server.
    server.ClearFaults();
    ServePark();
  }
  // Three levels up from Download/6/143 is the data folder itself, where a name such as
  // ../../../x.png would lead.
  EXPECT_FALSE(Exists("x.png") || Exists("Download/x.png") || Exists("x"));
}

// The map opens without the year's resources, with an empty year group and nothing of the year on it, and with a
// listed month that has no record of the park's own theme: the map tells of that month itself when it is chosen.
TEST_F(RevampedPark, WithoutTheYearsResourcesOrAMonthsOwnRecordTheMapStillOpens) {
  const struct {
    const char* name;
    std::function<void(Items&, Items&)> change;
    bool withYears;
  } cases[] = {
      {"no annual resources", {}, false},
      {"none of the school year", [](Items&, Items& years) { years[0].Set("year", "2022"); }, true},
      {"a month of another theme only", [](Items& months, Items&) { months[2].Set("themeId", 144); }, true},
  };
  for (const auto& [name, change, withYears] : cases) {
    SCOPED_TRACE(name);
    fs::remove_all(data / "Download");
    fs::remove_all(data / "ChineseCharacter");
    ServePark(change, withYears);
    Enter();
    ASSERT_TRUE(RunUntilScene(kMap, 5)) << FatalDialog();
    EXPECT_EQ(Logged("年度资源未上传,列表为空"), !withYears);
    const LevelProgress& progress = LevelProgress::Instance();
    // True just for the last case, the only one whose reply has an entry for 2023. In that case
    // 202309 has moved to theme 144, so it stays in the month list but has no entry in
    // monthCartoonList.
    const bool schoolYear = std::string_view(name) == "a month of another theme only";
    EXPECT_EQ(progress.chinesecopyright, schoolYear ? "春华秋实" : "");
    EXPECT_EQ(progress.res.localPath.empty(), !schoolYear);
    EXPECT_THAT(progress.CurrMonthList, ElementsAre("202403", "202309"));
    EXPECT_EQ(main().monthCartoonList.contains("202309"), !schoolYear);
    EXPECT_TRUE(Exists("ChineseCharacter/6/143/202403/m03.ab"));
    const Json record = *Json::Parse(*ReadFile(data / Park("ResumeFromBreakPoint.json")));
    // The entry for 2022 is still counted with its three files although nothing of it reaches the
    // map. The group is empty only when the reply has no annual resources.
    EXPECT_EQ(record["dicForVersion_year"]["allNum"].integer(), withYears ? 3 : 0);
  }
}

// A package whose transfer is cut once is fetched again when the sizes are checked, and the map opens with it.
TEST_F(RevampedPark, APackageCutShortOnceIsFetchedAgainAndTheMapOpens) {
  // With times set to 1 the second transfer goes through, unlike the lasting fault on the same
  // file in the table of faults.
  server.Inject({.kind = Fault::Cut, .path = "*/m09.zip", .times = 1});
  Enter();
  ASSERT_TRUE(RunUntilScene(kMap, 5)) << FatalDialog();
  // The event is raised at the first failure and the load still goes on, so seeing it does not
  // mean that the map stays shut.
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络异常,请重新登录036"));
  EXPECT_EQ(server.Count("*/m09.zip"), 2u);
  EXPECT_TRUE(Exists("ChineseCharacter/6/143/202309/m09.ab"));
}

TEST_F(RevampedPark, TheHostsValuesAreEncodedInTheQuery) {
  // No month has a record of that theme.
  Enter("14 3");
  EXPECT_EQ(FatalDialog(), "网络数据异常");
  const demo::Request request = server.Last("*/queryAllV2");
  // The space is written as %20 while the commas of the list stay as they are. Read back as a
  // field, the value is the host's text again.
  EXPECT_EQ(request.body, "?version=6&themeId=14%203&stageMonth=202403&themeIdList=143,144,145");
  EXPECT_EQ(request.Field("themeId"), "14 3");
}

}  // namespace
}  // namespace tumbo
