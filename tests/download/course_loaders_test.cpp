/*
 * Drives the course loaders against a scripted server and checks what they fetch, what they leave
 * on disk, which scene opens and which dialog a failure ends in. A test chooses the questions with
 * Serve, starts a session with Begin, sets up replies, stalls or faults, and then adds a loader by
 * name or spawns it. Begin starts the server's request counts afresh, but downloaded files, the
 * resume record and the preferences outlive it, so a second Begin in the same test plays a later
 * start of the app. Results are read from the shared main(), the events, the log and the files.
 */
#include "download/course/course_loaders.h"

#include "engine/scene/clock.h"
#include "tests/download/loader_test.h"

namespace tumbo {
namespace {

using demo::Fault;
using enum UIEventCode;

constexpr char kEveryLevel[] = "NetWorkLoadEveryLevel";
// The wildcard stands for the digit of the service's version, so the same pattern finds posts to
// /gameV2/ and to /gameV3/.
constexpr char kQuestionPost[] = "/gameV?/queryGameInfo";

class CourseLoaders : public LoaderTest {
 protected:
  // Three questions are the default; a test that needs others calls Serve again, which replaces
  // them.
  CourseLoaders() { Serve(Lesson()); }

  // The ids run from 1 to 3 while positions run from 0 to 2. Both show up in paths: the picture of
  // question 2 is saved under the prefix 1_, but its package is unpacked into AssetBundle/2.
  Items Lesson(const std::string& quesType = "2") {
    Items questions;
    for (const std::string n : {"1", "2", "3"}) {
      // The order of the fields matters: the tests expect the downloads in this order, for
      // question 1 ask1.mp3, then game1.zip, then a1.png.
      questions.push_back(Question(std::stoi(n), quesType,
                                   {{"audio", File("ask" + n + ".mp3")},
                                    {"gameResource", Package("game" + n)},
                                    {"choiceList", Items{File("a" + n + ".png")}}}));
    }
    return questions;
  }

  // Ids start at 0 here, so a question's id equals its position in the bank, and a test can read
  // from the ids which slice of the bank was chosen.
  Items Bank(int count, const std::string& quesType) {
    Items questions;
    // The questions share the same package and picture, which lets a test see what is stored once
    // and what is stored per question.
    const Members content{{"fkAnimation1", Package("cheer")}, {"choiceList", Items{File("a.png")}}};
    for (int id = 0; id < count; ++id) questions.push_back(Question(id, quesType, content));
    return questions;
  }

  // Gives false when the scene has not come within the limit, so it also serves to check that a
  // loader refuses to open a game.
  bool Opens(const char* loader, std::string_view game = "SingleChoice") {
    Add(loader);
    return RunUntilScene(game, 5);
  }

  // Polls the flag the loader raises once the following question is completely there; after a
  // failed download it stays false.
  bool NextIsReady() {
    return RunUntil([&] { return main().downloadNextSucceedAndRight; }, 5);
  }

