/*
 * Opens the utility demo scenes against the test server and drives them as a user would, by taps,
 * drags and keys, then reads the log, the server's record, the files, the nodes and captured
 * pixels. UtilityDemoTest::Open fills in the demo settings and restarts the module; DemoPageTest
 * adds the choice of a page, and TutorialTest opens the tutorial scene before each of its tests.
 * The log and the server's record run on from page to page within a test, so counts add up until
 * they are cleared.
 */
#include "demo/players/hands.h"
#include "engine/audio/sound_source.h"
#include "engine/base/strings.h"
#include "engine/graphics/hit_test.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text.h"
#include "engine/graphics/texture.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/scene/clock.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/video/camera_feed.h"
#include "tests/support/module/module_test.h"
#include "util/demos/audio_demos.h"
#include "util/demos/demos.h"
#include "util/demos/portrait_demos.h"
#include "util/demos/tool_demo.h"
#include "util/demos/tutorial.h"
#include "util/kiv_audio_manager.h"
#include "util/kiv_gif.h"
#include "util/kiv_storage.h"

namespace tumbo {
namespace {

using namespace testing;
using demos::KivToolDemoController;

// The server hands out tokens by this name, so the settings and the later checks must both use it
// to speak of the same token.
constexpr char kEntry[] = "util-demo";

class UtilityDemoTest : public ModuleTest {
 protected:
  // A run that opens the demo scene, as the desktop host starts it.
  void Open(const std::string& scene) {
    const std::string url = server.Url();
    // Filled in before Reopen, which starts the module on these settings. All the addresses lead
    // to the one test server; the two course addresses also carry a path, which comes back in the
    // paths the server records.
    settings.demo = {.scene = scene,
                     .token = server.Token(kEntry),
                     .refreshToken = server.RefreshToken(kEntry),
                     .courseApi = url + "/api/v2.0",
                     .testCourseApi = url + "/api/v2.0",
                     .tokenHost = url,
                     .testDataHost = url,
                     .contentHost = url};
    Reopen();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(RunUntilScene(scene));
    RunFor(0.2);
  }

  // Looked up afresh on each call, so it is the controller of the scene shown now, even after a
  // paging button has loaded the scene again.
  KivToolDemoController& demo() { return *demo::Visible<KivToolDemoController>().at(0); }
  std::string Title() { return demo().pageViewTextPrefab->Get<Text>()->text; }
  // Zero stands in for a missing number, so an empty store and a stored page 0 read the same.
  int Stored() { return KivTool::LoadInt(demos::kPageStore, 0); }

  void Press(const Handle<Button>& button) {
    ASSERT_TRUE(Do(demo::Tap(button->node())));
    // Gives a scene change started by the tap the time to finish, so that callers can read the new
    // page at once.
    RunFor(0.2);
  }

  // A line counts once however often it holds the text, and lines logged by earlier pages of the
  // same test count too.
  size_t Count(std::string_view text) {
    return std::ranges::count_if(log, [&](const std::string& line) { return tumbo::Contains(line, text); });
  }
};

// Opens the scene on a page, by storing its number first as the paging buttons do.
class DemoPageTest : public UtilityDemoTest {
 protected:
  // One run for all the pages of a test, as the paging buttons give.
  void OpenPage(int page) {
    // Open restarts the module, which would end the one run, so it happens on the first call
    // alone. The scene then comes up on the page stored so far, page 0 in a fresh store, before
    // the load below brings the wanted one.
    if (!opened) Open("KivToolDemo");
    opened = true;
    KivTool::SaveInt(demos::kPageStore, page);
    LoadScene("KivToolDemo");
    RunFor(0.3);
    ASSERT_EQ(demo().PageViewIndex, page);
  }

