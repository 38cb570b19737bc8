/*
 * Runs the loaders that fetch a single level: the word game, the revamped park, the character
 * test, logical thinking and the challenge. The loader is chosen by name, while the message,
 * main(), LevelProgress and CNData decide which route it takes. A run asks the server for the
 * level's resources, stores the files in a cache folder, unpacks the packages and then opens a
 * scene, raises flags for a waiting game or shows a dialog. For the word game two loaders work as
 * a pair on shared flags, so the tests add both. Each test sets its state first and adds the
 * loader last.
 */
#include "core/cn_data.h"
#include "engine/scene/clock.h"
#include "engine/scene/scenes.h"
#include "tests/download/loader_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using demo::Fault;

constexpr char kFixed[] = "NetWorkLoadSceneResFixed", kOlder[] = "NetWorkLoadSceneRes";
constexpr char kWordGame[] = "ThreeWordGame1";

// Registered under the name of the list loader, so a test can see that it was added without
// running it.
struct ListStub : Component {};

class CheckpointLoaders : public LoaderTest {
 protected:
  // The two JSON members stand at the end of the class, but they are initialised before this body
  // runs and can be served here.
  CheckpointLoaders() { ServeCheckpoints(); }

  // The same checkpoint is offered for theme 19 under key 5 and for theme 144 under key 8. Further
  // members are appended behind the defaults, which lets a test put its own "checkpoints" or
  // "routes" into the lesson.
  void ServeCheckpoints(Members more = {}) {
    Members lesson{{"checkpoints", Members{{"19", Members{{"5", checkpoint}}}, {"144", Members{{"8", checkpoint}}}}},
                   {"characterTest", Members{{"5", Members{{"resourceContent.json", test}}},
                                             {"7", Members{{"resourceContent.json", test}}}}}};
    for (auto& member : more) lesson.push_back(std::move(member));
    Serve({Question(1, "20", {{"explain", File("think.mp3")}})}, {{"reqNum", 2}}, std::move(lesson));
  }

  // A level of the first park as its list leaves it, with the theme loader beside, as the router adds them.
  void ChooseLevel(const std::string& subType = "2", const char* edition = "6", const char* theme = "19") {
    Begin({{"isSpecialTheme", "2"}, {"versionName", edition}, {"themeId", theme}});
    // Four equal questions are needed because the index below is 3. That index also names the
    // folder AssetBundle/wordgame/3 which the tests look into.
    main().testDetails.assign(4, *ReadJson<TestDetails>(Question(1, "18", {}, subType).Dump()));
    main().currentgamedown = main().testDetails[3];
    LevelProgress::Instance().CurrQuesIndex = 3;
    CNData::Instance().LevelKey = "5";
  }
  // The comparison is one of addresses, not of text, so pass kFixed or kOlder themselves. The toy
  // loader is added before its partner.
  void AddPair(const char* checkpoint = kFixed) {
    Add(checkpoint == kFixed ? "NetWorkLoadToyFixed" : "NetWorkLoadToy");
    Add(checkpoint);
  }

  std::string Body(std::string_view path) { return server.Last(path).body; }

  // Covers the shapes a resource can have: one file, a list of files and two packages. The type
  // goes in front of the stored name, followed by the key, so a.png is kept as 2_stemList_a.png.
  const Json checkpoint = Members{{"type", "2"},
                                  {"resourceContent.json", Members{{"stemList", File("a.png")},
                                                                   {"trueAudioList", Items{File("yes.mp3")}},
                                                                   {"settleAnimation", Package("settle")},
                                                                   {"goldAnimation", Package("gold")}}}};
  const Json test = Members{{"subjectAudio", File("t.mp3")}, {"resource", Package("scenery")}};
};

