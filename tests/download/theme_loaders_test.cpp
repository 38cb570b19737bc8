/*
 * Drives two level loaders, added by component name, against a test server and checks what they
 * fetch, store, unpack, log and open. Choose puts a theme and a question into the shared main
 * state, then Opens adds a loader and runs until the game's scene appears. Stall and Release hold
 * a single file back, so that a test can look at the state in the middle of a load. Damaged files,
 * bad content and flags that other loaders would set are put in by hand to reach the waiting and
 * failing paths.
 */
#include <chrono>
#include <thread>

#include "core/theme_state.h"
#include "tests/download/loader_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using demo::Fault;

// Tests that loop over both names hold the two loaders to the same results. The older one also
// loads in two stages, which the last tests cover.
constexpr char kResuming[] = "NetWorkLoadToyFixed";
constexpr char kOlder[] = "NetWorkLoadToy";
constexpr char kLetterScene[] = "LetterBiscuitsMain1";

// The three texts go to Begin as they are: kWords becomes isSpecialTheme 2, versionName 6 and
// themeId 19.
struct Theme {
  const char *kind, *edition, *id;
};
constexpr Theme kLetters{"1", "5", "8"}, kLogicFour{"1", "6", "13"}, kWords{"2", "6", "19"}, kThinking{"2", "4", "29"},
    kCharacterTest{"2", "5", "129"}, kThinkingV2{"2", "4", "153"}, kPinyin{"1", "7", "150"};

struct Scenery : Component {};

class ThemeLoaders : public LoaderTest {
 protected:
  ThemeLoaders() { Serve({}); }

  // As a level map leaves things for the loader.
  void Choose(Theme theme, int level, const Json& question) {
    Begin({{"isSpecialTheme", theme.kind}, {"versionName", theme.edition}, {"themeId", theme.id}});
    // The question lands in the last slot, so level 3 fills testDetails[2] and leaves two blank
    // entries before it. The level must be at least 1, because back() needs an element, and the
    // question must parse, because the result is dereferenced unchecked.
    main().testDetails.resize(level);
    main().testDetails.back() = main().currentgamedown = *ReadJson<TestDetails>(question.Dump());
    LevelProgress::Instance().CurrQuesIndex = level;
  }

  bool Opens(const char* loader, std::string_view game = kLetterScene) {
    Add(loader);
    return RunUntilScene(game, 3);
  }

  // The middle entry of personResList is empty on purpose. That leaves four files to fetch, and p3
  // must keep position 3, so in level 3 it unpacks to AssetBundle/3/3 and not to 3/2.
  const Json letters = Question(7, "15",
                                {{"personResList", Items{Package("p1"), Members{}, Package("p3")}},
                                 {"pressList", Items{File("press.png")}},
                                 {"explain", File("a.mp3")}},
                                "11");
};

TEST_F(ThemeLoaders, ALevelIsFetchedFileByFileAndOpensOnceUnpacked) {
  Choose(kLetters, 3, letters);
  Stall("press.png");
  Add(kResuming);
  RunFor(1);
  ASSERT_TRUE(server.WaitFor("*/press.png"));
  // Files are asked for one after another: while press.png is stalled, neither zip has been
  // requested.
  EXPECT_THAT(Fetched(), ElementsAre("a.mp3", "press.png"));
  EXPECT_EQ(bar().node().Find("Text")->Get<Text>()->text, download::ProgressText(bar().value(), {}));
  EXPECT_GT(bar().value(), 0);
  Release();

  ASSERT_TRUE(RunUntilScene(kLetterScene));
  EXPECT_THAT(Fetched(), ElementsAre("a.mp3", "press.png", "p1.zip", "p3.zip"));
  for (const auto& request : server.Requests("/files/*")) EXPECT_EQ(request.Header("referer"), settings.referer);
  EXPECT_TRUE(Exists("AssetBundle/3/1/p1.ab") && Exists("AssetBundle/3/3/p3.ab"));
  // One success line for each of the two packages; the sound and the picture are not unpacked.
  EXPECT_EQ(std::ranges::count(log, "解压结果 _result： True"), 2);
  EXPECT_EQ(main().testDetails[2].quesContents->explain.localPath,
            "file://" + Tools::path("lettergame/3_explain_a.mp3"));
  EXPECT_EQ(main().curr_testId, 7);

  const Json entry = Record("lettergame").at(0);
  EXPECT_TRUE(entry.Dump().starts_with(R"({"version":"5","themeId":"8","alreadyLoadNum":4,"allNum":4,)"));
  EXPECT_EQ(entry["alreadyLoadSize"], entry["allSize"]);
  EXPECT_THAT(entry["fileNameAndPath"].members(),
              testing::AllOf(testing::SizeIs(4), testing::Each(testing::Pair(testing::_, Json(true)))));
}

