// Each loader by itself, up to the moment its game opens. tests/faults plays whole lessons.
#include "core/theme_state.h"
#include "tests/download/loader_test.h"
#include "tests/support/engine/round.h"
#include "tests/support/module/request_faults.h"

namespace tumbo {
namespace {

struct LoaderCase {
  const char *name, *loader, *quesType, *package;
  demo::Fields message;
  // What a file still damaged after its second fetch shows.
  const char* damaged;
  bool showsBar = true;
};

const demo::Fields kFlow{{"isSpecialTheme", "4"}};
const demo::Fields kThinking{{"isSpecialTheme", "2"}, {"versionName", "4"}, {"themeId", "29"}};

const LoaderCase kLoaders[] = {
    // Its bar is for videos only.
    {"EveryLevel", "NetWorkLoadEveryLevel", "4", "gameResource", kFlow, "文件损坏060", false},
    {"Flow3", "NetWorkLoadEveryLevel", "24", "fkAnimation1", kFlow, "文件损坏060"},
    {"Challenge", "NetWorkLoadBigchallenge", "4", nullptr, kFlow, "文件损坏060"},
    {"WholeLesson", "NetWorkLoad", "4", "gameResource", {}, "文件损坏057"},
    {"Theme", "NetWorkLoadToyFixed", "20", "trueAnimation", kThinking, "文件损坏067"},
    {"OlderTheme", "NetWorkLoadToy", "20", "trueAnimation", kThinking, "文件损坏067"},
};

struct FailingLoad : LoaderTest, testing::WithParamInterface<LoaderCase> {
  void BeginLoad() {
    Begin(GetParam().message);
    AddScene("SoundGame");
    Get<TinkingControl>().ThinkThemeId = {"29", "30", "31"};
    Add(GetParam().loader);
  }

  bool Opened() { return scene() != "LoadScene"; }