// Follows one level through the whole route, then loads it a second time to show that nothing is
// fetched again.
TEST_F(CheckpointLoaders, AWordLevelOpensOnceItsSceneryIsUnpacked) {
  ChooseLevel();
  // Holds the answer back, so that the check below can prove that the game does not open before
  // its resources are there.
  Stall("resourceNew", Fault::Stall);
  AddPair();
  RunFor(2);
  EXPECT_NE(scene(), kWordGame);
  // The level starts at the normal pace, whatever slowed the clock while it loaded.
  SetTimeScale(0.5f);
  Release();
  ASSERT_TRUE(RunUntilScene(kWordGame));
  EXPECT_EQ(Get<Clock>().timeScale, 1);
  // The query repeats what ChooseLevel set: version, theme and level key, and as type the subtype
  // "2".
  EXPECT_EQ(server.Last("*/resourceNew").query,
            (demo::Fields{{"version", "6"}, {"themeId", "19"}, {"key", "5"}, {"type", "2"}}));
  EXPECT_THAT(Fetched(), ElementsAre("a.png", "yes.mp3", "settle.zip", "gold.zip"));
  EXPECT_EQ(main().quesContents->stemList.localPath, "file://" + Tools::path("wordgame/2_stemList_a.png"));
  EXPECT_TRUE(Exists("Download/wordgame/2_stemList_a.png") && Exists("Download/wordgame/2_trueAudioList_yes.mp3"));
  // Both packages are unpacked into the folder of question 3 by the time the scene opens.
  EXPECT_TRUE(Exists("AssetBundle/wordgame/3/gold.ab") && Exists("AssetBundle/wordgame/3/settle.ab"));
  const auto text = ReadFile(data / "Download/wordgame/ResumeFromBreakPoint.json");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find('\n'), std::string::npos) << "compact";
  ASSERT_EQ(Record("wordgame").size(), 1u);
  // The record starts with the version and theme it belongs to, and counts the four files of this
  // level.
  EXPECT_TRUE(Record("wordgame")[0].Dump().starts_with(R"({"version":"6","themeId":"19","alreadyLoadNum":4,)"));
  EXPECT_TRUE(main().isdownloadWordres1 && CNData::Instance().isdownloadfinsh);

  ChooseLevel();
  AddPair();
  ASSERT_TRUE(RunUntilScene(kWordGame));
  EXPECT_THAT(Fetched(), IsEmpty());
}

TEST_F(CheckpointLoaders, TheFirstSubTypeAsksForTheOlderResource) {
  ChooseLevel("1");
  AddPair();
  ASSERT_TRUE(RunUntilScene(kWordGame));
  // With subtype "1" the query has no type at all, and the path is /resource instead of
  // /resourceNew.
  EXPECT_EQ(server.Last("*/resource").query, (demo::Fields{{"version", "6"}, {"themeId", "19"}, {"key", "5"}}));
  // The key's prefix is the reply's type, whatever was asked.
  EXPECT_TRUE(Exists("Download/wordgame/2_stemList_a.png"));
}

// Two changed records are tried against a cache that is complete. A record with one file fewer
// than the answer is not trusted to resume: the full pass finds the files whole, fetches none and
// writes four entries. A record with a fifth file resumes, fetches only old.png and keeps all
// five.
TEST_F(CheckpointLoaders, ARecordThatLacksAFileGivesAFullPassAndOneWithMoreResumes) {
  ChooseLevel();
  AddPair();
  ASSERT_TRUE(RunUntilScene(kWordGame));
  const std::string path = (data / "Download/wordgame/ResumeFromBreakPoint.json").string();
  const Json entry = Record("wordgame")[0];

  Json lacking = entry;
  Json::Object table = entry["dictionarys"].members();
  table.erase(table.begin());
  lacking.Set("dictionarys", table);
  Json extra = entry;
  Json::Object more = entry["dictionarys"].members();
  more.emplace_back("2_stemList_old.png", Members{{"url", File("old.png")["url"]}, {"size", 10}});
  extra.Set("dictionarys", more);

  const std::tuple<Json, std::vector<std::string>, size_t> cases[] = {{lacking, {}, 4}, {extra, {"old.png"}, 5}};
  for (const auto& [stored, fetched, kept] : cases) {
    // The record must be on disk before the pair is added, since the loader reads it to choose
    // between the two ways.
    ASSERT_TRUE(WriteFile(path, Json(Members{{"dicForVersions", Items{stored}}}).Dump()));
    ChooseLevel();
    AddPair();
    ASSERT_TRUE(RunUntilScene(kWordGame));
    EXPECT_EQ(Fetched(), fetched);
    EXPECT_EQ(Record("wordgame").at(0)["dictionarys"].members().size(), kept);
  }
  // The resume named the files that it found whole, and counted the one it fetched.
  EXPECT_TRUE(Logged("路径=" + (data / "Download/wordgame/2_stemList_a.png").string() + "\n,应有大小="));
  EXPECT_TRUE(Logged("下载资源数量:  5"));
}