TEST_F(ThemeLoaders, ALaterStartFetchesOnlyWhatIsMissingOrDamaged) {
  // The first start fetches all four files. The second finds them whole and asks for none, yet
  // still opens the game.
  for (const size_t requests : {4, 0}) {
    Choose(kLetters, 3, letters);
    ASSERT_TRUE(Opens(kResuming));
    EXPECT_EQ(Fetched().size(), requests);
  }
  // One file is cut short and another is gone, so both ways of being incomplete are met in one
  // start. The two untouched files must not be asked for again.
  fs::resize_file(data / "Download/lettergame/3_explain_a.mp3", 3);
  fs::remove(data / "Download/lettergame/3_personResList_p3.zip");
  Choose(kLetters, 3, letters);
  ASSERT_TRUE(Opens(kResuming));
  EXPECT_THAT(Fetched(), ElementsAre("a.mp3", "p3.zip"));
}

TEST_F(ThemeLoaders, ASecondDamageEndsTheLoad) {
  // The fault has no limit on its uses, so the second fetch is damaged too. Two requests are
  // therefore the first try and the only retry.
  server.Inject({Fault::WrongSize, "*/a.mp3"});
  for (const char* loader : {kResuming, kOlder}) {
    Choose(kLetters, 3, letters);
    main().isThemeGameWindow = true;
    // Written beforehand so that its removal can be seen: a load that fails this way deletes it
    // along with the damaged file.
    ASSERT_TRUE(WriteFile(data / "Download/JsonTestDetails.json", "{}"));
    Add(loader);
    EXPECT_EQ(FatalDialog(), "文件损坏067");
    EXPECT_EQ(server.Count("*/a.mp3"), 2u);
    EXPECT_FALSE(Exists("Download/lettergame/3_explain_a.mp3") || Exists("Download/JsonTestDetails.json"));
  }
}

TEST_F(ThemeLoaders, BadContentEndsInTheDialogAndStaysInItsFolder) {
  // The bad file name and the unusable quesType values are refused as bad data, while the package
  // has a harmless name and fails only when it is unpacked. Its entry ../x, taken from
  // AssetBundle/1, would land at AssetBundle/x, which is looked for at the end.
  const std::pair<Json, const char*> cases[] = {
      {Question(1, "15", {{"explain", File("x").Set("name", "/../../x")}}), "网络数据异常"},
      {Question(1, "15", {{"doctorRes", Package("evil", "../x")}}), "文件损坏067"},
      {Question(1, "99", {}), "网络数据异常"},
      {Question(1, "letters", {}), "网络数据异常"},
  };
  for (const char* loader : {kResuming, kOlder}) {
    for (const auto& [question, text] : cases) {
      Choose(kLetters, 1, question);
      Add(loader);
      EXPECT_EQ(FatalDialog(), text) << loader << question.Dump();
    }
  }
  EXPECT_FALSE(Exists("Download/x") || Exists("AssetBundle/x"));
}

