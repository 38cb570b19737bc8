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
};

const demo::Fields kFlow{{"isSpecialTheme", "4"}};
const demo::Fields kThinking{{"isSpecialTheme", "2"}, {"versionName", "4"}, {"themeId", "29"}};

const LoaderCase kLoaders[] = {
    {"EveryLevel", "NetWorkLoadEveryLevel", "4", "gameResource", kFlow},
    {"Flow3", "NetWorkLoadEveryLevel", "24", "fkAnimation1", kFlow},
    {"Challenge", "NetWorkLoadBigchallenge", "4", nullptr, kFlow},
    {"WholeLesson", "NetWorkLoad", "4", "gameResource", {}},
    {"Theme", "NetWorkLoadToyFixed", "20", "trueAnimation", kThinking},
    {"OlderTheme", "NetWorkLoadToy", "20", "trueAnimation", kThinking},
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

INSTANTIATE_TEST_SUITE_P(Loaders, FailingLoad, testing::ValuesIn(kLoaders),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tumbo
