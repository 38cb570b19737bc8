/*
 * Runs WordListDownload against a served park and checks what it asks for, writes and reports
 * before CNWordList opens. ServePark builds the server's lesson, Enter sets up a visit and adds
 * the loader, and Revisit adds another loader in the same run, on top of the state the first one
 * left. The tests look at the server's record, the Download/CNWordList folder, CNData and the log.
 * One test goes through the routers instead, from the start message to a level's game.
 */
#include "core/cn_data.h"
#include "core/theme_state.h"
#include "engine/scene/scenes.h"
#include "tests/download/loader_test.h"

namespace tumbo {
namespace {

using demo::Fault;

class WordList : public LoaderTest {
 protected:
  // Every test starts with a park already served; one that needs another calls ServePark again
  // before its visit.
  WordList() { ServePark(); }

  // A picture record whose size is text, as the park's cartoons have it.
  Json Cartoon(const std::string& name, const std::string& size = "10") {
    return Json(File(name)).Set("size", size).Set("Key", "5");
  }
  // Apart from the cartoon every theme names the same pictures, so a visit to three themes shows
  // whether a shared path is fetched once. The second trophyAll record has the word "ten" for its
  // size, and the first test expects only all0.png in that folder.
  Json Theme(const std::string& id, const std::string& cartoon) {
    return Members{{"content", Members{{"cartoon", Cartoon(cartoon)}, {"stars", 2}, {"number", 10}, {"quantity", 5}}},
                   {"background.json",
                    Items{Json(File("bg9.png")).Set("month", "202409"), Json(File("bg8.png")).Set("month", "202408")}},
                   {"trophy.json", Items{File("t0.png"), File("t1.png")}},
                   {"trophyAll", Items{Cartoon("all0.png"), Cartoon("all1.png", "ten")}},
                   {"trophyBackground1.json", File("wall1.png")},
                   {"trophyBackground2.json", File("wall2.png")},
                   {"stage", 2},
                   {"id", id}};
  }
  // All seven themes are served, whichever a test enters with. firstCartoon touches theme 23
  // alone, routes go in under their own member, and extra is appended to the lesson as further
  // members.
  void ServePark(const std::string& firstCartoon = "c23.png", Members routes = {}, Members extra = {}) {
    Members themes;
    for (const char* id : {"19", "20", "23", "24", "25", "27", "28"}) {
      // id is a const char*, so the comparison goes through std::string; against a bare literal it
      // would compare pointers, not text.
      themes.emplace_back(id, Theme(id, id == std::string("23") ? firstCartoon : fmt::format("c{}.png", id)));
    }
    Members lesson{{"park", Members{{"today", "20240903"}, {"themes", themes}}}, {"routes", std::move(routes)}};
    for (auto& member : extra) lesson.push_back(std::move(member));
    Serve({}, {}, std::move(lesson));
  }

  // The park's entry as its router leaves it.
  void Enter(const char* theme = "23", const char* server = "0", std::vector<std::string> themes = {"23", "24", "25"}) {
    // CNData is filled after Begin and before Add, so the loader finds its version and themes in
    // place. The requests follow the list in CNWthemeId, not the single theme given to Begin.
    Begin({{"isSpecialTheme", "2"}, {"versionName", "6"}, {"themeId", theme}, {"severType", server}});
    for (const char* scene : {"CNWordList", "CNWordCup"}) AddScene(scene);
    CNData::Instance().CNWversion = "6";
    CNData::Instance().CNWthemeId = std::move(themes);
    Add("WordListDownload");
  }
  // Another visit in the same run.
  void Revisit() {
    // Cleared first, so that what is fetched or counted afterwards belongs to this visit alone.
    server.ClearRecord();
    AddLoader("WordListDownload", SceneRoot().AddChild("Loader"));
  }
  // Sorted, so that a test does not depend on the order in which the requests arrive; a theme
  // asked for twice stays in the list twice.
  std::vector<std::string> Themes(std::string_view path) {
    std::vector<std::string> asked;
    for (const auto& request : server.Requests(path)) asked.push_back(request.Field("themeId"));
    std::ranges::sort(asked);
    return asked;
  }
};

TEST_F(WordList, TheFirstVisitFetchesTheThreeThemesPicturesAndOpensTheList) {
  Enter();
  ASSERT_TRUE(RunUntilScene("CNWordList", 5));
  EXPECT_EQ(Themes("*/queryAll"), (std::vector<std::string>{"23", "24", "25"}));
  const demo::Request request = server.Last("*/queryAll");
  EXPECT_EQ(request.Field("version"), "6");
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.Header("User-Agent"), "Darwin");
  EXPECT_EQ(request.Header("code"), "*");
  EXPECT_EQ(request.Header("Authorization"), main().TestToken);
  EXPECT_EQ(request.Header("referer"), settings.referer);