// Each row prepares one fault and names the text it must end in. The rows cover a bad level key,
// bad answers, a name that climbs out of the folder, and files that come wrong, not at all or not
// as a package.
TEST_F(CheckpointLoaders, TheWordRouteEndsInTheDialogOnAnyFault) {
  // Replaces the whole answer of this one request, which allows replies that the server would not
  // make from a lesson.
  const auto Answer = [this](Json reply) { ServeCheckpoints({{"routes", Members{{"*/resourceNew", reply}}}}); };
  const Json escaping =
      Json(checkpoint).Set("resourceContent.json", Members{{"stemList", File("x").Set("name", "../../x")}});
  struct Case {
    std::function<void()> arrange;
    const char* text;
  };
  const Case cases[] = {
      {[] { CNData::Instance().LevelKey.clear(); }, "数据异常066"},
      {[] { CNData::Instance().LevelKey = "five"; }, "网络数据异常"},
      {[this] { server.Inject({Fault::Status, "*/resourceNew"}); }, "网络异常(500)"},
      {[&] { Answer(Members{{"code", "200"}}); }, "网络数据异常(Title)"},
      {[&] { Answer(Members{{"data", Members{{"type", "2"}}}}); }, "网络数据异常(Content)"},
      {[&] { Answer(Members{{"data", Members{{"type", "x"}, {"resourceContent", "{}"}}}}); }, "网络数据异常"},
      {[this] { server.Inject({Fault::Empty, "*/resourceNew"}); }, "网络数据异常(Title)"},
      {[&] { ServeCheckpoints({{"checkpoints", Members{{"19", Members{{"5", escaping}}}}}}); }, "网络数据异常"},
      {[this] { server.Inject({Fault::WrongSize, "*/a.png"}); }, "文件损坏064"},
      {[this] { server.Inject({Fault::Status, "*/gold.zip"}); }, "网络异常,请重新登录036"},
      {[this] { server.Inject({Fault::Garbage, "*/gold.zip"}); }, "文件损坏064"},
  };
  for (const Case& each : cases) {
    // Files kept from the row before would not be fetched again, and the download faults would
    // then have nothing to spoil.
    fs::remove_all(data / "Download");
    ChooseLevel();
    // Each row starts with a saved list in place. The check behind the loop finds it gone, so the
    // failed load of the last row has removed it.
    ASSERT_TRUE(WriteFile(data / "Download/JsonTestDetails.json", "{}"));
    each.arrange();
    AddPair();
    EXPECT_EQ(FatalDialog(), each.text);
    EXPECT_NE(scene(), kWordGame);
    EXPECT_FALSE(main().isdownloadWordres0);
    server.ClearFaults();
    // Some rows replaced the lesson, so the usual one is put back for the next row.
    ServeCheckpoints();
  }
  EXPECT_FALSE(Exists("Download/x"));
  EXPECT_FALSE(Exists("Download/JsonTestDetails.json"));
}

