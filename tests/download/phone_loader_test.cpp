/*
 * Runs the phone game's loader against the test server and checks what it asks for, stores,
 * unpacks and opens. A test serves a course of calls, starts the loader through Opens or Fails,
 * and then looks at the requests, the files under the data folder and the stored record. Files and
 * record outlive a start within one test, so a second start is a resume, and EditRecord changes
 * the record between two starts. What Fetched returns belongs to the latest start alone.
 */
#include "download/phone/phone_loader.h"
#include "engine/base/strings.h"
#include "tests/download/loader_test.h"

namespace tumbo {
namespace {

using demo::Fault;

constexpr char kLoader[] = "TumboPhoneGameLoad";
constexpr char kScene[] = "TumboPhone";
// All values are text, as the host sends them; courseVersion and courseId turn into numbers in the
// body of the course request. The tests replace single fields of a copy.
const demo::Fields kStage3{{"isSpecialTheme", "2"}, {"isPortrait", "1"}, {"StageNumber", "3"},
                           {"courseVersion", "3"},  {"courseId", "57"},  {"period", "2"}};

class PhoneLoader : public LoaderTest {
 protected:
  // The id appears as a number and again as the text quesID, and it ends the path of the call's
  // content request, by which the tests tell the calls apart.
  Json Call(int id, const std::string& flag, const std::string& subType, Members content) {
    return Members{{"id", id},
                   {"flag", flag},
                   {"subType", subType},
                   {"quesID", std::to_string(id)},
                   {"quesContent", std::move(content)}};
  }

  void ServeCalls(Items calls) { Serve({}, {}, {{"phone", std::move(calls)}}); }

  // Flags 1, 1, 0, 1, 1: the fourth and the fifth call make stage 3.
  void ServeCourse(Members fourth = {}, Members fifth = {}) {
    ServeCalls({Call(1, "1", "1", {}), Call(2, "1", "2", {}), Call(3, "0", "1", {}),
                Call(4, "1", "1", std::move(fourth)), Call(5, "1", "2", std::move(fifth))});
  }

  // Rock is the content of the fourth call and Tiles that of the fifth. Together they cover plain
  // pictures and packages that must be unpacked, and their file names differ, so Fetched shows
  // which call a request came from.
  Members Rock() { return {{"guessingList", Items{File("r.png")}}, {"StandbyAnimation", Package("spr_wait")}}; }
  Members Tiles() {
    return {{"choiceList", Items{File("a.png"), File("b.png")}},
            {"answerChoiseList", Items{Members{{"answerAnimation", Package("6_n_win")}}}}};
  }

  // The scene is added before the loader that opens it. The result is false when the scene is not
  // reached within 5 seconds. Calling it again starts anew on the files that the last start left.
  bool Opens(const demo::Fields& changes = kStage3) {
    Begin(changes);
    AddScene(kScene);
    Add(kLoader);
    return RunUntilScene(kScene, 5);
  }

  // Starts the loader just as Opens does, but waits for the quit dialog and returns its text.
  std::string Fails(const demo::Fields& changes = kStage3) {
    Begin(changes);
    AddScene(kScene);
    Add(kLoader);
    return FatalDialog();
  }

  std::string Stage3(const std::string& name) const { return "Download/FingerGuessing/Stage3/" + name; }

  // Rewrites the stored entry of stage 3: its flags and its table.
  void EditRecord(const std::function<void(Json::Object& flags, Json::Object& table)>& change) {
    // Needs a start that has already saved the record. The assertion at the end leaves this helper
    // alone, so after a failed write the test itself goes on.
    const fs::path path = data / Stage3("ResumeFromBreakPoint.json");
    Json root = *Json::Parse(*ReadFile(path));
    Json::Array entries = root["dicForVersions"].items();
    // Both objects are copies: a change reaches the file only because they are set back into the
    // entry, the entry into the array and the array into the root.
    Json::Object flags = entries.at(0)["fileNameAndPath"].members(), table = entries[0]["dictionarys"].members();
    change(flags, table);
    entries[0].Set("fileNameAndPath", Json(std::move(flags)));
    entries[0].Set("dictionarys", Json(std::move(table)));
    root.Set("dicForVersions", Json(std::move(entries)));
    ASSERT_TRUE(WriteFile(path, root.Dump()));
  }
};

TEST_F(PhoneLoader, AStageIsAskedForFetchedUnpackedAndOpensUpright) {
  ServeCourse(Rock(), Tiles());
  ASSERT_TRUE(Opens());

  const auto posts = server.Requests("*/seniorCourse/queryCourseSynth");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].method, "POST");
  // The fields "3" and "57" are sent as numbers, in this order and without spaces.
  EXPECT_EQ(posts[0].body, R"({"version":3,"courseId":57})");
  EXPECT_EQ(posts[0].Header("Content-Type"), "application/json");
  EXPECT_EQ(posts[0].Header("referer"), settings.referer);
  EXPECT_FALSE(posts[0].Header("Authorization").empty());
  std::vector<std::string> contents;
  for (const auto& request : server.Requests("*/commonGame/queryContent/*")) {
    contents.push_back(request.path);
    // Every content request carries the token that the course request was sent with.
    EXPECT_EQ(request.Header("Authorization"), posts[0].Header("Authorization"));
    EXPECT_EQ(request.Header("referer"), settings.referer);
  }
  // Calls 1 to 3 are not in the stage, so their content is not asked for. The two that are come in
  // the order of the course.
  EXPECT_THAT(contents, ElementsAre(testing::EndsWith("/4"), testing::EndsWith("/5")));