  // Each test has its own fixture object, so this starts as false for each of them.
  bool opened = false;
};

TEST_F(UtilityDemoTest, WithoutTheFlagNoDemoExistsAndItsNameEndsInTheUnknownSceneDialog) {
  for (const std::string_view name : kUtilityDemoScenes) EXPECT_FALSE(Get<Scenes>().Has(name)) << name;
  EXPECT_FALSE(Get<Registry>().HasTemplate("KivUtility/Prefabs/Button"));
  StartIdle();
  LoadScene("KivToolDemo");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  // The scene that is not there is told to the player as a network failure or an outdated app.
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络异常或APP版本过低"));
}

TEST_F(UtilityDemoTest, ANameThatIsNoDemoSceneLeavesTheDemosOut) {
  settings.demo.scene = "LoadScene";
  Reopen();
  RunFor(0.5);
  EXPECT_FALSE(Get<Scenes>().Has("KivToolDemo"));
  EXPECT_EQ(scene(), "GameDelegate");
}

TEST_F(UtilityDemoTest, TheFlagOpensTheSceneUnderTheDemoToken) {
  Open("KivToolDemo");
  for (const std::string_view name : kUtilityDemoScenes) EXPECT_TRUE(Get<Scenes>().Has(name)) << name;
  EXPECT_EQ(main().TestToken, server.Token(kEntry));
  // The token must reach the requests but not the log, so no line may hold this part of it.
  for (const std::string& line : log) EXPECT_FALSE(tumbo::Contains(line, "demo-access")) << line;
}

TEST_F(UtilityDemoTest, AnEmptyStoreOpensPageZeroWithItsTitleAndPagingButtons) {
  Open("KivToolDemo");
  EXPECT_EQ(demo().PageViewIndex, 0);
  EXPECT_THAT(Title(), StartsWith("0-"));
  // Anchors are fractions of the parent: the title is centred near the foot, and the buttons sit
  // at half height, a tenth of the width in from either side.
  EXPECT_EQ(demo().pageViewTextPrefab->anchorMin, Vec2(0.5f, 0.1f));
  EXPECT_EQ(demo().leftButton->node().anchorMin, Vec2(0.1f, 0.5f));
  EXPECT_EQ(demo().rightButton->node().anchorMin, Vec2(0.9f, 0.5f));
}

TEST_F(UtilityDemoTest, TheRightButtonStoresEachPageAndReloadsTheSceneWithIt) {
  Open("KivToolDemo");
  for (int page = 1; page <= 3; ++page) {
    // The scene keeps its name when it is loaded again, so the count of visits is what shows that
    // a load took place.
    const int visits = Get<Scenes>().visits();
    Press(demo().rightButton);
    EXPECT_TRUE(Logged(fmt::format("rightButton PageViewIndex = {}", page)));
    EXPECT_EQ(Stored(), page);
    EXPECT_GT(Get<Scenes>().visits(), visits);
    EXPECT_EQ(demo().PageViewIndex, page);
    EXPECT_THAT(Title(), StartsWith(fmt::format("{}-", page)));
  }
  // A restart reopens the stored page.
  Reopen();
  ASSERT_TRUE(RunUntilScene("KivToolDemo"));
  RunFor(0.2);
  EXPECT_EQ(demo().PageViewIndex, 3);
}

// A number beyond the pages shows no page. From above them ">" goes to the last page and "<" one down; from below
// them "<" goes to the first and ">" one up; the step never overflows.
TEST_F(DemoPageTest, ThePagingStopsAtBothEndsAndStepsFromBeyondThem) {
  // The ends of int test the step itself: from the least value ">" gives one more, while "<" must
  // give 0, since one less does not exist.
  constexpr int kMost = std::numeric_limits<int>::max(), kLeast = std::numeric_limits<int>::min();
  const struct {
    int from;
    bool right;
    int to;
  } cases[] = {{0, false, 0},
               {46, true, 46},
               {60, true, 46},
               {60, false, 59},
               {47, false, 46},
               {-1, true, 0},
               {-1, false, 0},
               {-1'000'000, true, -999'999},
               {1'000'000, false, 999'999},
               {kMost, true, 46},
               {kMost, false, kMost - 1},
               {kLeast, false, 0},
               {kLeast, true, kLeast + 1}};
  for (const auto& [from, right, to] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", from, right ? ">" : "<"));
    OpenPage(from);
    // The pages run from 0 to 46. Outside them the scene still opens and keeps its paging buttons,
    // but the title is empty.
    EXPECT_EQ(Title().empty(), from < 0 || from > 46);
    Press(right ? demo().rightButton : demo().leftButton);
    EXPECT_EQ(Stored(), to);
    EXPECT_EQ(demo().PageViewIndex, to);
    if (to >= 0 && to <= 46) {
      EXPECT_THAT(Title(), StartsWith(fmt::format("{}-", to)));
    } else {
      EXPECT_TRUE(Title().empty());
    }
  }
}

TEST_F(DemoPageTest, TheControlButtonsScrollToTheirItemInHalfASecond) {
  for (const auto& [page, goal] : {std::pair{7, Vec2(0, 996)}, {10, Vec2(-837, 0)}}) {
    OpenPage(page);
    const Handle<Node> content = demo().scrollList.content;
    // Taken before the tap, so that the distance moved can be checked as well as the place
    // reached.
    const Vec2 corner = content->localPosition();
    ASSERT_TRUE(Do(demo::Tap(demo().controlButton)));
    // Leaves 0.05 s beyond the half second for the scroll to come to rest. Page 7 moves its
    // content up by 996, page 10 moves it left by 837.
    RunFor(0.55);
    EXPECT_EQ(content->position, goal) << page;
    EXPECT_EQ(content->localPosition(), corner + goal) << page;
  }
}

TEST_F(DemoPageTest, TheVerticalListsItemsPivotAtTheirCornerAndStillStackInTheirColumn) {
  OpenPage(7);
  const demos::ScrollList list = demo().scrollList;
  ASSERT_THAT(list.items, SizeIs(5));
  const Rect content = list.content->worldBounds();
  // Starts at the top of the content and then drops to the foot of each item in turn; the next
  // item's top may not stand higher, give or take half a unit.
  float below = content.max().y;
  for (const Handle<Node>& item : list.items) {
    EXPECT_EQ(item->pivot, Vec2(0, 0));
    const Rect bounds = item->worldBounds();
    EXPECT_NEAR(bounds.min.x, content.min.x, 0.5f);
    EXPECT_LE(bounds.max().y, below + 0.5f);
    below = bounds.min.y;
  }
}

TEST_F(DemoPageTest, StoragePagesWriteTheirFilesAndReadThemBack) {
  OpenPage(18);
  EXPECT_EQ(*ReadFile(data.path() / "Download/KivUtility/Directorys/kivtest.txt"), "123@abc");
  EXPECT_EQ(*ReadFile(data.path() / "KivUtility/Texts/kivtest2.txt"), R"({"id":"1","intData":2})");
  // The files above prove the writing; these lines, logged from what the page read, prove the
  // reading.
  for (const char* line : {"text2 = 123@abc", "myData2.id = 1", "myData2.intData = 2"}) EXPECT_TRUE(Logged(line));

  OpenPage(19);
  std::vector<std::string> bytes;
  for (const std::string& line : log) {
    // Cuts each line after its "= ", which leaves the bare number and keeps the order of the log.
    if (tumbo::Contains(line, "myByte2 item = ")) bytes.push_back(line.substr(line.find("= ") + 2));
  }
  EXPECT_THAT(bytes, ElementsAre("0", "1", "2", "4"));

  OpenPage(39);
  EXPECT_TRUE(Logged("receiveData.role = present_member2"));
  EXPECT_TRUE(Logged("receiveData.receiveVersionData[0].cbsNumber = 36"));
}

TEST_F(DemoPageTest, TheFormPostSendsItsFieldsInOrderAndLogsNoToken) {
  OpenPage(22);
  // Waits for the request at the server and for the page's own line.
  ASSERT_TRUE(RunUntil([&] { return server.Count("/oauth/token") == 1 && Logged("PostRequest1"); }));
  const demo::Request post = server.Last("/oauth/token");
  // ElementsAre compares in sequence, so fields sent in another order fail.
  EXPECT_THAT(post.form, ElementsAre(Pair("grant_type", "refresh_token"), Pair("client_id", "nd-btsac-dls"),
                                     Pair("refresh_token", server.RefreshToken(kEntry))));
  EXPECT_EQ(post.Header("Content-Type"), "application/json;charset=utf-8");
  EXPECT_EQ(post.Header("User-Agent"), "Darwin");
  EXPECT_EQ(post.Header("code"), "xxx");

  OpenPage(23);
  ASSERT_TRUE(RunUntil([&] { return server.Count("/commonGame/record") == 1; }));
  EXPECT_THAT(server.Last("/commonGame/record").form,
              ElementsAre(Pair("version", "0"), Pair("themeId", "0"), Pair("gameId", "0"), Pair("passedLevel", "0"),
                          Pair("locatedLevel", "0"), Pair("integral", "0")));
  // Covers the lines of both pages, and so both the access token and the refresh token that page
  // 22 sends in its form.
  for (const std::string& line : log)
    EXPECT_FALSE(tumbo::Contains(line, "demo-access") || tumbo::Contains(line, "demo-refresh"));
}

TEST_F(DemoPageTest, TheJsonPostsSendTheirMembersAsThePageGivesThem) {
  OpenPage(24);
  ASSERT_TRUE(RunUntil([&] { return server.Count("/api/v1.0/lms/behavior/record") == 1; }));
  // The record lists the members of a JSON body in the order sent, so the first and the last can
  // be checked by their places.
  const auto members = server.Last("/api/v1.0/lms/behavior/record").form;
  ASSERT_EQ(members.size(), 20u);
  EXPECT_THAT(members.front(), Pair("deviceBrand", "iPhone 6s Plus"));
  EXPECT_THAT(members.back(), Pair("operEntry", ""));

  OpenPage(25);
  // The post of page 24 went to the same path and is still on record, which makes this one the
  // second.
  ASSERT_TRUE(RunUntil([&] { return server.Count("/api/v1.0/lms/behavior/record") == 2; }));
  // Sent as a number without quotes. It needs more than 32 bits, so a narrower integer on the way
  // would change it.
  EXPECT_THAT(server.Last("/api/v1.0/lms/behavior/record").body, HasSubstr(R"("startDate":1670316795197)"));

  OpenPage(26);
  ASSERT_TRUE(RunUntil([&] { return server.Count("/advertManage/advertisement") == 1; }));
  // The nested list goes out as a JSON array of objects, and a member with an empty value is kept.
  EXPECT_THAT(
      server.Last("/advertManage/advertisement").body,
      HasSubstr(
          R"("version":[{"cbsNumber":"36","yearsMonth":"202209","purchaseTime":"2021-11-04","versionMark":""}])"));
}

TEST_F(DemoPageTest, TheGetSendsTheTokenAndReportsAFailure) {
  OpenPage(27);
  ASSERT_TRUE(RunUntil([&] { return Logged("GetRequest = "); }));
  const demo::Request get = server.Last("/commonGame/queryCommonGame");
  EXPECT_THAT(get.query, ElementsAre(Pair("version", "4"), Pair("themeId", "7")));
  EXPECT_EQ(get.Header("Authorization"), server.Token(kEntry));

  server.Inject({.path = "/commonGame/queryCommonGame", .status = 500});
  // The success line of the first visit is still in the log, so this visit is judged by the error
  // line.
  OpenPage(27);
  EXPECT_TRUE(RunUntil([&] { return Logged("出错提示:  "); }));

  // The second page builds its address of path parts, and sends the token alone.
  OpenPage(28);
  // The star stands for the path of the course address, which the check of the full path below
  // spells out.
  ASSERT_TRUE(RunUntil([&] { return server.Count("*/commonGame/queryUserAvatar/4/999/0") == 1; }));
  const demo::Request avatar = server.Last("*/commonGame/queryUserAvatar/4/999/0");
  EXPECT_EQ(avatar.path, "/api/v2.0/commonGame/queryUserAvatar/4/999/0");
  EXPECT_EQ(avatar.Header("Authorization"), server.Token(kEntry));
  EXPECT_EQ(avatar.Header("Content-Type"), "");
  EXPECT_TRUE(Logged("GetRequest2 url  = "));
}

TEST_F(DemoPageTest, AnExpiredTokenIsRenewedOnceAndTheRequestRepeatedWithTheNewOne) {
  // The run must start on a valid token; it expires while the scene is open, and page 33 is the
  // first to send it.
  OpenPage(0);
  server.ExpireTokens();
  OpenPage(33);
  ASSERT_TRUE(RunUntil([&] { return Count("GetRequest = ") == 1; }));
  EXPECT_EQ(server.Count("/oauth/token"), 1u);
  // The first request carries the expired token and is refused, one call to /oauth/token follows,
  // and the second request carries the new token.
  const auto gets = server.Requests("/commonGame/queryCommonGame");
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_NE(gets[1].Header("Authorization"), gets[0].Header("Authorization"));
  EXPECT_THAT(gets[1].Header("Authorization"), StartsWith("Bearer "));
  EXPECT_TRUE(Logged("Token刷新成功 = "));

  // When the new token is refused as well, nothing more happens.
  server.ClearRecord();
  server.Inject({.path = "/commonGame/queryCommonGame", .status = 401});
  OpenPage(33);
  // A fixed time in place of RunUntil, because the point is what does not come: a third request or
  // a second renewal would have time to show up.
  RunFor(2);
  EXPECT_EQ(server.Count("/oauth/token"), 1u);
  EXPECT_EQ(server.Count("/commonGame/queryCommonGame"), 2u);
}

TEST_F(DemoPageTest, AnUnreadableUploadSendsOneZeroByteAndTheDownloadedPictureGoesUp) {
  // The picture is not there yet, since page 30, which downloads it, has not been opened.
  OpenPage(29);
  ASSERT_TRUE(RunUntil([&] { return Logged("上传成功 = "); }));
  EXPECT_FALSE(Logged("UploadFile error"));
  EXPECT_EQ(server.Last("/games/upload").uploads.at(0).bytes, std::string(1, '\0'));
  server.ClearRecord();

  OpenPage(30);
  ASSERT_TRUE(RunUntil([&] { return Logged("下载成功"); }));
  EXPECT_TRUE(std::filesystem::exists(data.path() / "Download/download/test/a.png"));
  OpenPage(29);
  // Judged by the server's record, because the success line of the first upload is still in the
  // log and would pass at once.
  ASSERT_TRUE(RunUntil([&] { return server.Count("/games/upload") == 1; }));
  const auto uploads = server.Last("/games/upload").uploads;
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].field, "file");
  EXPECT_EQ(uploads[0].fileName, "fileName");
  EXPECT_EQ(uploads[0].bytes, *ReadFile(data.path() / "Download/download/test/a.png"));
}

TEST_F(DemoPageTest, TheTimerFiresAtOnceAndThenEveryTwoSecondsAfterOtherTimers) {
  // Pages 12 and 41 come twice and are left after about a second, so a timer that they leave
  // behind and that mixes with the one on page 40 would change the counts.
  for (const int page : {12, 41, 3, 12, 41}) {
    OpenPage(page);
    RunFor(0.7);
  }
  OpenPage(40);
  const size_t before = Count("定时器,间隔时间=2");
  EXPECT_EQ(before, 1u);
  // The page opened 0.3 s ago.
  RunFor(1.5);
  EXPECT_EQ(Count("定时器,间隔时间=2"), 1u);
  // The timer fires at 0, 2, 4 and 6 s after the page opens. At 1.8 s one line is there, at 2.1 s
  // two, and at 6.1 s four.
  RunFor(0.3);
  EXPECT_EQ(Count("定时器,间隔时间=2"), 2u);
  RunFor(4);
  EXPECT_EQ(Count("定时器,间隔时间=2"), 4u);
}

TEST_F(DemoPageTest, TheRoutinesPageLogsTheOneStepRoutineTwiceAndNothingElse) {
  OpenPage(21);
  // Long enough for a line from a routine that waits first to turn up, if one were running.
  RunFor(2);
  EXPECT_EQ(Count("CoroutineMethod"), 2u);
  EXPECT_FALSE(Logged("执行CoroutineWait"));
}

TEST_F(DemoPageTest, TheSequenceLogsAtItsTimes) {
  OpenPage(14);
  RunFor(2);
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    for (const char* wanted : {"队列动画", "第0.5秒触发事件", "动画完成时", "第1.5秒触发事件"}) {
      // Keeps the wanted text in place of the whole line. The list then follows the order of the
      // log, and a text logged twice would make it too long and fail.
      if (tumbo::Contains(line, wanted)) lines.push_back(wanted);
    }
  }
  EXPECT_THAT(lines, ElementsAre("队列动画", "第0.5秒触发事件", "动画完成时", "第1.5秒触发事件"));
  EXPECT_EQ(demo().moveImage->localPosition(), Vec2(730, 75));
}

TEST_F(DemoPageTest, TheMusicOfPageFortyFiveCarriesOverBothAudioScenes) {
  OpenPage(45);
  ASSERT_TRUE(Do(demo::Tap("Position/PlayAudio")));
  ASSERT_TRUE(RunUntilScene("AudioPlayScene1"));
  RunFor(0.5);
  const auto music = KivAudioManager::ins()->BGMSource;
  ASSERT_TRUE(music && music->isPlaying());
  EXPECT_THAT(music->clip->name, HasSubstr("kivbgm"));
  // The later time must be greater than this one: music started anew by the second scene would
  // have gone back to the beginning.
  const float playedFor = music->time();
  const auto scene1 = demo::Visible<demos::Scene1Controller>().at(0);
  ASSERT_TRUE(Do(demo::Tap(scene1->Find("buttonChangeScene")->node())));
  ASSERT_TRUE(RunUntilScene("AudioPlayScene2"));
  RunFor(0.3);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->time(), playedFor);