// With isautomaticskip set, a running game fetches its next question behind the scenes. The test
// goes through failure, success and the case in which the game stops waiting before the failure
// comes.
TEST_F(CheckpointLoaders, InTheBackgroundAFailureStaysSilentAndOnlyTheOwnPairRaisesTheFlags) {
  for (const Fault& fault : {Fault{Fault::Status, "*/resourceNew"}, Fault{Fault::WrongSize, "*/yes.mp3"}}) {
    fs::remove_all(data / "Download");
    ChooseLevel();
    main().isautomaticskip = true;
    // The game is paused while it waits. The load has to go on although game time stands still,
    // and must not start the clock itself.
    SetTimeScale(0);
    // A pair that died with its scene left this behind.
    main().isdownloadWordres0 = true;
    // The number of visits shows a reopened scene too, which a comparison of names would miss.
    const int visits = Get<Scenes>().visits();
    server.Inject(fault);
    Node& game = SceneRoot().AddChild("Game");
    AddLoader("NetWorkLoadToyFixed", game);
    AddLoader(kFixed, game);
    RunFor(3);
    EXPECT_FALSE(DialogShown());
    EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());
    // The flag left over from the dead pair must not be taken for this pair's result: after a
    // failure neither sign of success may be raised.
    EXPECT_FALSE(main().isdownloadWordres1 || CNData::Instance().isdownloadfinsh);
    EXPECT_EQ(Get<Clock>().timeScale, 0);
    EXPECT_EQ(Get<Scenes>().visits(), visits);
    server.ClearFaults();
  }

  fs::remove_all(data / "Download");
  ChooseLevel();
  const int visits = Get<Scenes>().visits();
  main().isautomaticskip = true;
  SetTimeScale(0);
  // With one package held back, the other files can arrive but the level is not complete, so the
  // flag has to stay down until Release.
  Stall("gold.zip");
  Node& game = SceneRoot().AddChild("Game");
  AddLoader("NetWorkLoadToyFixed", game);
  AddLoader(kFixed, game);
  RunFor(1);
  EXPECT_FALSE(main().isdownloadWordres1);
  Release();
  ASSERT_TRUE(RunUntil([&] { return main().isdownloadWordres1; }, 3));
  EXPECT_TRUE(CNData::Instance().isdownloadfinsh && Exists("AssetBundle/wordgame/3/gold.ab"));
  EXPECT_EQ(Get<Clock>().timeScale, 0) << "the game that fetches its next question stays paused behind its window";
  EXPECT_EQ(Get<Scenes>().visits(), visits);

  // Once the level has ended, nobody waits in the background any more: a fetch that fails then says so.
  fs::remove_all(data / "Download");
  ChooseLevel();
  main().isautomaticskip = true;
  // The stalled first file keeps the load open while the test changes the flag; the second file is
  // the one that will fail.
  Stall("a.png");
  server.Inject({Fault::WrongSize, "*/yes.mp3"});
  Node& late = SceneRoot().AddChild("Game");
  AddLoader("NetWorkLoadToyFixed", late);
  AddLoader(kFixed, late);
  RunFor(1);
  // Must happen before Release, so that the failure is met when nobody waits in the background any
  // longer. It then ends in the dialog.
  main().isautomaticskip = false;
  Release();
  EXPECT_EQ(FatalDialog(), "文件损坏064");
}

// Both pairs stop at a package that does not unpack, and say so, rather than open the game without it.
TEST_F(CheckpointLoaders, APackageThatDoesNotUnpackEndsEitherPairInTheDialog) {
  for (const char* checkpoint : {kFixed, kOlder}) {
    // The first pair may leave files behind that would spare the second one its fetch, so both
    // folders are emptied.
    fs::remove_all(data / "Download");
    fs::remove_all(data / "AssetBundle");
    server.ClearFaults();
    ChooseLevel();
    server.Inject({Fault::Garbage, "*/gold.zip"});
    AddPair(checkpoint);
    EXPECT_EQ(FatalDialog(), "文件损坏064") << checkpoint;
    // The dialog alone does not prove that the load has stopped; two more seconds show that the
    // game does not open behind it.
    RunFor(2);
    EXPECT_NE(scene(), kWordGame);
    EXPECT_FALSE(main().isdownloadWordres0 || main().isdownloadWordres1);
    EXPECT_FALSE(Exists("AssetBundle/wordgame/3/gold.ab"));
  }
}

