/*
 * Loads the theme that opens LogicFourList, from its chain of list requests to the files in
 * LogicList, and checks what a good load leaves behind and which dialog ends a bad one. ServeTheme
 * puts a complete theme on the server, BeginTheme starts a run for it, and adding LogicFourLoad
 * sets the load going. Downloads stay on disk from one run to the next within a test, which is how
 * repeated starts and damaged files are tried.
 */
#include "tests/download/loader_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using demo::Fault;

class LogicFourLoading : public LoaderTest {
 protected:
  LogicFourLoading() { ServeTheme(); }

  void ServeTheme(Members data = {}, Members theme = {}) {
    Members defaults{{"resourceList.json", Items{Package("map")}}, {"version", "123"}, {"levelNumber", "3"}};
    // Overrides are appended behind the defaults, not merged into them. The cases that change
    // "version" or the resource list count on the later of two members with one name being read.
    for (auto& member : data) defaults.emplace_back(std::move(member));
    Members story{{"stories", Items{Story(1, "cover.png", "a"), Story(2, "cover.png", "b")}},
                  {"skins", Items{Members{{"id", 9}, {"unlockLevel", 0}, {"gameSkin.json", File("sea.png", "skin")}}}}};
    for (auto& member : theme) story.emplace_back(std::move(member));
    ServeLesson(Members{{"modules", Members{{"14", Items{Question(1, "16", {}), Question(2, "16", {})}}}},
                        {"data", defaults},
                        {"theme", story}});
  }

  // The sort number gives the id (1 becomes 41) and the cover's content, so two stories can share
  // a cover name and still have different covers.
  Json Story(int sort, const std::string& cover, const std::string& page) {
    return Members{
        {"id", 40 + sort},
        {"guideSort", sort},
        {"reducedCartoon.json", File(cover, "cover" + std::to_string(sort))},
        {"details", Members{{"audioList", Items{File(page + ".mp3")}}, {"cartoonList", Items{File(page + ".png")}}}}};
  }

  void BeginTheme() {
    Begin({{"isSpecialTheme", "1"}, {"versionName", "6"}, {"themeId", "14"}});
    // Begin does not add this scene, and the load could not open it otherwise.
    AddScene("LogicFourList");
  }

  // Starts a new run without touching the data folder, so a second call shows what the loader does
  // with the files of the first.
  bool Opens() {
    BeginTheme();
    Add("LogicFourLoad");
    return RunUntilScene("LogicFourList", 5);
  }

  // Puts each call back together as path and query in the order sent, so the tests compare
  // parameter order too.
  std::vector<std::string> ApiCalls() const {
    std::vector<std::string> calls;
    for (const demo::Request& request : server.Requests("/api/v2.0/commonGame/*")) {
      std::string call = request.path.substr(std::string_view("/api/v2.0").size());
      for (size_t i = 0; i < request.query.size(); ++i) {
        call += (i ? "&" : "?") + request.query[i].first + "=" + request.query[i].second;
      }
      calls.push_back(call);
    }
    return calls;
  }
};

TEST_F(LogicFourLoading, AColdStartAsksForEveryListAndFetchesOneFileAtATime) {
  ASSERT_TRUE(Opens());
  // The calls depend on each other: 123 in the details calls is the version from the first answer,
  // and the final 1 and 2 are the guideSort of the stories from the second. One details call is
  // made for each story.
  EXPECT_THAT(ApiCalls(),
              ElementsAre("/commonGame/queryCommonGame?version=6&themeId=14",
                          "/commonGame/queryGuideAndSkinNewest?version=6&themeId=14&dataFlag=1",
                          "/commonGame/queryGuideDetails/123/14/1", "/commonGame/queryGuideDetails/123/14/2",
                          "/commonGame/queryGuideAndSkinV3?version=6&themeId=14&dataFlag=2"));
  // Covers are numbered by their story, so two files named cover.png do not collide. Sounds and
  // cartoon pages get 0 in both stories and differ only by name.
  EXPECT_THAT(FilesIn("Download/LogicList"),
              ElementsAre("0_cartoon_cover.png", "0_cartoons_a.png", "0_cartoons_b.png", "0_gameSkin_sea.png",
                          "0_resource_map.zip", "0_sounds_a.mp3", "0_sounds_b.mp3", "1_cartoon_cover.png",
                          "ResumeFromBreakPoint.json"));
  EXPECT_TRUE(Exists("LogicFourRes/map.ab"));
  const Json entry = Record("LogicList").at(0);
  EXPECT_EQ(entry["version"].text() + "/" + entry["themeId"].text(), "6/14");
  EXPECT_THAT(entry["fileNameAndPath"].members(), testing::Each(testing::Pair(testing::_, Json(true))));
  EXPECT_EQ(entry["allSize"].integer(), entry["alreadyLoadSize"].integer());
  // Two covers, two cartoon pages, two sounds, one skin and one map make eight.
  EXPECT_EQ(entry["allNum"].integer(), 8);
  EXPECT_EQ(main().guides.at(1).reducedCartoonImg.localPath,
            "file://" + Tools::path("LogicList/") + "1_cartoon_cover.png");
  EXPECT_EQ(main().logicFourStoryDetails.at(0).audioList.at(0).localPath,
            "file://" + Tools::path("LogicList/") + "0_sounds_a.mp3");
  EXPECT_EQ(main().skins.at(0).unlockLevel, 0);
  EXPECT_EQ(main().version, 123);
  EXPECT_EQ(main().levelNumber, 3);
  EXPECT_EQ(main().testDetails.size(), 2u);

  // With every file whole on disk, a second start must open the scene without fetching one.
  ASSERT_TRUE(Opens());
  EXPECT_THAT(Fetched(), IsEmpty());
}