  void ExpectWholeFiles() {
    ForEachFile(main().testDetails.at(0).quesContents, [](std::string_view field, const FileRecord& file) {
      if (!file.url.empty()) EXPECT_EQ(FileSize(LocalPathOf(file.localPath).value_or("")), file.size) << field;
    });
    const auto folders = FilesIn("AssetBundle");
    if (GetParam().package) EXPECT_TRUE(!folders.empty() && Exists("AssetBundle/" + folders.front() + "/pack.ab"));
  }
};

TEST_P(FailingLoad, EndsInTheGameOrTheDialogAndTheNextStartWorks) {
  Members content{{"choiceList", Items{File("a.png")}}};
  if (GetParam().package) content.emplace_back(GetParam().package, Package("pack"));
  Serve(Items(3, Question(1, GetParam().quesType, content)));
  BeginLoad();
  ASSERT_TRUE(RunUntil([&] { return Opened(); }));

  for (const RequestFault& each : CasesOfRound(FaultsOf(server.Requests()), 10)) {
    SCOPED_TRACE(each.name);
    Close();
    fs::remove_all(data / "Download");
    BeginLoad();
    each.Inject(server);
    ASSERT_TRUE(RunUntil([&] { return Opened() || DialogShown(); }, 120));
    if (Opened()) ExpectWholeFiles();

    server.Release();
    server.ClearFaults();
    BeginLoad();
    ASSERT_TRUE(RunUntil([&] { return Opened(); }, 5));
    ExpectWholeFiles();
  }
}

// A transfer cut short leaves part of its file behind. The size check finds it and fetches it again, so a cut that
// happens once costs the child the network's dialog for a moment and the lesson plays; only a file that is still
// damaged after that ends the load, in the loader's own dialog, and takes the saved question list with it.
TEST_P(FailingLoad, AFileCutShortIsFetchedAgainAndOnlyASecondDamageEndsTheLoad) {
  Items questions;
  for (int id = 1; id <= 3; ++id) {
    Members content{{"choiceList", Items{File(fmt::format("a{}.png", id)), File(fmt::format("b{}.png", id))}}};
    if (GetParam().package) content.emplace_back(GetParam().package, Package("pack"));
    questions.push_back(Question(id, GetParam().quesType, content));
  }
  Serve(questions);
  for (const int cuts : {1, 2}) {
    SCOPED_TRACE(testing::Message() << cuts << " cuts");
    Close();
    fs::remove_all(data / "Download");
    events.clear();
    server.ClearRecord();
    BeginLoad();
    server.Inject({.kind = demo::Fault::Cut, .path = "*/a1.png", .times = cuts});
    if (cuts == 1) {
      ASSERT_TRUE(RunUntil([&] { return Opened(); }, 60)) << FatalDialog();
      ExpectWholeFiles();
    } else {
      EXPECT_EQ(FatalDialog(), GetParam().damaged);
      RunFor(2);
      EXPECT_FALSE(Opened());
      EXPECT_FALSE(Exists("Download/JsonTestDetails.json"));
    }
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络异常,请重新登录036"));
    EXPECT_EQ(server.Count("*/a1.png"), 2u);
    server.ClearFaults();
  }
  BeginLoad();
  ASSERT_TRUE(RunUntil([&] { return Opened(); }, 5));
  ExpectWholeFiles();
}

// A file that cannot be fetched, however it fails, leaves the network's dialog up with nothing over it, the bar as it
// stood, and nothing of the failure under the file's name; the next start plays.
TEST_P(FailingLoad, AFailedFileShowsTheNetworksDialogAndNothingOverIt) {
  Items questions;
  for (int id = 1; id <= 3; ++id) {
    Members content{{"choiceList", Items{File(fmt::format("a{}.png", id)), File(fmt::format("b{}.png", id))}}};
    if (GetParam().package) content.emplace_back(GetParam().package, Package("pack"));
    questions.push_back(Question(id, GetParam().quesType, content));
  }
  Serve(questions);
  const demo::Fault faults[] = {
      {demo::Fault::Status, "*/a1.png", 404}, {demo::Fault::Status, "*/a1.png"}, {demo::Fault::Refuse, "*/a1.png"}};
  for (const demo::Fault& fault : faults) {
    SCOPED_TRACE(testing::Message() << fault.kind << ' ' << fault.status);
    Close();
    fs::remove_all(data / "Download");
    ASSERT_TRUE(WriteFile(data / "Download/JsonTestDetails.json", "{}"));
    events.clear();
    BeginLoad();
    server.Inject(fault);
    EXPECT_EQ(FatalDialog(), "网络异常,请重新登录036");
    const bool shown = bar().node().active();
    const float stood = bar().value();
    RunFor(3);
    EXPECT_EQ(FatalDialog(), "网络异常,请重新登录036") << "a later verdict covered it";
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络异常,请重新登录036"));
    EXPECT_FALSE(Opened());
    EXPECT_EQ(server.Count("*/a1.png"), 1u) << "fetched again behind the dialog";
    EXPECT_TRUE(Exists("Download/JsonTestDetails.json"));
    ForEachFile(main().testDetails.at(0).quesContents, [&](std::string_view, const FileRecord& file) {
      const auto path = LocalPathOf(file.localPath);
      if (fault.kind == demo::Fault::Status && path && file.name == "a1.png") EXPECT_FALSE(fs::exists(*path));
    });
    EXPECT_EQ(shown, GetParam().showsBar);
    EXPECT_EQ(bar().node().active(), shown);
    EXPECT_EQ(bar().value(), stood);
    if (shown) EXPECT_LT(stood, 1) << "a full bar beside the failure";

    server.ClearFaults();
    BeginLoad();
    ASSERT_TRUE(RunUntil([&] { return Opened(); }, 5));
    ExpectWholeFiles();
  }
}

INSTANTIATE_TEST_SUITE_P(Loaders, FailingLoad, testing::ValuesIn(kLoaders),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tumbo