  const auto scene2 = demo::Visible<demos::Scene2Controller>().at(0);
  ASSERT_TRUE(Do(demo::Tap(scene2->Find("buttonCloseAllAudioWithoutBGM")->node())));
  EXPECT_TRUE(music->isPlaying());
  ASSERT_TRUE(Do(demo::Tap(scene2->Find("buttonCloseAllAudio")->node())));
  RunFor(0.2);
  // The source may be gone after the stop, and a handle to nothing counts as silent, so the handle
  // is tested first.
  EXPECT_FALSE(music && music->isPlaying());
  ASSERT_TRUE(Do(demo::Tap(scene2->Find("buttonChangeBGM")->node())));
  RunFor(0.5);
  // Asked for again, because the new music may play on another source than the one stopped above.
  const auto again = KivAudioManager::ins()->BGMSource;
  ASSERT_TRUE(again && again->isPlaying());
}

TEST_F(DemoPageTest, TheCloudLogPagesPutOneTestItemEach) {
  for (const int page : {34, 46}) {
    OpenPage(page);
    // The record is not cleared between the two pages, so page 34 brings the count to one and page
    // 46 to two.
    ASSERT_TRUE(RunUntil([&] { return server.LogItems().size() == (page == 34 ? 1u : 2u); })) << page;
    const demo::LogItem item = server.LogItems().back();
    EXPECT_EQ(item.project, "zudivoz-ivi-zoz-2");
    EXPECT_EQ(item.logstore, "test_store");
    EXPECT_EQ(item.topic, "dotnet_topic");
    // The three pairs share one key and must all arrive, in order; a map on the way would keep a
    // single one.
    EXPECT_THAT(item.pairs,
                ElementsAre(Pair("testDataKey", "01"), Pair("testDataKey", "02"), Pair("testDataKey", "03")));
  }
}