TEST_F(CheckpointLoaders, TheOlderPairComparesVersionsAndKeepsNoRecord) {
  ChooseLevel();
  // The package comes with the wrong size once and is fetched again, which is why gold.zip appears
  // twice in the list below.
  server.Inject({.kind = Fault::WrongSize, .path = "*/gold.zip", .times = 1});
  AddPair(kOlder);
  ASSERT_TRUE(RunUntilScene(kWordGame));
  EXPECT_THAT(Fetched(), UnorderedElementsAre("a.png", "yes.mp3", "settle.zip", "gold.zip", "gold.zip"));
  EXPECT_FALSE(Exists("Download/wordgame/ResumeFromBreakPoint.json"));
  EXPECT_TRUE(Exists("AssetBundle/wordgame/3/gold.ab"));
  const auto saved = Json::Parse(*ReadFile(data / "Download/JsonTestDetails.json"));
  EXPECT_EQ((*saved)["data"]["type"].text(), "2");
  EXPECT_TRUE(Logged("文件保存成功,开始解压文件============"));

  // The list is saved only after a download, and a damaged file of the same version is fetched as it arrives.
  fs::resize_file(data / "Download/wordgame/2_stemList_a.png", 3);
  ChooseLevel();
  AddPair(kOlder);
  ASSERT_TRUE(RunUntilScene(kWordGame));
  EXPECT_THAT(Fetched(), ElementsAre("a.png"));

  // A download of the same version writes the saved list back as it stood, not this answer.
  Json kept = *saved;
  // The server's answer has no such member, so finding it after the load proves that the saved
  // list was written back.
  kept.Set("kept", "yes");
  ASSERT_TRUE(WriteFile(data / "Download/JsonTestDetails.json", kept.Dump()));
  // One missing file forces a download, and without a download the list would not be written at
  // all.
  fs::remove(data / "Download/wordgame/2_trueAudioList_yes.mp3");
  ChooseLevel();
  AddPair(kOlder);
  ASSERT_TRUE(RunUntilScene(kWordGame));
  EXPECT_THAT(Fetched(), ElementsAre("yes.mp3"));
  EXPECT_EQ((*Json::Parse(*ReadFile(data / "Download/JsonTestDetails.json")))["kept"].text(), "yes");
}

// This park sends its level as a JSON body and opens a different game. Unlike the word route, two
// of its failures are shown even when the load runs in the background.
TEST_F(CheckpointLoaders, TheRevampedParkPostsItsLevelAndFailsInTheBackgroundToo) {
  const auto choose = [&] {
    ChooseLevel("2", "6", "143");
    LevelProgress& progress = LevelProgress::Instance();
    progress.ChineseCharacter_themeIdlist = {"143", "144", "145"};
    progress.ChineseCharacter_themeId = "144";
    progress.ChineseCharacter_CurrMonth = "202403";
    // The two tables get different keys, 1 and 8, to show which of them is used: the request below
    // carries 8, the key of the second one.
    main().monthCartoonList["202403"].levelCartoon.key = 1;
    main().monthCartoonlevel2List["202403"].key = 8;
    AddScene("ThreeWordGameV2");
  };
  choose();
  AddPair();
  ASSERT_TRUE(RunUntilScene("ThreeWordGameV2", 5));
  EXPECT_EQ(Body("*/queryResourceV4"), R"({"version":6,"themeId":"144","stageMonth":202403,"key":8,"type":"2"})");
  EXPECT_TRUE(Exists("Download/ChineseCharacterNewres/2_stemList_a.png"));

  // A failed request shows its text. A month that is in neither table ends the load without a
  // word. An empty text in a row means that no event is expected.
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[this] { server.Inject({Fault::Status, "*/queryResourceV4"}); }, "网络异常039"},
      {[] { LevelProgress::Instance().ChineseCharacter_CurrMonth = "202402"; }, ""},
      {[this] {
         // The assignment on the right creates a table entry for this month, so the lookup
         // succeeds. What fails is the month itself, which is sent as a number and cannot be read
         // as one.
         LevelProgress::Instance().ChineseCharacter_CurrMonth = main().monthCartoonlevel2List["2024-3"].name = "2024-3";
       },
       "数据异常"},
  };
  for (const auto& [arrange, text] : cases) {
    choose();
    main().isautomaticskip = true;
    arrange();
    AddLoader(kFixed, SceneRoot().AddChild("Game"));
    RunFor(2);
    EXPECT_EQ(Texts(UIEventCode::NetErrorQuit), *text ? std::vector<std::string>{text} : std::vector<std::string>{});
    EXPECT_FALSE(DialogShown() && !*text);
    server.ClearFaults();
  }
}