TEST_F(ThemeLoaders, AnUnknownTemplateAsksForAnUpdate) {
  for (const char* field : {"subType", "quesType"}) {
    // The change is made on a copy, since letters is const and shared by both rounds.
    Choose(kLetters, 1, Json(letters).Set(field, "99"));
    // This flag decides the dialog: the test above uses quesType 99 without it and gets the plain
    // data error.
    main().SpecialThemeTwodata.isUpdate = "1";
    EXPECT_FALSE(Opens(kResuming));
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(AlertPanel::Instance()->quitTtext->text, "APP版本过低,请更新后继续精彩内容");
    EXPECT_THAT(Fetched(), IsEmpty());
  }
}

// The character test's page loader would fetch behind the update dialog: a test of a template that this app does not
// know gets the dialog and nothing else.
TEST_F(ThemeLoaders, ACharacterTestOfAnUnknownTemplateFetchesNothingBehindTheUpdateDialog) {
  Choose(kCharacterTest, 1, Question(1, "27", {{"pageList", Items{Members{{"backImg", File("page.png")}}}}}, "99"));
  // Registered so that the name could be resolved. Its absence from LoadView then means that the
  // loader did not add it, not that the name was unknown.
  Get<Registry>().AddComponent<Scenery>("NetWorkLoadSceneResFixed");
  main().SpecialThemeTwodata.isUpdate = "1";
  EXPECT_FALSE(Opens(kResuming, "ChineseCharacterTestGame"));
  EXPECT_EQ(AlertPanel::Instance()->quitTtext->text, "APP版本过低,请更新后继续精彩内容");
  EXPECT_FALSE(FindNode("LoadView")->Get<Scenery>());
  EXPECT_THAT(Fetched(), IsEmpty());
}

TEST_F(ThemeLoaders, TheThemeChoosesTheFolderAndTheScene) {
  const Members content{{"explain", File("a.mp3")}};
  Choose(kPinyin, 1, Question(1, "29", content));
  EXPECT_TRUE(Opens(kResuming, "PhoneticGame") && Exists("Download/phoneticgame/1_explain_a.mp3"));
  Choose(kThinkingV2, 3, Question(1, "30", content));
  // The scene must open even with currentgamedown blank, so for this theme the loader cannot
  // depend on it. The files of this theme also get a folder for each level, hence the 3 twice in
  // the path.
  main().currentgamedown = {};
  EXPECT_TRUE(Opens(kResuming, "ThinkingGameV2") && Exists("Download/ThinkingGameV2/3/3_explain_a.mp3"));
}

TEST_F(ThemeLoaders, AWordGameWaitsForItsSceneryAndSurvivesOneDamage) {
  Choose(kWords, 1, Question(1, "18", {{"trueAnimation", Package("cheer")}}));
  // Only the first reply is damaged, so the single retry succeeds and the load goes on.
  server.Inject({.kind = Fault::WrongSize, .path = "*/cheer.zip", .times = 1});
  // The game may not open while isdownloadWordres0 is unset. Once it is set the scene opens, and
  // the loader clears the flag again so that it cannot count for a later level.
  EXPECT_FALSE(Opens(kResuming, "ThreeWordGame1"));
  main().isdownloadWordres0 = true;
  ASSERT_TRUE(RunUntilScene("ThreeWordGame1"));
  EXPECT_TRUE(Exists("AssetBundle/1/cheer.ab"));
  EXPECT_TRUE(main().isdownloadWordres1 && CNData::Instance().isdownloadfinsh);
  EXPECT_FALSE(main().isdownloadWordres0);
}