TEST_F(DemoPageTest, ALogServiceThatHangsHoldsUpNoFrame) {
  server.Inject({.kind = demo::Fault::Stall, .path = "/logstores/*/shards/lb"});
  OpenPage(34);
  const int visits = Get<Scenes>().visits();
  // The request of page 34 is still held by the server here, and the tap must load the next page
  // all the same.
  Press(demo().rightButton);
  EXPECT_GT(Get<Scenes>().visits(), visits);
  EXPECT_EQ(demo().PageViewIndex, 35);
  // Lets go of the held request before the test ends.
  server.Release();
}

TEST_F(DemoPageTest, ZippingNeedsTheWritablePictureAndUnzippingLeavesBothFiles) {
  // On a fresh store the Download folder holds neither picture, so both pages have to report a
  // failure.
  OpenPage(31);
  EXPECT_TRUE(Logged("压缩失败"));
  OpenPage(32);
  EXPECT_TRUE(Logged("解压缩失败"));

  const auto picture = ReadFile(demo::GeneratedContent() / "packaged/KivUtility/Images/kivbutton0.png");
  ASSERT_TRUE(picture);
  // Puts one of the two pictures in the writable folder by hand; page 30 then downloads the other
  // one.
  ASSERT_TRUE(WriteFile(data.path() / "Download/KivUtility/Images/kivbutton0.png", *picture));
  OpenPage(30);
  ASSERT_TRUE(RunUntil([&] { return Logged("下载成功"); }));
  OpenPage(31);
  // Checked before page 32 opens, because its line 解压缩成功 contains this text as well.
  EXPECT_TRUE(Logged("压缩成功"));
  OpenPage(32);
  EXPECT_TRUE(Logged("解压缩成功"));
  for (const char* name : {"kivbutton0.png", "a.png"}) {
    EXPECT_TRUE(std::filesystem::exists(data.path() / "Download/download/test3" / name)) << name;
  }
}

TEST_F(DemoPageTest, AStalledReplyHoldsUpNoPageChange) {
  server.Inject({.kind = demo::Fault::Stall, .path = "/commonGame/queryCommonGame"});
  OpenPage(27);
  Press(demo().rightButton);
  EXPECT_EQ(demo().PageViewIndex, 28);
  server.Release();
}

