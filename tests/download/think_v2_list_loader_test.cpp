/*
 * Lets NetWorkLoadThinkGameV2Fixed run against the test server until ThinkingGameListV2 opens or a
 * dialog ends the run. Prepare puts the list's content, dumped as JSON text, into main(), and
 * Opens adds the loader only after that. The tests then look at the files on disk, the server's
 * record of requests and the dialog's text.
 */
#include "core/main.h"
#include "tests/download/loader_test.h"

namespace tumbo {
namespace {

using testing::SizeIs;

class ThinkV2ListLoading : public LoaderTest {
 protected:
  // The same list goes in twice, as currentgamedown and as the one entry of
  // testDetails_ThinkV2List; the first test reads the picture's local path back from that entry.
  void Prepare(const Json& content) {
    Serve(Items{Question(1, "24", {})});
    Begin({{"isSpecialTheme", "2"}, {"versionName", "4"}, {"themeId", "151"}});
    AddScene("ThinkingGameListV2");
    TestDetails list;
    list.resourceContent = content.Dump();
    main().currentgamedown = list;
    main().testDetails_ThinkV2List.assign(1, list);
    LevelProgress::Instance().CurrQuesIndex = 1;
  }
  bool Opens(const Json& content) {
    Prepare(content);
    Add("NetWorkLoadThinkGameV2Fixed");
    return RunUntilScene("ThinkingGameListV2", 5);
  }

  // An audio record with only a url and a page with an empty backImg stand among the whole ones,
  // and the first test expects no file for either. Nor does it expect title.png.
  Json Content() {
    return Members{
        {"backPicList", File("back.png")},
        {"backAudioList", Items{File("music.mp3"), Members{{"url", "nowhere"}}}},
        {"levelTitlePic", File("title.png")},
        {"thinkV2pageList", Items{Members{{"backImg", File("page1.png")}, {"iconList", Items{File("a.png")}}},
                                  Members{{"backImg", Members{}}, {"iconList", Items{File("b.png")}}}}}};
  }
};

TEST_F(ThinkV2ListLoading, TheListsArtLandsUnderItsOwnFolderAndTheListOpensOnce) {
  const Json content = Content();
  ASSERT_TRUE(Opens(content));
  // A stored name is 1_, the field and the file's own name, so a.png of iconList becomes
  // 1_iconList_a.png, and the icons of both pages share one folder.
  EXPECT_THAT(FilesIn("Download/ThinkingGameV2list"),
              ElementsAre("1_backAudioList_music.mp3", "1_backImg_page1.png", "1_backPicList_back.png",
                          "1_iconList_a.png", "1_iconList_b.png", "ResumeFromBreakPoint.json"));
  // The order counts here: each page's backImg comes before its icons, and the first page before
  // the second.
  EXPECT_THAT(Fetched(), ElementsAre("back.png", "music.mp3", "page1.png", "a.png", "b.png"));
  EXPECT_EQ(std::string_view(main().testDetails_ThinkV2List.front().resourceContents.backPicList.localPath),
            "file://" + Tools::path("ThinkingGameV2list/1_backPicList_back.png"));
  EXPECT_TRUE(main().themefromapp);
  // Five more frames give a second report the chance to appear before exactly one is counted.
  RunFrames(5);
  EXPECT_THAT(server.Events("thinkinggame_firstlist"), SizeIs(1));
  ASSERT_TRUE(server.WaitFor("/api/v1.0/lms/behavior/record"));
  EXPECT_EQ(server.Last("/api/v1.0/lms/behavior/record").Field("operaElement"), "新版思维游戏关卡列表界面");

  // A second opening in the run fetches nothing and reports nothing again.
  Prepare(content);
  main().themefromapp = true;
  server.ClearRecord();
  Add("NetWorkLoadThinkGameV2Fixed");
  ASSERT_TRUE(RunUntilScene("ThinkingGameListV2", 5));
  RunFrames(5);
  EXPECT_THAT(Fetched(), IsEmpty());
  EXPECT_THAT(server.Events("thinkinggame_firstlist"), IsEmpty());
  EXPECT_EQ(server.Count("/api/v1.0/lms/behavior/record"), 0u);
}

TEST_F(ThinkV2ListLoading, ADamagedFileOrANameOutOfTheFolderEndsInTheDialog) {
  Json content = Content();
  server.Inject({demo::Fault::WrongSize, "*/back.png"});
  EXPECT_FALSE(Opens(content));
  EXPECT_EQ(FatalDialog(), "文件损坏067");

  // One that cannot be fetched leaves the network's dialog up, with nothing over it.
  server.ClearFaults();
  server.Inject({.path = "*/back.png", .status = 404});
  EXPECT_FALSE(Opens(content));
  EXPECT_EQ(FatalDialog(), "网络异常,请重新登录036");

  server.ClearFaults();
  // The name climbs two folders up, so the record is refused for its name, with another text than
  // a failed download has.
  const Json escaping = Members{{"backPicList", Members{{"name", "../../x.png"}, {"url", "{host}/x"}, {"size", 3}}}};
  EXPECT_FALSE(Opens(escaping));
  EXPECT_EQ(FatalDialog(), "网络数据异常");
}

}  // namespace
}  // namespace tumbo