  // File names count the calls of the stage from 0 and the unpack folders count them from 1: the
  // fourth call of the course has the prefix 0_ and the folder AssetBundle/1.
  EXPECT_TRUE(Exists(Stage3("0_rockImgList_r.png")) && Exists(Stage3("1_choiceList_1_b.png")));
  EXPECT_TRUE(Exists("AssetBundle/1/spr_wait.ab") && Exists("AssetBundle/2/6_n_win.ab"));
  EXPECT_THAT(Texts(UIEventCode::StartCalculateGameTime), ElementsAre("10"));
  // Just the two calls of the stage are handed to the scene, and the first of them, with id 4, is
  // the current one.
  EXPECT_EQ(main().testDetails.size(), 2u);
  EXPECT_EQ(main().curr_testId, 4);
  EXPECT_EQ(main().curr_subType, "1");
  EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, 1);

  const auto record = Record("FingerGuessing/Stage3");
  ASSERT_EQ(record.size(), 1u);
  std::vector<std::string> members;
  for (const auto& [name, value] : record[0].members()) members.push_back(name);
  // The names are compared in order, so a member that moves within the entry fails here as well as
  // one that is missing.
  EXPECT_THAT(members, ElementsAre("courseId", "courseVersion", "period", "Stage", "alreadyLoadNum", "allNum",
                                   "alreadyLoadSize", "allSize", "fileNameAndPath", "dictionarys", "testDetails"));
  EXPECT_EQ(record[0]["Stage"], Json("3"));
  EXPECT_TRUE(Exists(Stage3("JsonTestDetails.json")));

  // A second start fetches nothing; a file cut short is fetched again, alone.
  ASSERT_TRUE(Opens());
  EXPECT_THAT(Fetched(), IsEmpty());
  // The record still lists this file, so it is its length on disk that gives the damage away.
  fs::resize_file(data / Stage3("1_choiceList_1_b.png"), 3);
  ASSERT_TRUE(Opens());
  EXPECT_THAT(Fetched(), ElementsAre("b.png"));
}

TEST_F(PhoneLoader, TheStoredFlagsAndTableDecideWhatAResumeFetches) {
  ServeCourse(Rock(), Tiles());
  ASSERT_TRUE(Opens());
  constexpr char kRock[] = "0_rockImgList_r.png";
  // Reads the record from disk at each call, so it shows what the latest start has saved.
  const auto flagOf = [this](const char* key) { return Record("FingerGuessing/Stage3").at(0)["fileNameAndPath"][key]; };

  // A file marked unfinished is fetched again, although it is whole.
  EditRecord([&](Json::Object& flags, Json::Object&) {
    // The object is a sequence of name and value pairs, hence the search by first. The result is
    // used unchecked: the key must be in the record.
    std::ranges::find(flags, std::string(kRock), &Json::Object::value_type::first)->second = Json(false);
  });
  ASSERT_TRUE(Opens());
  EXPECT_THAT(Fetched(), ElementsAre("r.png"));
  EXPECT_EQ(flagOf(kRock), Json(true));

  // A whole file without a flag is kept and gets one.
  EditRecord([&](Json::Object& flags, Json::Object&) {
    std::erase_if(flags, [&](const auto& member) { return member.first == kRock; });
  });
  ASSERT_TRUE(Opens());
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_EQ(flagOf(kRock), Json(true));

  // A file that only the stored table still names is fetched by the resume, and the final check leaves it alone.
  EditRecord([&](Json::Object&, Json::Object& table) {
    // The new name borrows the table value of the rock picture, so the request that follows is for
    // r.png while the file is saved as 9_old.png.
    table.emplace_back("9_old.png",
                       std::ranges::find(table, std::string(kRock), &Json::Object::value_type::first)->second);
  });
  ASSERT_TRUE(Opens());
  EXPECT_THAT(Fetched(), ElementsAre("r.png"));
  EXPECT_TRUE(Exists(Stage3("9_old.png")));
}