TEST_F(DemoPageTest, SaveBeforeRecordingDoesNothingAndARecordingGoesUpAsTheWavItIs) {
  OpenPage(35);
  ASSERT_TRUE(Do(demo::Tap("Position/saveRecordButton")));
  // Gives an upload the time to arrive, so that the zero below means something.
  RunFor(1);
  EXPECT_EQ(server.Count("/games/upload"), 0u);
  ASSERT_TRUE(Do(demo::Tap("Position/recordButton")));
  // The second tap comes while the first recording runs. Both are logged, and the save below must
  // still find a take.
  ASSERT_TRUE(Do(demo::Tap("Position/recordButton")));
  EXPECT_EQ(Count("recordButton onClick"), 2u);
  RunFor(1.5);
  ASSERT_TRUE(Do(demo::Tap("Position/saveRecordButton")));
  ASSERT_TRUE(RunUntil([&] { return Logged("上传成功 = "); }));
  const auto wav = ReadFile(data.path() / "soundRec.mp3.wav");
  ASSERT_TRUE(wav);
  const auto upload = server.Last("/games/upload").uploads.at(0);
  EXPECT_EQ(upload.field, "file");
  // The upload keeps the name without .wav, while the file on disk has it added; the bytes are the
  // same.
  EXPECT_EQ(upload.fileName, "soundRec.mp3");
  EXPECT_EQ(upload.bytes, *wav);
  // The checks below read inside the 44 bytes of the header, which must therefore be there.
  ASSERT_GE(wav->size(), 44u);
  EXPECT_EQ(wav->substr(0, 4), "RIFF");
  EXPECT_EQ(static_cast<uint8_t>((*wav)[22]), 1);  // One channel.
  // The low two bytes of the sample rate, low byte first: 0x80 and 0x3e give 128 + 62 * 256 =
  // 16000. The casts matter, as 0x80 in a signed char is negative and would spoil the result.
  EXPECT_EQ(static_cast<uint8_t>((*wav)[24]) | static_cast<uint8_t>((*wav)[25]) << 8, 16000);
  EXPECT_EQ(static_cast<uint8_t>((*wav)[34]), 16);
}

TEST_F(DemoPageTest, TheCameraShowsOnItsImageAndStopsWithItsPage) {
  // The first OpenPage restarts the module, so it comes before the file camera is put in place,
  // and page 36 then finds that camera.
  OpenPage(0);
  engine().Provide(std::make_shared<CameraFeed>(OpenFileCamera(demo::GeneratedContent() / "child-camera.mp4")));
  OpenPage(36);
  RunFor(0.5);
  const Node* camera = FindNode("cameraImg");
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->size, Vec2(200, 200));
  EXPECT_TRUE(demo().webCameraTexture);
  // Leaving the page is what must close the camera; the line below is logged on the way out.
  Press(demo().rightButton);
  EXPECT_TRUE(Logged("关闭摄像头"));
}

TEST_F(DemoPageTest, WithoutCameraAccessTheImageStaysEmpty) {
  // Refuses the camera alone and grants the other permissions. It is set before page 36 opens.
  callbacks.hasPermission = [](std::string_view permission) { return !tumbo::Contains(permission, "CAMERA"); };
  OpenPage(0);
  engine().Provide(std::make_shared<CameraFeed>(OpenFileCamera(demo::GeneratedContent() / "child-camera.mp4")));
  OpenPage(36);
  EXPECT_TRUE(Logged("打开摄像头权限授权失败"));
  EXPECT_FALSE(demo().webCameraTexture);
}

TEST_F(DemoPageTest, TheFrameAnimationKeysActOnlyAfterAAndResumeWhereTheyPaused) {
  OpenPage(42);
  const auto press = [&](char key) {
    Get<Input>().KeyDown(Key{key});
    // Lets one frame see the key held down before it is released.
    module->Step();
    Get<Input>().KeyUp(Key{key});
    RunFor(0.1);
  };
  press('s');
  press('d');
  // The keys s and d, pressed before a, must not have created the second animation.
  EXPECT_FALSE(demo().frameAnimation2);
  press('a');
  ASSERT_TRUE(demo().frameAnimation && demo().frameAnimation2);
  RunFor(0.3);
  press('s');
  // Read after the pause. The same number half a second later shows that the frames stand still.
  const int paused = demo().frameAnimation2->currentFrameIndex;
  RunFor(0.5);
  EXPECT_EQ(demo().frameAnimation2->currentFrameIndex, paused);
  press('d');
  EXPECT_EQ(demo().frameAnimation2->status, animStatus::running);
}

TEST_F(DemoPageTest, EachReleasedKeyTakesOneShotAndTheAreaShotsAreFullSize) {
  OpenPage(43);
  for (const char key : {'q', 'w', 'e', 'r'}) {
    Get<Input>().KeyDown(Key{key});
    module->Step();
    Get<Input>().KeyUp(Key{key});
    // The shot is taken on release, so a frame has to run after KeyUp, before the next key goes
    // down.
    module->Step();
    RunFor(0.2);
  }
  // Counted as the log lines that hold each text.
  for (const auto& [line, count] : {std::pair{"全屏截图-方式1", 1u},
                                    {"全屏截图-方式2", 2u},
                                    {"全屏截图-方式2-finish", 1u},
                                    {"区域截图", 3u},
                                    {"区域截图-finish", 1u},
                                    {"特定相机-区域截图", 1u}}) {
    // A longer text counts for the shorter one it contains: 区域截图 has its own line, its finish line
    // and the line of the chosen camera, three in all.
    EXPECT_EQ(Count(line), count) << line;
  }
  std::vector<Vec2> sizes;
  // The folder is listed in no set order, so the sizes are gathered and counted, not compared in
  // sequence.
  for (const auto& file : std::filesystem::directory_iterator(data.path() / "Download")) {
    if (file.path().extension() != ".png") continue;
    const auto picture = Texture::FromFileBytes(*ReadFile(file.path()));
    ASSERT_TRUE(picture);
    sizes.push_back((*picture)->size());
  }
  EXPECT_GE(std::ranges::count(sizes, Vec2(1920, 1080)), 1);
  EXPECT_FALSE(sizes.empty());
}

TEST_F(UtilityDemoTest, ARequestToAnEmptyEndpointFailsAtOnce) {
  Open("KivToolDemo");
  // Open has to come first, as it fills in this address; the page is then stored and loaded by
  // hand, since OpenPage would call Open and set the address again.
  settings.demo.courseApi.clear();
  Reopen();
  ASSERT_TRUE(RunUntilScene("KivToolDemo"));
  KivTool::SaveInt(demos::kPageStore, 27);
  LoadScene("KivToolDemo");
  RunFor(0.5);
  EXPECT_TRUE(Logged("Get error:  "));
  // The request fails on the device itself, and nothing of it reaches the server.
  EXPECT_EQ(server.Count("/commonGame/queryCommonGame"), 0u);
}