// The question index 1 picks the second page, so the type sent is its "5" and not the "6" of the
// first page.
TEST_F(CheckpointLoaders, TheCharacterTestTakesItsMonthsTypeAndUnpacksIntoItsCache) {
  const auto choose = [&](const char* month, const char* type) {
    Begin({{"isSpecialTheme", "2"}, {"versionName", "5"}, {"themeId", "129"}, {"monthMax", "202409"}});
    main().ChineseCharacter_pageList.resize(2);
    main().ChineseCharacter_pageList[0].monthNumber = "202408";
    main().ChineseCharacter_pageList[0].type = "6";
    main().ChineseCharacter_pageList[1].monthNumber = month;
    main().ChineseCharacter_pageList[1].type = type;
    main().restype.clear();
    main().curr_quesType = "27";
    main().curr_subType = "1";
    LevelProgress::Instance().CurrQuesIndex = 1;
    Add(kFixed);
  };
  choose("202409", "5");
  // This route opens no scene; success is told by the flag that the waiting game reads.
  ASSERT_TRUE(RunUntil([&] { return main().downloadNextSucceedAndRight; }, 5));
  EXPECT_EQ(Body("*/queryResourceV3"), R"({"version":5,"themeId":129,"type":"5"})");
  EXPECT_TRUE(Exists("Download/ChineseCharactertest/res/0_subjectAudio_t.mp3"));
  // The package is unpacked beside the files in the download cache, not below AssetBundle as in
  // the word game.
  EXPECT_TRUE(Exists("Download/ChineseCharactertest/res/scenery.ab"));

  choose("202407", "5");
  EXPECT_EQ(FatalDialog(), "新的冒险即将开始，敬请期待！");
  // The server does have an answer for type "7", but the loader does not take it: it sends the
  // event asking for a newer app and fetches nothing.
  choose("202409", "7");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameVersionNotExist, 3));
  EXPECT_EQ(Texts(UIEventCode::GameVersionNotExist), std::vector<std::string>{"APP版本过低,请更新后继续精彩内容"});
  EXPECT_THAT(Fetched(), IsEmpty());
}

// At level 1 the loader neither asks for the list nor adds the list loader. At level 2 it posts
// once, puts the answer into main() and adds the list loader to its own node, which is then the
// one to fetch the files.
TEST_F(CheckpointLoaders, ALaterLogicalThinkingLevelHandsItsListOver) {
  for (const int level : {1, 2}) {
    Begin({{"isSpecialTheme", "2"}, {"versionName", "5"}, {"themeId", "138"}});
    Get<Registry>().AddComponent<ListStub>("ThemeGameListLoad");
    LevelProgress::Instance().CurrQuesIndex = level;
    Component& loader = Add(kFixed);
    RunFor(1);
    EXPECT_EQ(loader.node().Get<ListStub>() != nullptr, level == 2);
    EXPECT_EQ(server.Count("*/queryLogicThink"), level == 2 ? 1u : 0u);
  }
  EXPECT_EQ(Body("*/queryLogicThink"), R"({"version":5,"themeId":138})");
  EXPECT_EQ(main().reqNum, 2);
  EXPECT_EQ(main().currentgamedown.quesType, "20");
  EXPECT_EQ(main().quesContents->explain.name, "think.mp3");
  // The answer names think.mp3, but this loader only hands the list over.
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_FALSE(Exists("Download/ResumeFromBreakPoint.json"));

  server.Inject({Fault::Status, "*/queryLogicThink"});
  Begin({{"isSpecialTheme", "2"}, {"versionName", "5"}, {"themeId", "138"}});
  LevelProgress::Instance().CurrQuesIndex = 2;
  Add(kFixed);
  EXPECT_EQ(FatalDialog(), "网络异常(500)");
}