// The token is read once, before the course request: a token renewed while that request is under way reaches
// none of the content requests.
TEST_F(PhoneLoader, EveryRequestCarriesTheTokenThatTheCourseRequestWasSentWith) {
  ServeCourse(Rock(), Tiles());
  Begin(kStage3);
  AddScene(kScene);
  // The reply has to be held back before the loader is added, or the course request could be over
  // before the token is changed.
  Stall("seniorCourse/queryCourseSynth");
  Add(kLoader);
  ASSERT_TRUE(RunUntil([&] { return Logged("Tumbo电话请求"); }, 5));
  RunFor(0.5);
  // Taken before the change, as the value to compare with. It is read once the request is logged
  // and has had half a second to get under way.
  const std::string sent = main().TestToken;
  main().TestToken = "Bearer renewed-meanwhile";
  Release();
  // Waiting for both requests matters, since the loop below would pass without checking anything
  // if none had arrived.
  ASSERT_TRUE(RunUntil([&] { return server.Count("*/commonGame/queryContent/*") == 2; }, 5));
  for (const auto& request : server.Requests("*/commonGame/queryContent/*")) {
    EXPECT_EQ(request.Header("Authorization"), sent);
  }
}

// An entry of the record is this run's only when its stage is the host's text: one saved as "3" is not the entry of
// a host's "03", whose start makes a full pass. That pass keeps the whole file that the entry marks unfinished.
TEST_F(PhoneLoader, TheStoredStageIsComparedAsTheHostsText) {
  ServeCourse(Rock(), Tiles());
  demo::Fields stage03 = kStage3;
  std::ranges::find(stage03, std::string("StageNumber"), &demo::Fields::value_type::first)->second = "03";
  ASSERT_TRUE(Opens(stage03));
  // "03" chooses the same calls and the same folder as "3", and the entry is saved with the plain
  // number.
  EXPECT_EQ(Record("FingerGuessing/Stage3").at(0)["Stage"], Json("3"));
  EditRecord([&](Json::Object& flags, Json::Object&) {
    std::ranges::find(flags, std::string("0_rockImgList_r.png"), &Json::Object::value_type::first)->second =
        Json(false);
  });
  ASSERT_TRUE(Opens(stage03));
  EXPECT_TRUE(Logged("文件第一次下载"));
  // The edited flag says unfinished, yet a full pass goes by the file on disk and finds it whole.
  // The same edit followed by a start with "3" fetches the file again.
  EXPECT_THAT(Fetched(), IsEmpty());
  // The full pass replaces the entry; it does not add a second one for the same stage.
  EXPECT_EQ(Record("FingerGuessing/Stage3").size(), 1u);
  // The host's "3" is the entry's own, and resumes it.
  EditRecord([&](Json::Object& flags, Json::Object&) {
    std::ranges::find(flags, std::string("0_rockImgList_r.png"), &Json::Object::value_type::first)->second =
        Json(false);
  });
  ASSERT_TRUE(Opens());
  EXPECT_THAT(Fetched(), ElementsAre("r.png"));
}