TEST_F(DemoPageTest, TheOverlapIsLoggedOncePerTwoSecondsOnlyWhileTheButtonsOverlap) {
  OpenPage(12);
  RunFor(3);
  EXPECT_EQ(Count("isInObject"), 0u);
  ASSERT_TRUE(Do(demo::Drag(demo().buttonA, demo().buttonB)));
  // With one line per two seconds, 4.1 s hold two or three, depending on where in its period the
  // timer stood when the drag ended.
  RunFor(4.1);
  EXPECT_GE(Count("isInObject"), 2u);
  EXPECT_LE(Count("isInObject"), 3u);
  ASSERT_TRUE(Do(demo::DragBy(demo().buttonA, {0, -400})));
  const size_t apart = Count("isInObject");
  RunFor(4.1);
  // Buttons that still overlapped would add at least two lines in this time, so one more at most
  // tells them apart.
  EXPECT_LE(Count("isInObject"), apart + 1);
}

TEST_F(DemoPageTest, TheFirstSkeletonFreezesAndTheBundlesHidesAfterOnePass) {
  OpenPage(13);
  RunFor(0.2);
  EXPECT_EQ(demo::Visible<SkeletonView>().size(), 3u);
  // The heading, and then each event of the skeleton's data on a line of its own.
  const auto heading =
      std::ranges::find_if(log, [](const std::string& line) { return line.ends_with("检索出所有的事件: "); });
  // Both the heading and a line after it must exist before heading[1] may be read.
  ASSERT_NE(heading, log.end());
  ASSERT_NE(heading + 1, log.end());
  EXPECT_TRUE(heading[1].ends_with("test")) << heading[1];
  RunFor(2);
  EXPECT_EQ(demo::Visible<SkeletonView>().size(), 2u);
  // The frozen skeleton stays visible with its time standing still; the one that went from sight
  // is another.
  EXPECT_TRUE(
      std::ranges::any_of(demo::Visible<SkeletonView>(), [](const auto& view) { return view->timeScale == 0; }));
  EXPECT_TRUE(Logged("触发事件逻辑"));
}

TEST_F(DemoPageTest, TheLeftGifLoopsAndTheRightOneHoldsItsLastFrame) {
  OpenPage(16);
  // Gives the right picture the time to reach its last frame before the sampling starts.
  RunFor(2);
  const auto gifs = demo::Visible<KivGif>();
  ASSERT_EQ(gifs.size(), 2u);
  const auto picture = [](const Handle<KivGif>& gif) { return gif->node().Get<Image>()->sprite().texture; };
  // Frames are told apart by the address of their texture. Over eight samples the left picture
  // must show more than one and the right exactly one.
  std::set<const void*> left, right;
  for (int sample = 0; sample < 8; ++sample) {
    left.insert(picture(gifs[0]).get());
    right.insert(picture(gifs[1]).get());
    RunFor(0.1);
  }
  EXPECT_GT(left.size(), 1u);
  EXPECT_EQ(right.size(), 1u);
}

TEST_F(UtilityDemoTest, TheGridShowsTwentyButtonsInTwoColumnsBelowARowOfThree) {
  engine().SetScreenSize({2340, 1080});
  Open("KivToolPortraitGrid");
  EXPECT_EQ(ScreenSize(), Vec2(1080, 2340));
  // The area is laid out 1284 units wide and scaled to the 1080 pixels of the upright screen. The
  // sizes below are shares of those 1284.
  EXPECT_FLOAT_EQ(FindNode("ContentArea")->scale.x, 1080.f / 1284);
  const auto grid = demo::Visible<demos::KivToolPortraitGridController>().at(0);
  ASSERT_EQ(grid->horizontalLayoutGroupItem.size(), 3u);
  EXPECT_EQ(grid->horizontalLayoutGroupItem[0]->size, Vec2(321, 200));
  // Three buttons of 321 and two gaps of 160.5 make 963 + 321 = 1284, the full width.
  EXPECT_FLOAT_EQ(grid->horizontalLayoutGroupPrefab->Get<Layout>()->spacing.x, 160.5f);
  ASSERT_EQ(grid->ScrollViewVerticalGridItem.size(), 20u);
  const auto& cells = grid->ScrollViewVerticalGridItem;
  EXPECT_NEAR(cells[0]->size.x, 513.6f, 1e-3f);
  EXPECT_NEAR(cells[0]->size.y, 513.6f, 1e-3f);
  // Cells fill row by row: 0 and 1 stand side by side, and 2 begins the row below.
  EXPECT_LT(cells[0]->worldPosition().x, cells[1]->worldPosition().x);
  EXPECT_NEAR(cells[0]->worldPosition().y, cells[1]->worldPosition().y, 1e-3f);
  EXPECT_GT(cells[1]->worldPosition().y, cells[2]->worldPosition().y);
  ASSERT_TRUE(Do(demo::Tap(grid->ScrollViewVerticalGridItem[7])));
  EXPECT_TRUE(Logged("第几个item被点击 = 7"));
}

// On a pad the row of three stands over the foot of the grid, whose cut cells must not show through it.
TEST_F(UtilityDemoTest, OnAPadTheRowOfThreeHidesTheFootOfTheGridBehindIt) {
  settings.screen = {2048, 1536};
  Open("KivToolPortraitGrid");
  const auto grid = demo::Visible<demos::KivToolPortraitGridController>().at(0);
  const auto& buttons = grid->horizontalLayoutGroupItem;
  ASSERT_EQ(buttons.size(), 3u);
  // The gap runs from the lower right corner of the first button to the upper left corner of the
  // second.
  const Vec2 from = LocalToScreen(*buttons[0], buttons[0]->rect().At({1, 0}));
  const Vec2 to = LocalToScreen(*buttons[1], buttons[1]->rect().At({0, 1}));
  const Rect gap{from, to - from};
  // An empty gap would compare equal whatever the grid did.
  ASSERT_GT(gap.size.x, 10);
  ASSERT_GT(gap.size.y, 10);
  const Bitmap withGrid = Get<Renderer>().CaptureScreen(gap);
  grid->ScrollViewVerticalGridPrefab->SetActive(false);
  // A frame has to be drawn without the grid before the second capture. Equal pixels then mean
  // that the grid did not show in the gap.
  RunFor(0.1);
  EXPECT_TRUE(Get<Renderer>().CaptureScreen(gap).rgba == withGrid.rgba);
}

TEST_F(UtilityDemoTest, TheTableLabelsFromOneAndLogsFromZero) {
  Open("KivToolPortraitTable");
  const auto table = demo::Visible<demos::KivToolPortraitTableController>().at(0);
  ASSERT_EQ(table->ScrollViewVerticalItem.size(), 20u);
  EXPECT_EQ(table->ScrollViewVerticalItem[0]->Find("Text")->Get<Text>()->text, "1");
  // The label is the index plus one, so index 19 shows 20.
  EXPECT_EQ(table->ScrollViewVerticalItem[19]->Find("Text")->Get<Text>()->text, "20");
  EXPECT_EQ(table->ScrollViewVerticalItem[0]->pivot, Vec2(0, 0));
  EXPECT_NEAR(table->ScrollViewVerticalItem[0]->size.x, 1284, 1e-3f);
  EXPECT_NEAR(table->ScrollViewVerticalItem[0]->size.y, 228.4f, 1e-3f);
  ASSERT_TRUE(Do(demo::Tap(table->ScrollViewVerticalItem[0])));
  EXPECT_TRUE(Logged("第几个item被点击 = 0"));
}