  // The step of each "entered the game" record.
  std::vector<std::string> EntryRecords() {
    // The record is sent as the game opens, so a few frames must pass before the server can have
    // it.
    RunFrames(2);
    std::vector<std::string> steps;
    for (const auto& record : server.Requests("*/behavior/record")) {
      if (record.Field("operaName") == "82") steps.push_back(record.Field("element3"));
    }
    return steps;
  }
};

TEST_F(CourseLoaders, EachQuestionIsFetchedWhileTheOneBeforeIsPlayed) {
  Begin();
  ASSERT_TRUE(Opens(kEveryLevel));
  // Checked the moment the scene opens, before another frame runs, so nothing of question 2 is
  // there yet. A name is the question's position, the field, the index within a list, and the
  // file: a1.png, first choice of question 0, becomes 0_choiceList_0_a1.png.
  EXPECT_THAT(FilesIn("Download"),
              ElementsAre("0_audioFile_ask1.mp3", "0_choiceList_0_a1.png", "0_gameResource_game1.zip",
                          "JsonTestDetails.json", "ResumeFromBreakPoint.json"));
  EXPECT_TRUE(Exists("AssetBundle/1/game1.ab"));

  ASSERT_TRUE(NextIsReady());
  // One request per question loaded: the list is asked for again when the second question's turn
  // comes.
  EXPECT_EQ(server.Count("/games/queryTestGame"), 2u);
  EXPECT_THAT(Fetched(), ElementsAre("ask1.mp3", "game1.zip", "a1.png", "ask2.mp3", "game2.zip", "a2.png"));
  EXPECT_TRUE(Exists("AssetBundle/2/game2.ab"));
  EXPECT_EQ(main().testDetails[1].quesContents->audio.localPath, "file://" + Tools::path("1_audioFile_ask2.mp3"));
  // The record gains an entry per question. The second one has the position 1 as its titleIndex,
  // while the question stored in it as JSON text has the id 2.
  ASSERT_EQ(Record().size(), 2u);
  EXPECT_EQ(Record()[1]["titleIndex"].text(), "1");
  EXPECT_EQ(ReadJson<TestDetails>(Record()[1]["testDetails"].text())->id, 2);
  EXPECT_THAT(Texts(StartCalculateGameTime), ElementsAre("1"));
  const auto timing = std::ranges::find(events, StartCalculateGameTime, [](const auto& each) { return each.first; });
  // std::prev below needs an element before the one found.
  ASSERT_NE(timing, events.begin());
  EXPECT_EQ(std::prev(timing)->first, NextLevelLoadClose) << "the scene's step comes before the play time";
}

TEST_F(CourseLoaders, ADamagedNextQuestionIsReportedOnlyAsTheGameEnds) {
  Begin();
  // The fault hits a file of question 2, so the first game still opens. The file is tried twice,
  // and the failure is kept back until the running game ends.
  server.Inject({Fault::WrongSize, "*/a2.png"});
  ASSERT_TRUE(Opens(kEveryLevel));
  RunFor(2);
  EXPECT_EQ(server.Count("*/a2.png"), 2u);
  EXPECT_FALSE(DialogShown());
  IdleGame::Instance()->GameEndOrNextScene();
  EXPECT_EQ(FatalDialog(), "关卡数据加载异常");
}

TEST_F(CourseLoaders, TheNextQuestionArrivesWithoutRestartingAPausedGame) {
  Begin();
  Stall("a2.png");
  ASSERT_TRUE(Opens(kEveryLevel));
  RunFor(1);
  // Pauses the game while a2.png is still held, so the download finishes during the pause and must
  // leave the time scale at 0.
  DispatchUIEvent(QuitShowAni);
  RunFor(2);
  Release();
  ASSERT_TRUE(NextIsReady());
  EXPECT_EQ(Get<Clock>().timeScale, 0);
}

TEST_F(CourseLoaders, ABadReplyEndsInTheDialog) {
  const auto list = [](Json question) {
    return demo::Reply::Data(R"({"gameDetailsVOList":[)" + question.Dump() + "]}");
  };
  // The kind goes in as isSpecialTheme: "0" asks for the lesson through queryTestGame, "4" through
  // the posted queryGameInfo. The texts tell the stages of reading apart: no data at all gives
  // Title, data without a list Content1, and an empty list Content2.
  const struct {
    const char* loader;
    const char* kind;
    demo::Reply reply;
    const char* text;
  } cases[] = {
      {kEveryLevel, "0", demo::Reply::Error(500, ""), "网络异常(500)"},
      {kEveryLevel, "4", demo::Reply::Error(502, ""), "网络异常(502)"},
      {kEveryLevel, "0", {}, "网络数据异常"},
      {kEveryLevel, "0", {.body = "{}"}, "网络数据异常(Title)"},
      {kEveryLevel, "0", demo::Reply::Data("{}"), "网络数据异常(Content1)"},
      {kEveryLevel, "4", demo::Reply::Data(R"({"gameDetailsVOList":[]})"), "网络数据异常(Content2)"},
      {kEveryLevel, "0", list(Question(1, "999", {})), "网络数据异常"},
      {kEveryLevel, "0", list(Question(1, "2", {{"audio", File("x").Set("name", "/../../x")}})), "网络数据异常"},
      {kEveryLevel, "0", list(Question(1, "2", {{"resource", Package("evil", "../x")}})), "文件损坏060"},
      {"NetWorkLoad", "0", demo::Reply::Data("{}"), "网络数据异常(Content)"},
      {"NetWorkLoad", "0", list(Question(1, "2", {{"resource", File("no.zip")}})), "文件损坏057"},
      {"NetWorkLoad", "0", list(Question(1, "2", {{"audio", File("x").Set("name", "/../../x")}})), "网络数据异常"},
      {"NetWorkLoadCourseZari3", "4", {}, "网络数据异常"},
      {"NetWorkLoadBigchallenge", "4", demo::Reply::Error(500, ""), "网络异常(500)"},
  };
  for (const auto& [loader, kind, reply, text] : cases) {
    Begin({{"isSpecialTheme", kind}});
    // In a flow the course of three asks for its own questions.
    if (loader == std::string_view("NetWorkLoadCourseZari3")) main().curr_quesType = "24";
    // Matches both ways of asking: /games/queryTestGame as well as /gameV3/queryGameInfo.
    server.Override("/game*/query*Game*", reply);
    Add(loader);
    EXPECT_EQ(FatalDialog(), text) << loader << ' ' << reply.body;
  }
  // Two of the names climb out of their folder. Download/0_audioFile_ followed by /../../x would
  // end as x beside Download, and ../x unpacked in AssetBundle/1 would end as AssetBundle/x.
  // Neither may be written.
  EXPECT_FALSE(Exists("x") || Exists("AssetBundle/x"));
  EXPECT_FALSE(Exists("Download/0_resource_no.zip")) << "its size would keep the broken package for ever";
}

TEST_F(CourseLoaders, AFileThatCannotBeFetchedLeavesTheLoadBehindItsDialog) {
  Begin();
  // A refused request is not repeated, unlike a file of the wrong size: the count below stays at
  // 1, and the quit event is sent once.
  server.Inject({Fault::Status, "*/a1.png", 404});
  Add(kEveryLevel);
  EXPECT_EQ(FatalDialog(), "网络异常,请重新登录036");
  RunFor(2);
  EXPECT_EQ(FatalDialog(), "网络异常,请重新登录036") << "and nothing over it";
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络异常,请重新登录036"));
  EXPECT_EQ(server.Count("*/a1.png"), 1u);
  EXPECT_FALSE(main().downloadNextSucceedAndRight);
}

TEST_F(CourseLoaders, AnUnknownTemplateAnywhereInTheLessonAsksForAnUpdate) {
  Items newVariant = Lesson();
  // The odd variant sits on the last question, so the refusal shows that the whole lesson is
  // checked before the first file is fetched.
  newVariant[2].Set("subType", "12");
  for (const Items& questions : {newVariant, Lesson("999")}) {
    // With isUpdate set, an unknown type asks for an update of the app; without it, the same type
    // 999 ends in the plain data dialog.
    Serve(questions, {{"isUpdate", "1"}});
    for (const char* loader : {kEveryLevel, "NetWorkLoad", "NetWorkLoadBigchallenge"}) {
      Begin();
      EXPECT_FALSE(Opens(loader));
      EXPECT_THAT(Texts(GameVersionNotExist), ElementsAre("APP的版本过低,更新后继续精彩内容")) << loader;
      EXPECT_THAT(Fetched(), IsEmpty());
    }
  }
}

TEST_F(CourseLoaders, AnExpiredTokenOnThePostHasItsOwnText) {
  Begin({{"isSpecialTheme", "4"}});
  server.Override(kQuestionPost, demo::Reply::Error(401, ""));
  // With this flag set, a 401 on the post gives the text 090 instead of the usual one that carries
  // the status in brackets.
  main().isNetErrorToken = true;
  Add(kEveryLevel);
  EXPECT_EQ(FatalDialog(), "网络数据异常090");
}

TEST_F(CourseLoaders, ALoadThatIsLeftHalfwayGoesOnFromThere) {
  Serve(Lesson("7"));
  // The characters & and # have a meaning of their own in a query, so the id reaches the server
  // whole only if the loader escapes it.
  Begin({{"courseId", "1&x#"}});
  Stall("game1.zip", Fault::StallMidway);
  // Closing cancels the loader's transfers one after another, so the picture queued behind the package may begin, and
  // come in whole, before its own cancel arrives; the second start would then rightly keep it. Held, it cannot.
  Stall("a1.png");
  Add(kEveryLevel);
  RunFor(1);
  EXPECT_EQ(server.Last("/games/queryTestGame").Field("courseId"), "1&x#");
  EXPECT_TRUE(bar().node().active());
  EXPECT_GT(bar().value(), 0);
  ASSERT_TRUE(server.WaitFor("*/game1.zip"));
  Close();
  server.Release();
  // Only ask1.mp3 was complete when the loader closed, so the record counts 1. The next start
  // therefore fetches the package and the picture, and its log goes from 1 to 3 of 3.
  EXPECT_EQ(Record().at(0)["alreadyLoadNum"].integer(), 1);

  Begin({{"courseId", "1&x#"}});
  ASSERT_TRUE(Opens(kEveryLevel, "ClickGame"));
  EXPECT_THAT(Fetched(), ElementsAre("game1.zip", "a1.png"));
  for (const char* line :
       {"更新已下载数量=1", "已下载数量==3", "总数量==3",
        "下载=======================完成2=========================", "main.downloadNextSucceedAndRight2 = False"}) {
    EXPECT_TRUE(Logged(line)) << line;
  }
}

TEST_F(CourseLoaders, AFileThatChangedOnTheServerIsFetchedOnce) {
  Serve({Question(1, "2", {{"audio", File("a.mp3")}})});
  Begin();
  ASSERT_TRUE(Opens(kEveryLevel));
  Serve({Question(1, "2", {{"audio", File("a.mp3", "new")}})});
  // The first start after the change fetches the new a.mp3, the second finds it up to date and
  // fetches nothing.
  for (const size_t requests : {1, 0}) {
    Begin();
    ASSERT_TRUE(Opens(kEveryLevel));
    EXPECT_EQ(Fetched().size(), requests);
  }
}

// A start that resumes its record plays the question as the service sends it now, and the record keeps that one.
TEST_F(CourseLoaders, AResumedQuestionIsTheNewReplys) {
  for (const char* check : {"1", "2"}) {
    // Only the check field differs between the two rounds. The audio stays the same, so the second
    // start has nothing to download and resumes, yet must take over the new value.
    Serve({Question(1, "2", {{"audio", File("a.mp3")}, {"check", check}})});
    Begin();
    ASSERT_TRUE(Opens(kEveryLevel));
    EXPECT_EQ(main().testDetails.at(0).quesContents->check, check);
    EXPECT_EQ(main().currentgamedown.quesContents->check, check);
    const auto stored = Json::Parse(Record().at(0)["testDetails"].text());
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["quesContents"]["check"].text(), check) << stored->Dump();
  }
  EXPECT_TRUE(Logged("下载=======================完成2=========================")) << "the second start resumed";
}

TEST_F(CourseLoaders, AQuestionWithoutFilesOpensWhateverTheRecordHolds) {
  Serve({Question(1, "2", {})});
  // A record cut off in the middle of its JSON must not keep the game from opening; afterwards it
  // holds one entry.
  ASSERT_TRUE(WriteFile(data / "Download/ResumeFromBreakPoint.json", "{\"dicForVersions\":[{"));
  for (const char* loader : {kEveryLevel, kEveryLevel, "NetWorkLoad"}) {
    Begin();
    EXPECT_TRUE(Opens(loader));
  }
  EXPECT_EQ(Record().size(), 1u);
}

TEST_F(CourseLoaders, ACourseFlowPostsItsNumbersAsTexts) {
  // Each case shows how the message decides the path and the body: "04" is sent as "4", the month
  // 210009 gives version 6, and period 1 adds a weekFlag for game type 3. Numbers travel in quotes
  // here, whereas the big challenge posts its version and basicId bare.
  const struct {
    demo::Fields message;
    const char* path;
    const char* body;
  } cases[] = {
      {{{"courseVersion", "04"}}, "/gameV3/*", R"({"version":"4","basicId":"12","courseId":"1","gameType":"1"})"},
      {{{"courseMonth", "210009"}}, "/gameV2/*", R"({"version":"6","basicId":"12","courseId":"1","gameType":"1"})"},
      {{{"gameType", "3"}, {"period", "1"}, {"courseMonth", "210009"}},
       "/gameV2/*",
       R"({"version":"6","basicId":"12","courseId":"1","gameType":"3","weekFlag":"1"})"},
      {{{"gameType", "3"}, {"courseVersion", "4"}, {"courseMonth", "202408"}},
       "/gameV2/*",
       R"({"version":"4","gameType":"3","sourceType":"0","basicId":"12"})"},
  };
  for (auto [message, path, body] : cases) {
    message.emplace_back("isSpecialTheme", "4");
    Begin(message);
    ASSERT_TRUE(Opens(kEveryLevel));
    EXPECT_TRUE(server.Last(kQuestionPost).Matches(path));
    EXPECT_EQ(server.Last(kQuestionPost).body, body);
    EXPECT_TRUE(NextIsReady() && Exists("AssetBundle/2/game2.ab")) << "though the configuration's switch is off";
    EXPECT_EQ(EntryRecords(), main().gameType == "1" ? std::vector<std::string>{"2"} : std::vector<std::string>{});
  }
  for (const char* gameType : {"1", "3"}) {
    Begin({{"isSpecialTheme", "4"}, {"courseMonth", "2024-09"}, {"gameType", gameType}, {"period", "1"}});
    // A token still to be refreshed would normally hold the request back. The month with a dash is
    // rejected before that, so the dialog comes at once and no question is posted.
    main().tokenRefreshed = false;
    Add(kEveryLevel);
    EXPECT_EQ(FatalDialog(), "网络数据异常") << "without waiting for the token";
  }
  EXPECT_EQ(server.Count(kQuestionPost), 0u);
}

TEST_F(CourseLoaders, TheChallengeOfEditionFourStoresTheDrawsLeft) {
  // The stored count is 3, so the -1 does not reduce it: a plain sum of these entries would be 2.
  server.Override("/CommonGameCard/lotteryNumber",
                  demo::Reply::Data(R"({"LotteryList":[[{"obtainNum":-1},{"obtainNum":0}],[{"obtainNum":3}]]})"));
  Begin({{"courseVersion", "4"}, {"gameType", "3"}});
  Serve({Question(1, "2", {})});
  // Holds the reply back until the game is open, to show that the count is still stored when it
  // arrives late.
  Stall("lotteryNumber");
  ASSERT_TRUE(Opens(kEveryLevel));
  Release();
  RunFrames(2);
  EXPECT_EQ(Prefs().GetInt("10001DrawNumber"), 3) << "though the game opened first";
  // Gives the index of the first line with this beginning, or the size of the log if there is
  // none, so an index below the size means the line was written.
  const auto logged = [&](std::string_view text) {
    return std::ranges::find_if(log, [&](const std::string& line) { return line.starts_with(text); }) - log.begin();
  };
  EXPECT_LT(logged("传给服务端的参数"), logged("获取抽卡次数===="));
  EXPECT_LT(logged("获取抽卡次数UrlTemp====[\"/CommonGameCard/lotteryNumber\"]"), std::ssize(log));
  EXPECT_EQ(server.Last("*/lotteryNumber").body,
            R"({"gameVersionDTOList":[{"version":"6","month":"202409","basicId":"12"}]})");

  Serve(Lesson());
  Begin({{"courseVersion", "4"}, {"gameType", "3"}, {"versionMonthBasicIdSynthIdList", ""}});
  Add(kEveryLevel);
  EXPECT_EQ(FatalDialog(), "网络数据异常083");
}

// A reply without its list of draws is a reply of no draws: the count goes to 0 and the first game opens.
TEST_F(CourseLoaders, ADrawCountWithoutItsListStoresNoDrawsAndOpensTheGame) {
  server.Override("/CommonGameCard/lotteryNumber", demo::Reply::Data(R"({"total":3})"));
  Begin({{"courseVersion", "4"}, {"gameType", "3"}});
  // Starts from 2, so that the 0 expected below must have been written; the default of -1 there
  // tells a stored 0 from a missing key.
  Prefs().SetInt("10001DrawNumber", 2);
  Serve({Question(1, "2", {})});
  ASSERT_TRUE(Opens(kEveryLevel));
  RunFor(1);
  EXPECT_EQ(server.Count("*/lotteryNumber"), 1u);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
  EXPECT_EQ(Prefs().GetInt("10001DrawNumber", -1), 0);
}

TEST_F(CourseLoaders, TheWordCourseRotatesThroughItsBank) {
  Serve(Bank(9, "24"));
  // Nine questions in threes: 0 to 2, 3 to 5, 6 to 8, then back to 0. The preference holds the
  // first position of the current three.
  for (const int first : {0, 3, 6, 0}) {
    Begin({{"isSpecialTheme", "4"}});
    ASSERT_TRUE(Opens(kEveryLevel, "ChinesecharacterChoice"));
    EXPECT_EQ(Prefs().GetInt("1000161wordcourseflownum", -1), first);
    ASSERT_EQ(main().testDetails.size(), 3u);
    EXPECT_EQ(main().curr_testId, first);
    EXPECT_THAT(Texts(StartCalculateGameTime), ElementsAre("12"));
    EXPECT_THAT(EntryRecords(), UnorderedElementsAre("2", "3"));
  }
  EXPECT_TRUE(Exists("AssetBundle/0/cheer.ab"));
  // The package shared by the three questions is stored once, under the first of them, while the
  // picture is stored for each.
  EXPECT_THAT(FilesIn("Download/wordcourse"),
              ElementsAre("0_choiceList_0_a.png", "0_fkAnimation1_cheer.zip", "1_choiceList_0_a.png",
                          "2_choiceList_0_a.png", "ResumeFromBreakPoint.json"));
}

// A course of three with fewer questions keeps its dialog, with the way back to the host, and fetches nothing: a game
// opened behind it would take the dialog away and play a course that is shorter than it is made.
TEST_F(CourseLoaders, ACourseOfThreeWithFewerQuestionsEndsInItsDialog) {
  for (const int count : {1, 2}) {
    Serve(Bank(count, "24"));
    Begin({{"isSpecialTheme", "4"}});
    Add(kEveryLevel);
    EXPECT_EQ(FatalDialog(), "网络数据异常(Content3)") << count;
    RunFor(3);
    EXPECT_EQ(scene(), "LoadScene");
    EXPECT_EQ(FatalDialog(), "网络数据异常(Content3)");
    EXPECT_THAT(Fetched(), IsEmpty());
  }
}

TEST_F(CourseLoaders, TheBridgeCourseHasItsOwnFolderAndCount) {
  Serve(Bank(3, "23"));
  Begin({{"isSpecialTheme", "4"}});
  ASSERT_TRUE(Opens(kEveryLevel, "LetterBridgeCourse"));
  EXPECT_EQ(Prefs().GetInt("1000161bridgecourseflownum", -1), 0);
  EXPECT_THAT(Texts(StartCalculateGameTime), ElementsAre("11"));
  // An entry of this course has no titleIndex, and a missing field compares equal to an empty
  // Json.
  EXPECT_EQ(Record("bridgecourse").at(0)["titleIndex"], Json());
}

TEST_F(CourseLoaders, TheBigChallengeTakesTenQuestionsADay) {
  Serve(Bank(25, "25"), {{"isUpdate", "1"}});
  server.Override("/userInfo/details",
                  demo::Reply::Data(Json(Members{{"nickName", "豆豆"}, {"picture", File("me.png")["url"]}}).Dump()));
  const struct {
    int day, first, last;
  } plays[] = {{0, 0, 9}, {0, 0, 9}, {1, 10, 19}, {2, 20, 4}, {3, 0, 9}};
  // Ten of the 25 questions make a day, and a repeat on the same day gets the same ten. Day 2
  // starts at 20 and wraps after 24, so it ends at 4; day 3 starts again at 0, not at 5.
  for (const auto [day, first, last] : plays) {
    Begin({{"isSpecialTheme", "4"}, {"gameType", "3"}});
    Get<Clock>().SkipDate(day * 86400);
    main().challengeResPart = 2;
    // As an earlier challenge's refresh leaves it.
    main().challengetopicPartTotal = 10;
    ASSERT_TRUE(Opens("NetWorkLoadBigchallenge", "BigChallengeFive"));
    ASSERT_EQ(main().testDetails.size(), 10u);
    EXPECT_EQ(main().testDetails.front().id, first);
    EXPECT_EQ(main().testDetails.back().id, last);
    EXPECT_EQ(Prefs().GetInt("10001612bigchallengequesnum", -1), first);
  }
  EXPECT_EQ(server.Last(kQuestionPost).body,
            R"({"version":6,"gameType":"3","sourceType":"0","basicId":12,"weekFlag":"1"})");
  EXPECT_EQ(main().nickName, "豆豆");

  // Taken before the second loader is spawned, so that a scene opened by the refresh would show as
  // a higher count.
  const int visits = Get<Scenes>().visits();
  main().challengetopicPartTotal = main().challengegameDetailsCount;
  // The transfer of the user's picture breaks off, and still the icon on disk must end up
  // complete.
  server.Inject({Fault::Cut, "*/me.png"});
  Spawn<NetWorkLoadBigchallenge>();
  ASSERT_TRUE(NextIsReady());
  RunFor(1);
  EXPECT_EQ(Get<Scenes>().visits(), visits) << "a refresh during the challenge opens no scene";
  EXPECT_EQ(*ReadFile(data / "Download/bigchallenge_user_icon.png"), kFileBytes);
}

TEST_F(CourseLoaders, TheOlderLoaderFetchesTheWholeLessonAtOnce) {
  Begin();
  // With the first file held, the last question's picture still arrives, so the downloads do not
  // wait for one another; the scene does wait for the held file.
  Stall("ask1.mp3");
  Add("NetWorkLoad");
  RunFor(1);
  EXPECT_TRUE(Exists("Download/2_choiceList_0_a3.png"));
  EXPECT_EQ(scene(), "LoadScene");
  Release();
  ASSERT_TRUE(RunUntilScene("SingleChoice"));
  EXPECT_THAT(FilesIn("AssetBundle"), ElementsAre("1", "2", "3"));
  // This loader keeps no resume record; a second start fetches nothing because the files
  // themselves are there.
  EXPECT_THAT(Record(), IsEmpty());
  EXPECT_THAT(Texts(StartCalculateGameTime), ElementsAre("1"));

  Begin();
  ASSERT_TRUE(Opens("NetWorkLoad"));
  EXPECT_THAT(Fetched(), IsEmpty());

  // With the version unchanged a file gets three tries, and a package is unpacked from the one that is good.
  fs::remove(data / "Download/1_gameResource_game2.zip");
  // The package unpacked by the first start would otherwise satisfy the check for game2.ab below.
  fs::remove_all(data / "AssetBundle");
  Begin();
  // Two damaged replies use up two of the three tries, and the third brings the good package.
  server.Inject({.kind = Fault::WrongSize, .path = "*/game2.zip", .times = 2});
  ASSERT_TRUE(Opens("NetWorkLoad"));
  EXPECT_TRUE(Exists("AssetBundle/2/game2.ab"));
  EXPECT_TRUE(Logged("Json文件保存成功")) << "as after a new version";

  // One that does not come at all holds the lesson behind the network's dialog, which nothing covers.
  fs::remove(data / "Download/1_gameResource_game2.zip");
  Begin();
  // The fault would last for two requests, but the count of 1 shows that an error status is not
  // tried again.
  server.Inject({.path = "*/game2.zip", .status = 500, .times = 2});
  Add("NetWorkLoad");
  EXPECT_EQ(FatalDialog(), "网络异常,请重新登录036");
  EXPECT_EQ(server.Count("/files/game2.zip"), 1u);
}

TEST_F(CourseLoaders, TheOlderLoaderGivesUpOnASecondDamage) {
  Begin();
  // Nothing has been downloaded before, so the second damaged copy is already the last try, and
  // the lesson's JSON is not saved.
  server.Inject({Fault::WrongSize, "*/a3.png"});
  Add("NetWorkLoad");
  EXPECT_EQ(FatalDialog(), "文件损坏057");
  EXPECT_EQ(server.Count("*/a3.png"), 2u);
  EXPECT_FALSE(Exists("Download/JsonTestDetails.json"));
}

TEST_F(CourseLoaders, TheCommonPackageIsUnpackedOnlyWhenItIsSound) {
  // Runs just the routine for the common package and returns its result; the loader is disabled so
  // that its own lesson load stays out of the way. The service wraps the package's description as
  // JSON text inside JSON, hence the two dumps.
  const auto fetch = [&](auto& loader, const Json& package) {
    server.Override("/common", demo::Reply::Data(Json().Set("context", package.Dump()).Dump()));
    loader.SetEnabled(false);
    loader.StartRoutine(loader.CommonResDownloadRequest(Defines::BaseUrl() + "/common"));
    RunFor(0.5);
    return loader.commonDownloadSucceed;
  };
  Begin();
  // The first request fails on the expired token and shows one error text; the routine then goes
  // on with the new token, which the package's own request must carry.
  server.ExpireTokens();
  EXPECT_TRUE(fetch(Spawn<NetWorkLoad>(), Package("common")));
  EXPECT_THAT(Texts(ShowErrorText), ElementsAre("文件下载失败")) << "for the request with the expired token";
  EXPECT_THAT(FilesIn("CommonDownload"), ElementsAre("common.ab", "common_res.zip"));
  EXPECT_EQ(server.Last("*/common.zip").Header("Authorization"), main().TestToken);

  // Two ways of being unsound: a stated size of 0 that the package does not have, and a file that
  // is no package. Both end in the same dialog.
  for (const Json& package : {Package("common").Set("size", 0), File("no.zip")}) {
    Begin();
    EXPECT_FALSE(fetch(Spawn<NetWorkLoadEveryLevel>(), package));
    EXPECT_EQ(FatalDialog(), "公共资源下载失败063");
  }
}

}  // namespace
}  // namespace tumbo