TEST_F(ThemeLoaders, LogicFourBringsThePlayersPicturesAndSparesTheCourseRecord) {
  const std::string course = R"({"courseId":"1","titleIndex":"0","testDetails":"{}","dictionarys":{}})";
  // A course's entry is already in the shared record. The game must add its own beside it and
  // leave this one identical, character for character.
  ASSERT_TRUE(WriteFile(data / "Download/ResumeFromBreakPoint.json", R"({"dicForVersions":[)" + course + "]}"));
  // The skin travels as JSON text inside the JSON answer, so it is parsed a second time; its size
  // is a text as well.
  const Json skin = Members{{"size", "10"}, {"url", File("skin.png")["url"]}};
  const Json player = Members{{"userAvatar", File("me.png")["url"]}, {"gameSkin", skin.Dump()}};
  // The path carries edition 6, theme 13 and skin 2, the last from curr_skinID, so that has to be
  // set before the loader is added.
  server.Override("/commonGame/queryUserAvatar/6/13/2", demo::Reply::Data(player.Dump()));
  Choose(kLogicFour, 1, Question(1, "16", {{"userPiece", File("piece.png")}}));
  main().curr_skinID = 2;
  ASSERT_TRUE(Opens(kResuming, "LogicFourGame"));
  EXPECT_TRUE(Exists("Download/logicfour_user_icon.png") && Exists("Download/logicfour_user_skin.png"));
  EXPECT_EQ(Prefs().GetString("logicfour_skin_size"), "10");
  ASSERT_EQ(Record().size(), 2u);
  EXPECT_EQ(Record()[0].Dump(), course);
}

TEST_F(ThemeLoaders, TheThinkingGameAsksForItsTopicsAndFetchesTheNextInSilence) {
  Serve({Question(1, "20", {{"trueAnimation", Package("one")}}), Question(2, "20", {{"trueAnimation", Package("two")}}),
         Question(3, "20", {{"trueAnimation", File("broken.zip")}})});
  for (const char* loader : {kResuming, kOlder}) {
    // Without this the second loader could pass on the packages that the first one unpacked.
    fs::remove_all(data / "AssetBundle");
    Choose(kThinking, 1, Question(9, "20", {}));
    TinkingControl& thinking = Get<TinkingControl>();
    thinking.ThinkThemeId = {"29", "30", "31"};
    ASSERT_TRUE(Opens(loader, "ThinkingGame"));
    EXPECT_THAT(
        server.Last("*/queryThinkGame").query,
        testing::Eq(demo::Fields{{"version", "4"}, {"themeId1", "29"}, {"themeId2", "30"}, {"themeId3", "31"}}));

    const int visits = Get<Scenes>().visits();
    main().isautomaticskip = true;
    // GlobalnumNext counts from 0, so topic 1 is the second question, whose package unpacks to
    // AssetBundle/2. Topic 2 brings a zip that cannot be unpacked and topic 3 is past the end of
    // the list. Both leave isdownloadThink false without opening a scene or sending an error,
    // since the player is still in a game.
    for (const int topic : {1, 2, 3}) {
      thinking.GlobalnumNext = topic;
      thinking.isdownloadThink = false;
      AddLoader(loader, SceneRoot().AddChild("Game"));
      RunFor(1);
      EXPECT_EQ(thinking.isdownloadThink, topic == 1);
    }
    EXPECT_TRUE(Exists("AssetBundle/2/two.ab"));
    EXPECT_EQ(Get<Scenes>().visits(), visits);
    EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());
  }
}

TEST_F(ThemeLoaders, AThinkingListThatFailsEndsInTheDialog) {
  const std::pair<demo::Reply, const char*> cases[] = {
      {demo::Reply::Error(500, ""), "网络异常039"},
      {{}, "网络数据异常"},
      {demo::Reply::Data("{}"), "网络数据异常(Content)"},
      {demo::Reply::Data(R"({"gameDetailsVOList":[{"quesType":"20"},{"quesType":"x"}]})"), "网络数据异常"},
  };
  for (const auto& [reply, text] : cases) {
    server.Override("/commonGame/queryThinkGame", reply);
    Choose(kThinking, 1, Question(9, "20", {}));
    Get<TinkingControl>().ThinkThemeId = {"29", "30", "31"};
    Add(kResuming);
    EXPECT_EQ(FatalDialog(), text);
  }
}