TEST_F(UtilityDemoTest, TheTextDemoShowsEachLineForThreeSecondsAndStopsOnTheLast) {
  Open("KivToolPortrait");
  const auto text = demo::Visible<demos::KivToolPortraitController>().at(0);
  EXPECT_EQ(text->lineNumber, 5);
  EXPECT_EQ(text->nowLine, 0);
  // Held on to here, because textPrefab points to another object once the second line begins.
  const Handle<Node> first = text->textPrefab;
  EXPECT_EQ(first->Get<Text>()->text, text->wordLineStr.at(0));
  // Open has run 0.2 s past the start of the scene, so the line has barely begun to fade in.
  EXPECT_LT(first->Get<Text>()->color.a, 0.1f);
  RunFor(3);
  // The next line has its own object, fading in from nothing, and the first one is gone from sight.
  EXPECT_EQ(text->nowLine, 1);
  EXPECT_FALSE(first->active());
  EXPECT_EQ(text->textPrefab->Get<Text>()->text, text->wordLineStr.at(1));
  EXPECT_NE(text->wordLineStr.at(1), text->wordLineStr.at(0));
  EXPECT_LT(text->textPrefab->Get<Text>()->color.a, 0.1f);
  // More than the five lines need at three seconds each. The last one must still stand in full
  // colour, with no step past index 4.
  RunFor(20);
  EXPECT_EQ(text->textPrefab->Get<Text>()->text, text->wordLineStr.at(4));
  EXPECT_FLOAT_EQ(text->textPrefab->Get<Text>()->color.a, 1);
  EXPECT_EQ(text->nowLine, 4);
  EXPECT_TRUE(text->textPrefab->active());
  EXPECT_EQ(text->textPrefab->scale, Vec2(1));
}

// The lines come and go over a panel of their own, not over the sky and hills of the scenery.
TEST_F(UtilityDemoTest, TheTextDemosLinesStandOnAPanel) {
  engine().SetScreenSize({2340, 1080});
  Open("KivToolPortrait");
  RunFor(1);
  const Node& line = *demo::Visible<demos::KivToolPortraitController>().at(0)->textPrefab;
  const Vec2 middle = LocalToScreen(line, line.rect().At({0.5f, 0.5f}));
  const Vec2 screen = ScreenSize();
  // Beside the words on either side, where nothing but what is behind them shows.
  for (const float x : {0.08f, 0.88f}) {
    SCOPED_TRACE(x);
    // A strip 4 percent of the screen wide and 6 pixels high, level with the middle of the line.
    const Bitmap beside = Get<Renderer>().CaptureScreen({{screen.x * x, middle.y - 3}, {screen.x * 0.04f, 6}});
    // Without pixels the loop below would check nothing and pass.
    ASSERT_GT(beside.rgba.size(), 0u);
    for (size_t at = 0; at < beside.rgba.size(); at += 4) {
      // The least of red, green and blue must be above 235, which makes the pixel nearly white;
      // the fourth byte is left out.
      ASSERT_GT(std::min({beside.rgba[at], beside.rgba[at + 1], beside.rgba[at + 2]}), 235) << "at byte " << at;
    }
  }
}

// Upright, on a phone and a pad, no cloud of the sky peeks out beside the text card: right of it, from a little above
// its top to its foot, only the sky shows.
TEST_F(UtilityDemoTest, NoCloudPeeksOutBesideTheTextDemosCard) {
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    // Restarts the module, so that each round runs on the screen size set above.
    Open("KivToolPortrait");
    RunFor(1);
    const Node& card = *FindNode("Panel");
    const Vec2 corner = LocalToScreen(card, card.rect().At({1, 1})), foot = LocalToScreen(card, card.rect().At({1, 0}));
    // Sorted by value, so it does not matter whether screen heights grow upwards or downwards.
    const float top = std::min(corner.y, foot.y), bottom = std::max(corner.y, foot.y);
    // Begins 4 pixels right of the card and reaches to the edge of the screen, from 40 pixels
    // above the card's top to its foot.
    const Rect beside{{corner.x + 4, top - 40}, {ScreenSize().x - corner.x - 4, bottom - top + 40}};
    ASSERT_GT(beside.size.x, 10);
    const Bitmap shown = Get<Renderer>().CaptureScreen(beside);
    int cloud = 0;
    for (size_t at = 0; at < shown.rgba.size(); at += 4) {
      // Adds one for a pixel whose red, green and blue are all above 245.
      cloud += std::min({shown.rgba[at], shown.rgba[at + 1], shown.rgba[at + 2]}) > 245;
    }
    EXPECT_EQ(cloud, 0);
  }
}

// Before its button is pressed, the video page's panel shows a screen waiting to play, not a blank white sheet.
TEST_F(DemoPageTest, TheVideoPanelShowsAScreenToPlayBeforeItsVideoRuns) {
  OpenPage(38);
  const Handle<Node>& panel = demo().VideoPlayGameObject;
  ASSERT_TRUE(panel->activeInTree());
  const Image& screen = *panel->Get<Image>();
  // A plain coloured panel has no sprite and fails here.
  EXPECT_TRUE(screen.sprite());
  EXPECT_EQ(screen.color, kWhite);
}

// The clip is sized to its own resolution, as it plays, and it still shows inside the panel, clear of its button.
TEST_F(DemoPageTest, TheVideoPanelsButtonPlaysTheClipInsideThePanel) {
  OpenPage(38);
  const Handle<Node>& panel = demo().VideoPlayGameObject;
  ASSERT_TRUE(Do(demo::Tap(*panel->Find("PlayVideo"))));
  ASSERT_TRUE(RunUntil([&] { return demo().videoPlayer->isPlaying(); }));
  RunFor(0.2);
  EXPECT_TRUE(Logged("视频原始分辨率为:  1280+720"));
  const Node& video = demo().videoPlayer->node();
  EXPECT_THAT(video.size, IsAt(1280, 720));
  // The size above is in the video's own units, so whether it fits is judged by the world bounds,
  // which take its scale into account.
  const Rect shown = video.worldBounds(), frame = panel->worldBounds();
  const Rect button = panel->Find("PlayVideo")->worldBounds();
  EXPECT_GE(shown.min.x, frame.min.x);
  EXPECT_LE(shown.max().x, frame.max().x);
  EXPECT_GE(shown.min.y, button.max().y) << "the video covers its play button";
  EXPECT_LE(shown.max().y, frame.max().y);
}