// The course month decides the request. 202409 goes to gameV3 with the week in front, and 202408
// to gameV2 without it. 210009 goes to gameV2 as well, so a larger number alone is not enough for
// the newer path.
TEST_F(CheckpointLoaders, TheChallengeFetchesItsFirstPartAndOpensItsList) {
  Serve({Question(1, "31", {{"subjectAudio", File("go.mp3")}})});
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"202409", "*/gameV3/queryGameInfo",
       R"({"weekFlag":"2","version":3,"gameType":"3","sourceType":"1","basicId":7})"},
      {"202408", "*/gameV2/queryGameInfo", R"({"version":3,"gameType":"3","sourceType":"1","basicId":7})"},
      {"210009", "*/gameV2/queryGameInfo", R"({"version":3,"gameType":"3","sourceType":"1","basicId":7})"},
  };
  for (const auto& [month, path, body] : cases) {
    Begin({{"isSpecialTheme", "4"},
           {"period", "2"},
           {"gameType", "3"},
           {"courseVersion", "3"},
           {"basicId", "7"},
           {"courseMonth", month},
           {"week", "2"}});
    AddScene("BigChallengeFiveList");
    main().challengeResPart = 1;
    LevelProgress::Instance().CurrQuesIndex = 1;
    Add(kFixed);
    ASSERT_TRUE(RunUntilScene("BigChallengeFiveList", 5)) << month;
    EXPECT_EQ(Body(path), body);
    EXPECT_TRUE(Exists("Download/bigchallenge/res/0_subjectAudio_go.mp3"));
    EXPECT_EQ(Texts(UIEventCode::StartCalculateGameTime), std::vector<std::string>{"999"});
    // The loading window is closed exactly once in each run.
    EXPECT_EQ(Sent(UIEventCode::NextLevelLoadClose).size(), 1u);
  }

  Begin({{"isSpecialTheme", "4"},
         {"period", "2"},
         {"gameType", "3"},
         {"courseVersion", "3"},
         {"basicId", "7"},
         {"courseMonth", "202409"}});
  main().challengeResPart = 1;
  // Now the part is fetched ahead for a game that is still running. Success raises a flag, and the
  // scene must not be opened.
  main().isNextload = true;
  Add(kFixed);
  ASSERT_TRUE(RunUntil([&] { return main().isbigchallengeRes; }, 5));
  // Counted only after the flag is up, so that the following second would reveal a scene opened
  // late.
  const int visits = Get<Scenes>().visits();
  RunFor(1);
  EXPECT_EQ(Get<Scenes>().visits(), visits);

  // The rewards for answers in a row and for the way so far are each announced as they are unpacked.
  Serve({Question(1, "31",
                  {{"subjectAudio", File("go.mp3")},
                   {"connectList", Items{Members{{"connectZip", Package("pairs")}}}},
                   {"stepList", Items{Members{{"stepZip", Package("steps")}}}}})});
  Begin({{"isSpecialTheme", "4"},
         {"period", "2"},
         {"gameType", "3"},
         {"courseVersion", "3"},
         {"basicId", "7"},
         {"courseMonth", "202409"}});
  AddScene("BigChallengeFiveList");
  main().challengeResPart = 1;
  Add(kFixed);
  ASSERT_TRUE(RunUntilScene("BigChallengeFiveList", 5));
  // The second search starts at the first hit, so it succeeds only if the steps are unpacked after
  // the pairs. If the first text is missing, the range is empty and both checks fail.
  const auto pairs = std::ranges::find(log, std::string("解压连对动画"));
  EXPECT_NE(pairs, log.end());
  EXPECT_NE(std::find(pairs, log.end(), std::string("解压进度动画")), log.end());
}

}  // namespace
}  // namespace tumbo