  EXPECT_TRUE(Exists("Download/CNWordList/23/c23.png") && Exists("Download/CNWordList/25/c25.png"));
  EXPECT_THAT(FilesIn("Download/CNWordList/trophyAll"), ElementsAre("all0.png"));
  // The park's day is 20240903, so the record for month 202409 is wanted, and bg8.png, for 202408,
  // must not be fetched.
  EXPECT_TRUE(Exists("Download/CNWordList/bg9.png") && !Exists("Download/CNWordList/bg8.png"));
  EXPECT_TRUE(Exists("Download/CNWordList/t1.png") && Exists("Download/CNWordList/wall2.png"));
  EXPECT_EQ(std::ranges::count(Fetched(), "t0.png"), 1) << "each path once per visit";
  const CNData& park = CNData::Instance();
  EXPECT_EQ(park.downloadedPath.at("cartoon24"), "file://" + Tools::path("CNWordList/24/c24.png"));
  EXPECT_EQ(park.LevelStarNumber.at("25"), 2);
  EXPECT_EQ(Texts(UIEventCode::StartCalculateGameTime), std::vector<std::string>{"6"});
  EXPECT_EQ(
      std::ranges::count_if(log, [](const std::string& line) { return line.ends_with("历史奖杯图片数量======2"); }), 6)
      << "once for each of the two trophies of each theme";