TEST_F(ThemeLoaders, TheCharacterTestWaitsForTheLoaderOfItsScenery) {
  Choose(kCharacterTest, 1, Question(1, "27", {{"pageList", Items{Members{{"backImg", File("page.png")}}}}}));
  Get<Registry>().AddComponent<Scenery>("NetWorkLoadSceneResFixed");
  EXPECT_FALSE(Opens(kResuming, "ChineseCharacterTestGame"));
  EXPECT_TRUE(FindNode("LoadView")->Get<Scenery>());
  EXPECT_FLOAT_EQ(bar().value(), 0.9f);
  EXPECT_EQ(main().ChineseCharacter_pageList.at(0).backImg.localPath,
            "file://" + Tools::path("ChineseCharactertest/1_backImg_page.png"));
  main().restype = "5";
  main().downloadNextSucceedAndRight = true;
  EXPECT_TRUE(RunUntilScene("ChineseCharacterTestGame", 1));
}

TEST_F(ThemeLoaders, TheSecondCharacterTestDoesNotOpenWithoutItsAnimations) {
  Choose(kCharacterTest, 1, Question(1, "27", {}));
  Get<Registry>().AddComponent<Scenery>("NetWorkLoadSceneResFixed");
  // The scene is made available, so its staying closed is due to the missing animations and not to
  // a missing scene.
  AddScene("ChineseCharacterTestGame2");
  main().restype = "6";
  main().downloadNextSucceedAndRight = true;
  EXPECT_FALSE(Opens(kResuming, "ChineseCharacterTestGame2"));
  EXPECT_TRUE(DialogShown());
}

TEST_F(ThemeLoaders, TheOlderLoaderFetchesTheSecondStageBehindTheGame) {
  const Json biscuits = Question(1, "15",
                                 {{"explain", File("a.mp3")},
                                  {"pressList", Items{File("press.png")}},
                                  {"stovingList", Items{File("stove.png")}},
                                  {"settleResource1", Package("settle")}});
  ASSERT_TRUE(WriteFile(data / "Download/JsonTestDetails.json", R"({"data":{"version":"7"}})"));
  // The first version equals the one in the file written above and the second does not. In both
  // rounds the two stages must run in full.
  for (const char* version : {"7", "8"}) {
    for (const char* folder : {"Download/lettergame", "AssetBundle"}) fs::remove_all(data / folder);
    Choose(kLetters, 1, biscuits);
    main().SpecialThemeTwodata.version = version;
    Stall("stove.png");
    // The game opens while stove.png is still stalled, so that file belongs to the second stage.
    // isdownloadSucceed stays false until the whole stage is in.
    ASSERT_TRUE(Opens(kOlder));
    RunFor(1);
    EXPECT_TRUE(Exists("Download/lettergame/1_settleResource1_settle.zip")) << "it does not queue behind the stall";
    EXPECT_FALSE(main().isdownloadSucceed);
    Release();
    EXPECT_TRUE(RunUntil([&] { return main().isdownloadSucceed; }, 1));
    EXPECT_TRUE(Exists("AssetBundle/1/settle.ab"));
  }
  EXPECT_EQ(ReadJson<TestDetails>(*ReadFile(data / "Download/JsonTestDetails.json"))->quesType, "15");

  fs::remove_all(data / "Download");
  Choose(kLetters, 1, biscuits);
  // The damage now hits the second stage, after the game has opened, so it is reported through
  // isFilecorruption and the scene is not held up.
  server.Inject({Fault::WrongSize, "*/stove.png"});
  ASSERT_TRUE(Opens(kOlder));
  EXPECT_TRUE(RunUntil([&] { return main().isFilecorruption; }, 1));
  EXPECT_FALSE(main().isdownloadSucceed);
}