TEST_F(PhoneLoader, EveryDeadEndEndsInTheQuitDialog) {
  struct Case {
    const char* what;
    demo::Fields changes;
    std::function<void()> serve;
    std::string dialog;
  };
  const auto course = [this] { ServeCourse(Rock(), Tiles()); };
  // The course is served first and the fault laid over it. The loop clears old faults before each
  // case, so a case meets just its own.
  const auto failing = [this, course](Fault fault) {
    return [this, course, fault] {
      course();
      server.Inject(fault);
    };
  };
  // Builds a course from flags alone, with ids from 1 and empty contents, for cases that end
  // before a content is needed.
  const auto withFlags = [this](std::vector<std::string> flags) {
    return [this, flags] {
      Items calls;
      for (int id = 1; const std::string& flag : flags) calls.push_back(Call(id++, flag, "1", {}));
      ServeCalls(calls);
    };
  };
  // The dialogs differ by what failed. A failed course request shows its status, while an empty
  // reply and a failed content request share 051. A stage of zeros and a course without calls
  // share 052. The broken package is a plain file under a zip name: it arrives whole and then
  // cannot be unpacked.
  const Case cases[] = {
      {"stage 2 has no call", {{"StageNumber", "2"}}, course, "网络异常052"},
      {"the course request fails", {}, failing({.path = "*/queryCourseSynth"}), "网络异常(500)"},
      {"its reply is empty", {}, failing({Fault::Empty, "*/queryCourseSynth"}), "网络异常051"},
      {"it lists no call", {}, withFlags({}), "网络异常052"},
      {"a flag is no number", {}, withFlags({"1", "x"}), "网络数据异常"},
      {"the stage is no number", {{"StageNumber", "三"}}, course, "网络数据异常"},
      {"the content is no JSON", {}, failing({Fault::Garbage, "*/queryContent/4"}), "网络数据异常"},
      {"a content request fails", {}, failing({.path = "*/queryContent/5"}), "网络异常051"},
      {"a name leads out of the stage folder",
       {},
       [this] { ServeCourse({{"background", File("../../escaped.png")}}); },
       "网络数据异常"},
      {"a package is broken", {}, [this] { ServeCourse({{"StandbyAnimation", File("spr_wait.zip")}}); }, "文件损坏060"},
      {"a file is not found", {}, failing({.path = "*/r.png", .status = 404}), "网络异常,请重新登录036"},
      {"a file's transfer is cut", {}, failing({Fault::Cut, "*/a.png"}), "网络异常,请重新登录036"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.ClearFaults();
    c.serve();
    demo::Fields changes = kStage3;
    for (const auto& change : c.changes) {
      // The field of the same name is removed first, so each name occurs once and the case's value
      // is the one that counts.
      std::erase_if(changes, [&](const auto& field) { return field.first == change.first; });
      changes.push_back(change);
    }
    EXPECT_EQ(Fails(changes), c.dialog);
    EXPECT_NE(scene(), kScene);
  }
  // Two levels up from Download/FingerGuessing/Stage3 is Download, so both that folder and the one
  // above it are checked.
  EXPECT_FALSE(Exists("Download/escaped.png") || Exists("escaped.png"));

  // A pass that cannot fetch a file goes no further, and leaves nothing of it.
  server.ClearFaults();
  // Earlier cases have left whole files here. Without clearing them the loader could keep r.png
  // and would not meet the fault.
  fs::remove_all(data / "Download");
  ServeCourse(Rock(), Tiles());
  server.Inject({Fault::Cut, "*/r.png"});
  EXPECT_EQ(Fails(), "网络异常,请重新登录036");
  EXPECT_THAT(Fetched(), ElementsAre("r.png"));
  EXPECT_FALSE(Exists(Stage3("0_rockImgList_r.png")));
}

TEST_F(PhoneLoader, AnUnknownAgeBandIsAskedToUpdate) {
  ServeCourse(Rock(), Tiles());
  Begin({{"period", "1"}, {"StageNumber", "3"}, {"isSpecialTheme", "2"}, {"isPortrait", "1"}});
  AddScene(kScene);
  Add(kLoader);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::GameVersionNotExist, 5));
  // The wrong age band is reported through an event of its own and not through the quit dialog,
  // and nothing is fetched although the course is served in full.
  EXPECT_THAT(Texts(UIEventCode::GameVersionNotExist), ElementsAre("APP的版本过低,更新后继续精彩内容"));
  EXPECT_THAT(Fetched(), IsEmpty());
}

TEST_F(PhoneLoader, AFileThatStaysWrongIsDamageAndOneThatCannotBeFetchedAgainIsTheNetwork) {
  Members wrong = Rock();
  // The url is a working one but the size is not that of the served file, so fetching it once more
  // cannot put it right and the load ends as damage.
  wrong.emplace_back("background", Members{{"name", "bg.png"}, {"url", File("bg.png")["url"]}, {"size", 99}});
  ServeCourse(wrong, Tiles());
  EXPECT_EQ(Fails(), "文件损坏060");
  EXPECT_FALSE(Exists(Stage3("JsonTestDetails.json")));

  ServeCourse(Rock(), Tiles());
  // The first transfer of b.png succeeds and the next would fail, so this opening also shows that
  // a file is fetched just once.
  server.Inject({.path = "*/b.png", .after = 1});
  ASSERT_TRUE(Opens());
  fs::resize_file(data / Stage3("1_choiceList_1_b.png"), 3);
  // The resume fetches it first, and the final check then finds it of the wrong size once more.
  server.ClearFaults();
  // The first transfer brings the wrong size and the one after it fails. The check therefore finds
  // a bad file that it cannot replace, which gives 061 for the network and not 060 for damage.
  server.Inject({.kind = Fault::WrongSize, .path = "*/b.png", .times = 1});
  server.Inject({.path = "*/b.png", .after = 1});
  EXPECT_EQ(Fails(), "网络数据加载错误061");
}

TEST_F(PhoneLoader, TheProgressLabelCanShowTheSizes) {
  constexpr int64_t kMegabyte = 1024 * 1024;
  // Three halves of a megabyte show as 1.5MB, and a whole number of megabytes is written without a
  // decimal.
  EXPECT_EQ(download::ProgressText(0.5f, download::Progress{kMegabyte * 3 / 2, 3 * kMegabyte}), "1.5MB/3MB      50%");
}

}  // namespace
}  // namespace tumbo