  // Again in the run, nothing is fetched; a renamed cartoon is, under its key; the gallery opens once when asked.
  CNData::Instance().JumpAchievement = 1;
  Revisit();
  // JumpAchievement is set once for the two visits that follow. This one opens CNWordCup, and the
  // next opens CNWordList, which shows that the wish was used up.
  ASSERT_TRUE(RunUntilScene("CNWordCup", 5));
  EXPECT_THAT(Fetched(), IsEmpty());
  ServePark("c23b.png");
  Revisit();
  ASSERT_TRUE(RunUntilScene("CNWordList", 5));
  EXPECT_THAT(Fetched(), ElementsAre("c23b.png"));
  EXPECT_EQ(CNData::Instance().downloadPath.at("cartoon23"), Tools::path("CNWordList/23/c23b.png"));
}

// Server type 0 leads to queryAllTest for theme 20 but to queryAll for theme 23 in the first test,
// so the type alone does not decide the address. The second visit lists theme 19 twice and expects
// two requests for it.
TEST_F(WordList, TheServerAndThemeChooseTheRequests) {
  Enter("20", "0", {"20", "27", "28"});
  ASSERT_TRUE(RunUntilScene("CNWordList", 5));
  EXPECT_EQ(Themes("*/queryAllTest"), (std::vector<std::string>{"20", "27", "28"}));
  Enter("19", "1", {"19", "20", "19"});
  ASSERT_TRUE(RunUntilScene("CNWordList", 5));
  EXPECT_EQ(Themes("*/queryAll"), (std::vector<std::string>{"19", "19", "20"}));
}

TEST_F(WordList, EachReplyFetchesItsOwnPicturesAndTheListWaitsForAll) {
  Enter();
  // Only c24.png is held back. The pictures of the other two themes must arrive without it, yet
  // the scene may not change until Release lets the last one through.
  Stall("c24.png");
  RunFor(2);
  EXPECT_TRUE(Exists("Download/CNWordList/23/c23.png") && Exists("Download/CNWordList/25/c25.png"));
  EXPECT_NE(scene(), "CNWordList");
  Release();
  EXPECT_TRUE(RunUntilScene("CNWordList", 5));
}

TEST_F(WordList, OnlyTheServerMonthsBackgroundIsFetched) {
  // Shift 0 keeps the park's 20240903. Shift -3 goes back over the month's start to 20240831,
  // which lies in 202408, so bg8.png is due instead.
  for (const auto& [shift, background] : {std::pair{0, "bg9.png"}, std::pair{-3, "bg8.png"}}) {
    server.MergeProgress(fmt::format(R"({{"serverDay":{{"shift":{}}}}})", shift));
    Enter();
    ASSERT_TRUE(RunUntilScene("CNWordList", 5));
    EXPECT_EQ(std::ranges::count_if(Fetched(), [](const std::string& name) { return name.starts_with("bg"); }), 1);
    EXPECT_TRUE(Exists(std::string("Download/CNWordList/") + background));
    EXPECT_EQ(Get<ThemeReplies>().model.at("24").data.today, shift == 0 ? "20240903" : "20240831");
  }
}

TEST_F(WordList, TheRoutersLeadFromTheStartMessageToTheListAndFromALevelToItsGame) {
  const Json word = Question(1, "18", {}, "2");
  // Served under theme 24 and key 5, the same two values that the test later puts into themeId and
  // LevelKey; they come back in the query of the last resourceNew request.
  const Json checkpoint =
      Members{{"type", "2"},
              {"resourceContent.json", Members{{"stemList", File("a.png")}, {"goldAnimation", Package("gold")}}}};
  Members modules;
  for (const char* theme : {"23", "24", "25"}) modules.emplace_back(theme, Items{word, word, word});
  ServePark("c23.png", {}, {{"modules", modules}, {"checkpoints", Members{{"24", Members{{"5", checkpoint}}}}}});

  Reopen();
  for (const char* scene : {"CNWordList", "ThreeWordGame1"}) AddScene(scene);
  StartLesson("loading", {{"isSpecialTheme", "2"}, {"versionName", "6"}, {"themeId", "23"}, {"severType", "0"}});
  ASSERT_TRUE(RunUntilScene("CNWordList", 10));
  // No themes were set by hand as Enter does, so three requests mean that the routers chose them
  // on the way from the start message.
  EXPECT_EQ(server.Count("*/queryAll"), 3u);

  // The level list's second level, as it hands over to the loading scene.
  CNData& park = CNData::Instance();
  park.ThirdGameData = {2, 0, 1};
  park.LevelKey = "5";
  main().themeId = "24";
  main().download = 1;
  LoadScene("LoadScene");
  ASSERT_TRUE(RunUntilScene("ThreeWordGame1", 10));
  EXPECT_EQ(server.Last("*/resourceNew").query,
            (demo::Fields{{"version", "6"}, {"themeId", "24"}, {"key", "5"}, {"type", "2"}}));
  EXPECT_TRUE(Exists("AssetBundle/wordgame/2/gold.ab"));
  EXPECT_TRUE(main().isdownloadWordres1 && park.isdownloadfinsh);
}

// A new run fetches every picture again; only one of another size than the reply's is called damaged.
TEST_F(WordList, ANewRunFetchesEveryPictureAgainAndCallsOnlyAWrongSizeDamaged) {
  Enter();
  ASSERT_TRUE(RunUntilScene("CNWordList", 5));
  Reopen();
  // The stored picture is swapped for the five bytes of "short" between the two runs, hence the
  // size of 5 in the log line. The other pictures keep their right size, so they are fetched again
  // without that line.
  ASSERT_TRUE(WriteFile(data / "Download/CNWordList/t1.png", "short"));
  server.ClearRecord();
  // Lines of the first run would otherwise be searched as well.
  log.clear();
  Enter();
  ASSERT_TRUE(RunUntilScene("CNWordList", 5));
  for (const char* picture : {"c23.png", "c24.png", "bg9.png", "t0.png", "t1.png", "all0.png", "wall1.png"}) {
    EXPECT_EQ(std::ranges::count(Fetched(), picture), 1) << picture;
  }
  std::vector<std::string> damaged;
  for (const std::string& line : log) {
    if (line.find("文件损坏,删除重下") != line.npos) damaged.push_back(line);
  }
  ASSERT_EQ(damaged.size(), 1u) << testing::PrintToString(damaged);
  EXPECT_THAT(damaged[0], testing::HasSubstr("CNWordList/t1.png"));
  EXPECT_THAT(damaged[0], testing::HasSubstr("实际大小=5"));
}

TEST_F(WordList, AnyFaultEndsInTheQuitDialogWithNoScene) {
  // A reply with the usual code 200 whose data has a day but no theme content; it replaces the
  // park's own answer to queryAll.
  const auto noContent = Members{{"*/queryAll", Members{{"code", "200"}, {"data", Members{{"today", "20240903"}}}}}};
  // Each case pairs a way to break the park with the text that must follow. The same picture gives
  // 043 when its size is wrong and 042 when its download fails.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[this] { server.Inject({Fault::WrongSize, "*/t1.png"}); }, "网络异常043"},
      {[this] { server.Inject({Fault::Status, "*/t1.png"}); }, "网络异常042"},
      {[this] { server.Inject({Fault::Status, "*/queryAll"}); }, "网络数据异常035"},
      {[this] { server.Inject({Fault::Garbage, "*/queryAll"}); }, "网络数据数据错误025"},
      {[&] { ServePark("c23.png", noContent); }, "网络数据数据错误025"},
      {[this] { ServePark("../../x.png"); }, "网络数据数据错误025"},
  };
  for (const auto& [arrange, text] : cases) {
    arrange();
    Enter();
    EXPECT_EQ(FatalDialog(), text);
    EXPECT_EQ(Get<Scenes>().current(), "LoadScene") << text;
    // Three themes are asked for, yet exactly one event may be sent, with the same text as the
    // dialog.
    EXPECT_EQ(Texts(UIEventCode::NetErrorQuit), std::vector<std::string>{text});
    if (text == std::string_view("网络异常042")) {
      EXPECT_TRUE(std::ranges::any_of(log, [](const std::string& line) {
        return line.find("汉字游戏资源下载错误: http") != line.npos && line.ends_with("/t1.png");
      })) << "the failed download is logged by its address";
    }
    // Clearing the faults and serving the usual park again undoes both ways of arranging a case,
    // so none carries over into the next.
    server.ClearFaults();
    ServePark();
  }
  // Counted from Download/CNWordList/23, the name ../../x.png leads to Download/x.png; nothing may
  // have been written there or one folder higher.
  EXPECT_FALSE(Exists("x.png") || Exists("Download/x.png"));

  // An empty list of themes ends in a dialog of its own, before a single request is sent.
  Enter("23", "0", {});
  EXPECT_EQ(FatalDialog(), "网络数据异常034");
  EXPECT_EQ(server.Count("*/queryAll"), 0u);
}

}  // namespace
}  // namespace tumbo