TEST_F(LogicFourLoading, AFileThatComesWrongTwiceEndsTheLoadAndForgetsOnlyItsOwnList) {
  ASSERT_TRUE(Opens());
  // Cutting the file from 10 bytes to 2 keeps its name in place, so only a size check can find the
  // damage. That file alone is fetched again.
  fs::resize_file(data / "Download/LogicList/0_sounds_a.mp3", 2);
  ASSERT_TRUE(Opens());
  EXPECT_THAT(Fetched(), ElementsAre("a.mp3"));

  fs::resize_file(data / "Download/LogicList/0_sounds_a.mp3", 2);
  // Both folders get a saved list, to show that the failure deletes the one in LogicList and
  // spares the one above it.
  ASSERT_TRUE(WriteFile(data / "Download/LogicList/JsonTestDetails.json", "{}"));
  ASSERT_TRUE(WriteFile(data / "Download/JsonTestDetails.json", "{}"));
  BeginTheme();
  server.Inject({Fault::WrongSize, "*/a.mp3"});
  Add("LogicFourLoad");
  EXPECT_EQ(FatalDialog(), "文件损坏064");
  EXPECT_FALSE(Exists("Download/LogicList/JsonTestDetails.json"));
  EXPECT_TRUE(Exists("Download/JsonTestDetails.json"));
}

TEST_F(LogicFourLoading, WhatCannotBeLoadedEndsInTheQuitDialog) {
  const struct {
    const char* name;
    // Called in the loop, after the defaults are back in place, and not while the table is being
    // built.
    std::function<void()> arrange;
    const char* dialog;
  } kCases[] = {
      {"a list answered 500", [this] { server.Inject({.path = "*/queryCommonGame", .status = 500}); }, "网络异常(500)"},
      {"no levels", [this] { ServeTheme({{"gameDetailsVOList", Items{}}}); }, "网络数据异常(Content2)"},
      {"no resources", [this] { ServeTheme({{"resourceList.json", Items{}}}); }, "资源加载错误"},
      {"a story's details that fail", [this] { server.Inject({.path = "*/queryGuideDetails/*", .status = 502}); },
       "网络异常(502)"},
      {"a skin list that fails", [this] { server.Inject({.path = "*/queryGuideAndSkinV3", .status = 500}); },
       "网络异常(500)"},
      {"a version that is no number", [this] { ServeTheme({{"version", "v2"}}); }, "网络数据异常"},
      // The network's own dialog, which no verdict on the missing map covers.
      {"a map that is not found", [this] { server.Inject({.path = "*/map.zip", .status = 404}); },
       "网络异常,请重新登录036"},
      // A cut leaves part of the map, which is fetched once more and is still damaged.
      {"a map whose transfer is cut every time", [this] { server.Inject({Fault::Cut, "*/map.zip"}); }, "文件损坏064"},
      {"a file name that leaves the folder",
       [this] {
         Json skin = File("x.png");
         // The url and size stay valid, so the name is all that can make this skin fail.
         skin.Set("name", "x/../../../escape.png");
         ServeTheme({}, {{"skins", Items{Members{{"id", 1}, {"unlockLevel", 0}, {"gameSkin.json", skin}}}}});
       },
       "网络数据异常"},
      {"two files under one key",
       [this] {
         Json other = File("other.mp3");
         // The other file has its own url but takes the name a.mp3. Sounds of both stories start
         // with 0, so both would be stored as 0_sounds_a.mp3.
         other.Set("name", "a.mp3");
         Json story = Story(2, "c.png", "b");
         story.Set("details", Members{{"audioList", Items{other}}});
         ServeTheme({}, {{"stories", Items{Story(1, "c.png", "a"), story}}});
       },
       "网络数据异常"},
  };
  for (const auto& row : kCases) {
    // The theme and the faults are reset before arrange, because a row may have replaced either,
    // and resetting later would undo the new row's own change.
    ServeTheme();
    server.ClearFaults();
    row.arrange();
    BeginTheme();
    Add("LogicFourLoad");
    EXPECT_EQ(FatalDialog(), row.dialog) << row.name;
    // Checked for every row: no file may land outside the folder, whichever dialog came up.
    EXPECT_FALSE(Exists("escape.png") || Exists("Download/escape.png")) << row.name;
  }
}

}  // namespace
}  // namespace tumbo