TEST_F(UtilityDemoTest, TheVideoDemoPlaysTheClipOnceAndLogsItsSize) {
  Open("VideoPlay");
  // The end is logged last, so the lines checked below must be there by now.
  ASSERT_TRUE(RunUntil([&] { return Logged("播放完毕"); }));
  EXPECT_TRUE(Logged("准备播放"));
  EXPECT_TRUE(Logged("视频原始分辨率为:  1280+720"));
}

}  // namespace
}  // namespace tumbo

namespace tumbo {
namespace {

using demos::KivBasic;

class TutorialTest : public UtilityDemoTest {
 protected:
  // The start-up lines are in the log when a test begins; a test that counts exact lines has to
  // clear it first.
  void SetUp() override { Open("KivBasicScene"); }

  KivBasic& tutorial() { return *demo::Visible<KivBasic>().at(0); }
  // The position of the first line that holds the text, or -1.
  int Line(std::string_view text) {
    const auto found = std::ranges::find_if(log, [&](const std::string& line) { return tumbo::Contains(line, text); });
    return found == log.end() ? -1 : static_cast<int>(found - log.begin());
  }
  void Run(const char* operation) { ASSERT_TRUE(Do(demo::Tap(fmt::format("Position/Operations/{}", operation)))); }
};

TEST_F(TutorialTest, TheStartLogsTheBlockingStepsInOrderAndTheRoutinesLater) {
  const char* const order[] = {"构造函数",  "Test1_1-1", "Test1_2", "testInt.Result = 10", "OnlyNumber(\"123\") = True",
                               "= ****-*_*"};
  // Each text but the first also stands on the right of a pair, where the -1 of a missing line
  // fails the comparison.
  for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(Line(order[i - 1]), Line(order[i])) << order[i];
  EXPECT_LT(Line("= ****-*_*"), Line("try Test2_1"));
  EXPECT_TRUE(RunUntil([&] { return Logged("try Test2_2") && Logged("try Test1_2"); }));
  EXPECT_TRUE(Logged("MyThreadMethod2. t.id=1"));
  EXPECT_TRUE(Logged("MyThreadMethod3. t.id=2"));
  // a.png, from the streaming folder, replaces the stock picture.
  EXPECT_NE(tutorial().myImage1->sprite().texture, tutorial().move->sprite().texture);
  EXPECT_NE(tutorial().myImage2->sprite().texture, tutorial().move->sprite().texture);
}

TEST_F(TutorialTest, TheAwaitedWaitRunsOnRealTimeWhereTheRoutinesWaitOnGameTime) {
  // Stops game time but not real time: the awaited step goes on and logs, while the routine stays
  // where it is until the scale is back at 1.
  SetTimeScale(0);
  RunFor(2);
  EXPECT_TRUE(Logged("try Test1_2"));
  EXPECT_FALSE(Logged("try Test2_2"));
  SetTimeScale(1);
  EXPECT_TRUE(RunUntil([&] { return Logged("try Test2_2"); }, 3));
}

TEST_F(TutorialTest, TheFieldsStartAsDeclared) {
  const KivBasic& basic = tutorial();
  EXPECT_THAT(basic.testData, ElementsAre(0));
  EXPECT_THAT(basic.testData2, ElementsAre(1, 2));
  EXPECT_THAT(*basic.arrayData, ElementsAre(0, 0));
  EXPECT_THAT(basic.boolArray, ElementsAre(true, false, true));
  EXPECT_TRUE(basic.mySprite.empty());
  EXPECT_TRUE(basic.gameObjects.empty());
}

TEST_F(TutorialTest, BothLoopButtonsLogTheSharedCounterAndTheirOwnCopy) {
  Run("ForCircleTest");
  // Pressed in reverse, so that the copied value is seen to belong to the button and not to the
  // order of the taps.
  for (const int k : {1, 0}) {
    log.clear();
    ASSERT_TRUE(Do(demo::Tap(fmt::format("Position/buttonArray{}", k))));
    // The shared counter stands at 2, where the loop ended, for both buttons. The cleared log
    // makes these two lines the whole of it.
    EXPECT_THAT(log, ElementsAre(HasSubstr("这里i值 = 2"), HasSubstr(fmt::format("这里temp值 = {}", k))));
  }
}

TEST_F(TutorialTest, CheckedReadsAreCaughtAndASecondRunReplacesTheEntries) {
  Run("TryCatchMethod");
  EXPECT_LT(Line("ex = std::out_of_range"), Line("都会执行"));
  Run("ListDicHanlde");
  Run("ListDicHanlde");
  // Both runs log the entry, but the dictionary still has one: the second run replaced it.
  EXPECT_EQ(Count("dic[2] = 102"), 2u);
  EXPECT_EQ(tutorial().arrayList.size(), 4u);
  EXPECT_EQ(tutorial().dic.size(), 1u);
  Run("StringHandle");
  EXPECT_TRUE(Logged("StringIndexOf position = 2"));
  EXPECT_TRUE(Logged("StringSubString 截取的字符串 = 四五六七八"));
}

TEST(KivBasicRules, PatternChecksAndReplacements) {
  EXPECT_TRUE(KivBasic::OnlyNumber(""));
  // The pattern also matches nothing at all, so an empty text gains one star.
  EXPECT_EQ(KivBasic::ReplaceNumberToStar(""), "*");
  EXPECT_TRUE(KivBasic::OnlyPhoneNumber("12345678901"));
  // Eleven digits pass; ten and twelve do not.
  EXPECT_FALSE(KivBasic::OnlyPhoneNumber("1234567890"));
  EXPECT_FALSE(KivBasic::OnlyPhoneNumber("123456789012"));
  EXPECT_FALSE(KivBasic::Only5_11Number("1234"));
  EXPECT_TRUE(KivBasic::Only5_11Number("12345"));
  EXPECT_FALSE(KivBasic::OnlyNumberAndEnglishWord("abC"));
  EXPECT_FALSE(KivBasic::OnlyNumberAndEnglishWord("ab-c"));
  EXPECT_TRUE(KivBasic::OnlyNumberAndEnglishWord("abc"));
  int sum = 0, average = 0;
  KivBasic::outTest(3, 4, sum, average);
  EXPECT_EQ(sum, 7);
  // The average of 3 and 4 is 3.5, cut to 3 in whole numbers.
  EXPECT_EQ(average, 3);
}

}  // namespace
}  // namespace tumbo