// The game's scene is asked for, held, before the first file is, and opens only once the files are unpacked. A word
// game asks for its scene only after its downloads.
TEST_F(ThemeLoaders, TheGameSceneIsAskedForBeforeTheFilesAndHeldUntilTheyAreUnpacked) {
  // Gives the position of the first log line with this ending, or the size of the log when there
  // is none. The word game's check below uses that size to show that a line was not written.
  const auto at = [this](std::string_view line) {
    return std::ranges::find_if(log, [&](const std::string& each) { return each.ends_with(line); }) - log.begin();
  };
  Choose(kLetters, 3, letters);
  Stall("press.png");
  Add(kResuming);
  RunFor(1);
  ASSERT_TRUE(server.WaitFor("*/press.png"));
  // The game's scene has been asked for by now, yet the loading scene stays current until the
  // files are unpacked.
  EXPECT_EQ(scene(), "LoadScene");
  EXPECT_LT(at("进入游戏11111111111111111"), at("准备进入游戏15"));
  EXPECT_LT(at("准备进入游戏15"), at("进入哪个游戏====15"));
  EXPECT_LT(at("进入哪个游戏====15"), at("没有本地缓存============="));
  Release();
  ASSERT_TRUE(RunUntilScene(kLetterScene));
  EXPECT_LT(at("解压成功,进入场景1"), at("解压成功,进入场景3"));

  Choose(kWords, 1, Question(1, "18", {{"explain", File("w.mp3")}}));
  main().isdownloadWordres0 = true;
  ASSERT_TRUE(Opens(kResuming, "ThreeWordGame1"));
  EXPECT_EQ(at("进入游戏11111111111111111"), std::ssize(log));
  EXPECT_LT(at("下载题目数量:  1"), at("进入游戏33333333333"));
}

// The first stage's packages are unpacked before the second stage's first file is asked for.
TEST_F(ThemeLoaders, TheOlderLoadersSecondStageWaitsForTheFirstStagesPackagesToUnpack) {
  Choose(kLetters, 1,
         Question(1, "15",
                  {{"pressList", Items{File("press.png")}},
                   {"trackResource", Package("track")},
                   {"stovingList", Items{File("stove.png")}}}));
  Stall("stove.png");
  Add(kOlder);
  // The packages are unpacked by a worker, whose real time a busy machine can stretch past many frames.
  ASSERT_TRUE(RunUntil([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server.Count("*/stove.png") > 0;
  }));
  Release();
  ASSERT_TRUE(RunUntilScene(kLetterScene));
  EXPECT_TRUE(RunUntil([&] { return main().isdownloadSucceed; }, 1));
  EXPECT_TRUE(Exists("AssetBundle/1/track.ab"));
  const auto at = [this](std::string_view line) {
    return std::ranges::find_if(log, [&](const std::string& each) { return each.ends_with(line); }) - log.begin();
  };
  // The second stage's own look at the folder is the last one.
  const auto plans = std::ranges::find_if(
      log.rbegin(), log.rend(), [](const std::string& each) { return each.ends_with("开始检查文件是否存在"); });
  EXPECT_LT(at("解压结果 _result： True"), log.rend() - plans - 1);
}

// The older loader starts the second stage as soon as the first stage's files are there, before their sizes are
// judged: a damaged file of the first stage that is fetched again does not hold the second stage back.
TEST_F(ThemeLoaders, TheOlderLoadersSecondStageStartsOnceTheFirstStagesFilesAreThere) {
  const Json biscuits =
      Question(1, "15", {{"pressList", Items{File("press.png")}}, {"stovingList", Items{File("stove.png")}}});
  Choose(kLetters, 1, biscuits);
  // Three bytes under the right name: the file is there but too short. The stalled refetch keeps
  // it damaged while stove.png is already requested, and the final size of 10 shows that it was
  // replaced.
  ASSERT_TRUE(WriteFile(data / "Download/lettergame/1_pressList_press.png", "012"));
  Stall("press.png");
  Add(kOlder);
  RunFor(1);
  ASSERT_TRUE(server.WaitFor("*/press.png"));
  RunFor(1);
  EXPECT_EQ(server.Count("*/stove.png"), 1u);
  Release();
  ASSERT_TRUE(RunUntilScene(kLetterScene));
  EXPECT_TRUE(RunUntil([&] { return main().isdownloadSucceed; }, 1));
  EXPECT_EQ(FileSize(data / "Download/lettergame/1_pressList_press.png"), 10u);
}

}  // namespace
}  // namespace tumbo
