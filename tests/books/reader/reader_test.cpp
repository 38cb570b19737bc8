#include <fstream>

#include "assets/load_resources.h"
#include "books/reader/hot_effect_panel.h"
#include "books/reader/new_page_control.h"
#include "books/reader/new_picture_manager.h"
#include "books/reader/picture_end.h"
#include "core/paths.h"
#include "demo/players/hands.h"
#include "engine/base/strings.h"
#include "engine/graphics/group.h"
#include "engine/input/pointable.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/net/http.h"
#include "engine/scene/clock.h"
#include "tests/books/reader/reader_checks.h"
#include "tests/support/module/module_test.h"
#include "tests/support/module/scenery.h"
#include "ui/book/book_pro.h"
#include "ui/exit_panel.h"

namespace tumbo {
namespace {

constexpr char kBook[] = "book-flow1";
constexpr char kReadMark[] = "4_21_10001_豆豆_301_BookDexHaveRead";

class PictureReader : public ModuleTest {
 protected:
  bool Open(const demo::Fields& changes = {}) {
    StartLesson(kBook, changes);
    if (!RunUntilScene("NewPictureBook", 30)) return false;
    return RunUntil([this] { return reader().loadSucc && Built(0); }, 30);
  }
  NewPictureManager& reader() { return *NewPictureManager::Instance(); }
  bool Built(int page) { return reader().everyPageSkeIsLoad.contains(page) && reader().everyPageSkeIsLoad.at(page); }
  bool On(int page) { return reader().index == page && !reader().isPageFlipping && Built(page); }
  Handle<Node> HotSpot(int page, int hot) {
    return reader().pages.at(page)->Find(fmt::format("c_action_animation{}_SkeletonData", hot + 1));
  }
  bool Swipe(float pixels) {
    const Vec2 middle = demo::CenterOf(*reader().pages.at(reader().index));
    return Do(demo::Stroke({middle, middle + Vec2{pixels / 2, 0}, middle + Vec2{pixels, 0}}));
  }
  std::vector<std::string> Stored(const char* key) {
    std::vector<std::string> items;
    if (const auto list = Json::Parse(Prefs().GetString(key))) {
      for (const Json& item : list->items()) items.push_back(item.text());
    }
    return items;
  }
};

TEST_F(PictureReader, AFlowBookLeftAloneReadsItselfRecordsTheStudyAndChainsTheNextPart) {
  ASSERT_TRUE(Open());
  EXPECT_THAT(Stored("BookDexHaveRead"), testing::Contains(kReadMark));
  for (int page = 1; page < 3; ++page) ASSERT_TRUE(RunUntil([&] { return On(page); }, 40)) << page;
  EXPECT_EQ(server.Events("nums_read_picturebook_2309").size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 40));
  EXPECT_EQ(server.Events("nums_picturebook_complete_2309").size(), 1u);
  EXPECT_THAT(Stored("AlreadyRead"), testing::Contains("10001_301"));

  RunFor(0.75);
  EXPECT_EQ(server.Count("*/saveStudyRecord"), 0u);
  RunFor(0.1);
  EXPECT_EQ(server.Last("/studyV3/saveStudyRecord").body,
            R"({"version":4,"basicId":12,"courseId":7600,"studyId":31,"themeId":21,"bookId":301,"monthInfo":202409})");

  const auto end = NewPictureEnd::Instance();
  ASSERT_TRUE(RunUntil([&] { return end->stage->btns->active(); }, 10));
  RunFor(3.1);
  EXPECT_EQ(main().gameType, "0");
  RunFor(0.2);
  EXPECT_EQ(main().paramApp.at("gameType"), "1");
  EXPECT_EQ(main().paramApp.at("isSpecialTheme"), "4");
}

// The end panel stands on the course's own background, with nothing drawn over the whole of it.
TEST_F(PictureReader, TheEndPanelStandsOnTheCoursesBackground) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 120));
  const auto end = NewPictureEnd::Instance();
  ASSERT_TRUE(RunUntil([&] { return end->stage->btns->active(); }, 10));
  const Image& panel = *end->stage->gameOverPanel;
  EXPECT_TRUE(panel.node().activeInTree());
  EXPECT_EQ(panel.sprite(), LoadResources::ins().challengetaskPracticeBG);
  EXPECT_EQ(panel.color, kWhite);
  const Rect screen{{0, 0}, ScreenSize()};
  for (const auto& image : demo::Visible<Image>()) {
    if (&image->node() == &panel.node() || !image->node().IsWithin(panel.node())) continue;
    const Rect drawn = image->node().worldBounds();
    EXPECT_FALSE(drawn.Contains(screen.min) && drawn.Contains(screen.max())) << image->node().name << " covers it";
  }
}

// The behaviour records of a flow book: entering the flow and browsing on its first page, finishing on its last.
// A pause before turning that is no number, or of days, leaves the page where it is; the child swipes on to the end.
TEST_F(PictureReader, APageThatDoesNotTurnByItselfIsSwipedOnToTheEnd) {
  for (const demo::Spoil::Way way : {demo::Spoil::EmptyText, demo::Spoil::Huge}) {
    Reopen();
    server.ClearFaults();
    server.Inject({.kind = demo::Fault::Spoiled,
                   .path = "/api/v2.0/commonGame/queryTertiaryGame",
                   .spoil = {.way = way, .place = "/data/gameDetailsVOList/0/quesContent/waitTime"}});
    StartLesson("book-flow1");
    EXPECT_TRUE(Autoplay()) << static_cast<int>(way);
    EXPECT_EQ(handBacks.size(), 1u) << static_cast<int>(way);
  }
}

TEST_F(PictureReader, TheBooksBehaviourRecordsCarryTheirOwnFields) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 120));
  RunFrames(2);
  const std::vector<demo::Request> records = server.Requests("/api/v1.0/lms/behavior/record");
  const struct {
    const char *operaName, *blockName, *element4, *operaDesc;
    bool withBook;
  } expected[] = {{"83", "课程", "逻辑/阅读/特色", "", false},
                  {"36", "电子绘本", "绘本", "", true},
                  {"36", "电子绘本", "绘本", "完成", true}};
  // The posts may reach the server in any order; each is found by what it is.
  for (const auto& each : expected) {
    SCOPED_TRACE(std::string(each.operaName) + each.operaDesc);
    const auto found = std::ranges::find_if(records, [&](const demo::Request& record) {
      return record.Field("operaName") == each.operaName && record.Field("operaDesc") == each.operaDesc;
    });
    ASSERT_NE(found, records.end());
    const demo::Request& record = *found;
    EXPECT_EQ(record.Field("blockName"), each.blockName);
    EXPECT_EQ(record.Field("element4"), each.element4);
    EXPECT_EQ(record.Field("elementId"), each.withBook ? "301" : "");
    EXPECT_EQ(record.Field("operaElement"), each.withBook ? main().bookName : "");
    EXPECT_EQ(record.Field("element3"), each.withBook ? main().upLoadCRM.week : "1");
    EXPECT_EQ(record.Field("operaTime") + record.Field("operaPercentage"), "00");
    EXPECT_EQ(record.Field("startDate"), record.Field("endDate"));
  }
}

// A page starts its clips a second after it arrives and a second apart; then it waits as long as its first clip, and
// the book's `waitTime` of 2 s, before it turns by itself.
TEST_F(PictureReader, APageReadsItsClipsASecondApartAndTurnsAfterItsFirstClipAndTheWaitTime) {
  ASSERT_TRUE(Open());
  const NewPageControl& page = *reader().pages.at(0)->Get<NewPageControl>();
  // The frame of its arrival.
  ASSERT_TRUE(RunUntil([&] { return !page.narrations.empty(); }, 5));
  ASSERT_EQ(page.narrations.size(), 2u);
  const ClipRef first = page.narrations.at(0), second = page.narrations.at(1);
  const auto playing = [&](const ClipRef& clip) {
    return reader().audioSource->clip == clip && reader().audioSource->isPlaying();
  };
  double now = 0, firstAt = -1, secondAt = -1;
  for (int frame = 0; frame < 40 * 60 && reader().index == 0; ++frame) {
    RunFrames(1);
    now += DeltaTime();
    if (firstAt < 0 && playing(first)) firstAt = now;
    if (secondAt < 0 && playing(second)) secondAt = now;
  }
  constexpr double kFrames = 0.04;
  EXPECT_NEAR(firstAt, 1, kFrames);
  EXPECT_NEAR(secondAt, firstAt + LengthOf(first) + 1, kFrames);
  EXPECT_NEAR(now, secondAt + LengthOf(second) + 1 + LengthOf(first) + 2, kFrames);
  EXPECT_TRUE(Logged("2秒后自动翻下一页"));
}

// A hot spot's bundle or a narration clip that cannot be read ends the book with the only way out. After a bundle
// both of the book's folders go, so that the shelf fetches it anew; after a clip only that file goes, and the next
// opening fetches it alone.
TEST_F(PictureReader, ADamagedBundleOrClipShowsTheErrorWithOnlyTheWayOutAndTheBookIsFetchedAgain) {
  struct Case {
    const char* lesson;
    const char* id;
    const char* spoiled;  // A file of the book that is spoiled as the reader opens.
  } cases[] = {{"error-book-bundle", "304", nullptr}, {kBook, "301", "301_narrationAudioList_p0_n0.mp3"}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.lesson);
    Reopen();
    StartLesson(each.lesson);
    ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
    const std::string folder = Tools::BookPath(fmt::format("4/21/Book{}/", each.id));
    const std::string unpacked = Tools::ABPackOutPutPath(fmt::format("BookShelf/4/21/Books_{}/", each.id));
    ASSERT_TRUE(std::filesystem::exists(folder));
    if (each.spoiled) {
      ASSERT_FALSE(reader().loadSucc);
      ASSERT_TRUE(std::filesystem::exists(folder + each.spoiled));
      std::ofstream(folder + each.spoiled, std::ios::binary | std::ios::trunc) << "not a sound";
    }
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
    RunFor(1.5);
    const auto dialog = ExitPanel::Instance();
    EXPECT_EQ(dialog->quitTtext->text, "网络异常038");
    EXPECT_FALSE(dialog->cancelBtn->node().active() && dialog->cancelBtn->isLive());
    EXPECT_EQ(std::filesystem::exists(folder), each.spoiled != nullptr);
    EXPECT_EQ(std::filesystem::exists(unpacked), each.spoiled != nullptr);
    EXPECT_TRUE(std::filesystem::exists(Tools::ABPackOutPutPath("BookShelf/4/21/")));
    EXPECT_FALSE(reader().loadSucc);
    EXPECT_EQ(Logged("第1页,第1段旁白"), each.spoiled != nullptr);
    // The log tells the hot spot and, on the next line, why its bundle failed.
    EXPECT_EQ(Logged("个动画\n"), each.spoiled == nullptr);
    EXPECT_FALSE(Logged("no bundle"));
    if (!each.spoiled) continue;
    EXPECT_FALSE(std::filesystem::exists(folder + each.spoiled));
    const size_t spoiledFetches = server.Count("*book301/p0_n0.mp3"), wholeFetches = server.Count("*book301/p0.jpg");
    Reopen();
    ASSERT_TRUE(Open());
    EXPECT_EQ(server.Count("*book301/p0_n0.mp3"), spoiledFetches + 1);
    EXPECT_EQ(server.Count("*book301/p0.jpg"), wholeFetches);
  }
}

// The error stands on a dimmed scene, as the other dialogs do: the meadow behind the loading overlay shows through
// the dim, sky above and grass below, beside the dialog.
TEST_F(PictureReader, TheErrorOfABookThatCannotLoadStandsOnTheDimmedMeadow) {
  StartLesson("error-book-bundle");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
  RunFor(1.5);
  ASSERT_TRUE(reader().loading->active());
  EXPECT_GT(SkyOverGrass(), 20) << "one flat colour, no sky above grass";
  // Dimmed: nothing of it as bright as the meadow itself.
  const auto sky = EdgeColour(0.8f, 1);
  EXPECT_LT(std::max({sky[0], sky[1], sky[2]}), 200);
}

// The fish's bundle lacks its animation: the page shows the duck and the butterfly, the fish's place stays empty and
// takes no hint, and the book reads on and stays on the device.
TEST_F(PictureReader, AHotSpotWhoseBundleLacksItsAnimationIsLeftOutOfThePageAndTheBookReadsOn) {
  ASSERT_TRUE(Open());
  const std::string unpacked = Tools::ABPackOutPutPath("BookShelf/4/21/Books_301/");
  DropSkeleton(unpacked + "Page_1/1/Android/spine.picturebook", "c_action_animation2_SkeletonData");
  reader().Next(false);
  ASSERT_TRUE(RunUntil([&] { return On(1); }, 40));
  RunFor(1.2);
  EXPECT_TRUE(Texts(UIEventCode::NetErrorQuit).empty());
  EXPECT_TRUE(Logged("第2页,第2个动画"));
  EXPECT_TRUE(std::filesystem::exists(unpacked));
  ASSERT_TRUE(HotSpot(1, 0) && HotSpot(1, 1) && HotSpot(1, 2));
  EXPECT_FALSE(HotSpot(1, 1)->Get<SkeletonView>()->data());
  EXPECT_TRUE(HotSpot(1, 0)->Get<SkeletonView>()->data());
  const NewPageControl& page = *reader().pages.at(1)->Get<NewPageControl>();
  EXPECT_THAT(page.fingers, testing::ElementsAre(testing::Key(2)));
  EXPECT_EQ(HotSpot(1, 2)->Get<SkeletonView>()->Current().name(), "float");
  ASSERT_TRUE(Do(demo::Tap(HotSpot(1, 0))));
  reader().Next(false);
  EXPECT_TRUE(RunUntil([&] { return On(2); }, 40));
  EXPECT_TRUE(Texts(UIEventCode::NetErrorQuit).empty());
}

// How the third part ends beside the next lesson's card: without a next lesson, by the close button, into the
// challenge, and in the trial month's older paths.
TEST_F(PictureReader, TheThirdPartGoesHomeLeavesLeadsIntoTheChallengeOrTakesTheOlderPaths) {
  enum Way { kHome, kClose, kChallenge, kTrialMonth };
  struct Case {
    Way way;
    demo::Fields changes;
    std::optional<std::string> nextLesson;
  } cases[] = {
      {kHome, {}, "null"},
      {kClose, {}},
      {kChallenge,
       {{"isHaveChallenage", "1"}},
       R"({"courseName": "小熊的梦", "courseType": "2", "courseCover": "{host}/files/picture_books/next_cover.png",
           "weekSynthInfoVO": {"synthType": "4", "synthCover": "{host}/files/picture_books/next_cover.png"}})"},
      {kTrialMonth, {{"courseMonth", "210009"}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.way);
    Reopen();
    server.ClearRecord();
    if (each.nextLesson) server.Override("/courseV3/queryNextCourseDetails", demo::Reply::Data(*each.nextLesson));
    StartLesson("book-flow3", each.changes);
    ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
    ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 200));
    const auto end = NewPictureEnd::Instance();
    ASSERT_TRUE(RunUntil([&] { return end->stage->btns->active(); }, 10));
    if (each.way == kClose) {
      ASSERT_TRUE(Do(demo::Tap(end->stage->returnBtn->node())));
      ASSERT_TRUE(RunUntilHandBack(5));
      EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"exit"}])");
    } else if (each.way == kChallenge) {
      EXPECT_EQ(end->nextLesson->textType->text, "大挑战");
      RunFor(3.4);
      EXPECT_EQ(main().paramApp.at("gameType"), "3");
      EXPECT_EQ(main().paramApp.at("isSpecialTheme"), "4");
      EXPECT_EQ(main().InSpecialThemeType, "34");
    } else if (each.way == kTrialMonth) {
      ASSERT_TRUE(RunUntilHandBack(6));
      EXPECT_EQ(server.Count("*/studyV2/saveTaskRecord"), 1u);
      EXPECT_EQ(server.Count("*/courseV2/queryCourseDetailsV2"), 1u);
      EXPECT_EQ(server.Count("*/courseV2/queryCourseDetails"), 1u);
      EXPECT_EQ(server.Count("*/*V3/*"), 0u);
    } else {
      EXPECT_FALSE(end->nextLesson->nextBgMask->active());
      EXPECT_EQ(end->stage->nextBtn->node().Get<Image>()->sprite(), LoadResources::ins().nextUnitList2309.back());
      ASSERT_TRUE(RunUntilHandBack(6));
      EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"home"}])");
    }
  }
}

// The weekly challenge's book counts no flow click, where the second part counts its game over and its count-down;
// neither announces a game's end.
TEST_F(PictureReader, OnlyTheFlowsCountTheClicksOfTheirBooks) {
  const struct {
    const char* gameType;
    size_t clicks;
  } cases[] = {{"3", 0}, {"1", 2}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.gameType);
    Reopen();
    server.ClearRecord();
    StartLesson(kBook);
    ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
    // The challenge opens its book through its own loader; the reader sees only the type.
    main().gameType = each.gameType;
    ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 200));
    ASSERT_TRUE(RunUntilScene("NewBookShelf", 10));
    EXPECT_EQ(server.Events("cls_large_flow_click").size(), each.clicks);
    EXPECT_TRUE(Sent(UIEventCode::GameShowEndPanel).empty());
  }
}

// A next lesson that never answers holds back only its card: the stars and the buttons come all the same.
TEST_F(PictureReader, TheThirdPartsStarsDoNotWaitForTheNextLesson) {
  server.Inject({demo::Fault::Stall, "/courseV3/queryNextCourseDetails"});
  Get<Http>().ExpectStall("/queryNextCourseDetails");
  StartLesson("book-flow3");
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 200));
  const auto end = NewPictureEnd::Instance();
  EXPECT_TRUE(RunUntil([&] { return end->stage->stars.back()->node().active() && end->stage->btns->active(); }, 10));
  EXPECT_FALSE(end->nextLesson->nextBgMask->active());
  server.Release();
}

// A month that is no number sends neither query: both fail unsent, the child is told, and the book still ends.
TEST_F(PictureReader, TheThirdPartOfAMonthThatIsNoNumberAsksNothingAndGoesHome) {
  StartLesson("book-flow3", {{"courseMonth", "九月"}});
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 200));
  ASSERT_TRUE(RunUntilHandBack(8));
  EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"home"}])");
  EXPECT_EQ(server.Count("*/queryNextCourseDetails") + server.Count("*/queryCourseDetails*"), 0u);
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), testing::Contains("网络数据异常"));
  EXPECT_TRUE(Logged("获取环节星星参数错误"));
}

// The toddler edition tells both queries the child's age as a number, made of the digits alone.
TEST_F(PictureReader, TheToddlerEditionsQueriesCarryTheAgeInMonthsAsANumber) {
  StartLesson("book-flow3", {{"courseVersion", "3"}, {"monthage", "30个月"}});
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 200));
  ASSERT_TRUE(RunUntilHandBack(8));
  for (const char* path : {"/courseV3/queryNextCourseDetails", "/courseV3/queryCourseDetails"}) {
    SCOPED_TRACE(path);
    ASSERT_EQ(server.Count(std::string("*") + path), 1u);
    EXPECT_THAT(server.Last(path).body, testing::HasSubstr(R"("monthAge":30)"));
  }
}

TEST_F(PictureReader, TheThirdPartRecordsTheTaskShowsTheNextLessonsCardAndLeadsToIt) {
  StartLesson("book-flow3");
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 200));
  RunFor(1);
  EXPECT_EQ(server.Last("/studyV3/saveTaskRecord").body,
            R"({"version":4,"taskId":33,"basicId":12,"courseId":7400,"themeId":21,"bookId":302,"monthInfo":202409})");
  const auto end = NewPictureEnd::Instance();
  ASSERT_TRUE(RunUntil([&] { return end->nextLesson->nextBgMask->active(); }, 10));
  EXPECT_EQ(end->nextLesson->textType->text, "阅读");
  EXPECT_EQ(end->nextLesson->image1->color, Color::Hex(0xff8c82));
  ASSERT_TRUE(RunUntilHandBack(6));
  EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"nextLession"}])");
}

// Only a festival of kind "5" ends the course here; in one of kind "4" the card slides in as the child is sent on.
TEST_F(PictureReader, TheThirdPartOfAFestivalOfKindFourShowsTheNextLessonsCard) {
  StartLesson("book-flow3", {{"isFestival", "4"}});
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 200));
  const auto end = NewPictureEnd::Instance();
  ASSERT_TRUE(RunUntil([&] { return end->stage->btns->active(); }, 10));
  RunFor(0.5);
  EXPECT_TRUE(end->nextLesson->nextBgMask->active());
  EXPECT_EQ(end->nextLesson->textType->text, "阅读");
  ASSERT_TRUE(RunUntilHandBack(6));
  EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"nextLession"}])");
}

TEST_F(PictureReader, ABookOutsideTheFlowsIsRecordedAndReturnsToTheShelfBySelf) {
  StartLesson("book-one-page", {{"gameType", ""}});
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().loadSucc; }, 30));
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 60));
  RunFor(0.5);
  const auto record = server.Last("/commonGame/tertiaryRecordV2");
  EXPECT_EQ(record.Field("version"), "4");
  EXPECT_EQ(record.Field("themeId"), "21");
  EXPECT_EQ(record.Field("gameId"), "303");
  EXPECT_EQ(record.Field("monthInfo"), "202409");
  // The form goes with the token and the referer alone.
  EXPECT_EQ(record.Header("Authorization"), main().TestToken);
  EXPECT_FALSE(record.Header("referer").empty());
  EXPECT_EQ(record.Header("code") + record.Header("User-Agent"), "");
  const auto end = NewPictureEnd::Instance();
  ASSERT_TRUE(RunUntil([&] { return end->btns->active(); }, 10));
  EXPECT_TRUE(end->collectBtn->node().active());
  EXPECT_FALSE(end->stage->returnBtn->node().active());
  RunFor(5.9);
  EXPECT_EQ(scene(), "NewPictureBook");
  ASSERT_TRUE(RunUntilScene("NewBookShelf", 1));
}

TEST_F(PictureReader, APeripheryBookFromAPromotionPageRecordsNothingAndHandsBackByItself) {
  std::vector<std::string> opened;
  callbacks.openUrl = [&](const std::string& url) { opened.push_back(url); };
  settings.shopUrl = "https://shop.example/books";
  Reopen();
  StartLesson("book-periphery");
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().loadSucc && Built(0); }, 30));
  EXPECT_TRUE(main().isPeripheryBook);
  // The last page is the shop's door.
  ASSERT_TRUE(reader().pages.back()->Find("BG0")->Get<Pointable>());
  reader().pages.back()->Find("BG0")->Get<Pointable>()->onClick.Emit(PointerEvent{});
  EXPECT_THAT(opened, testing::ElementsAre("https://shop.example/books"));
  ASSERT_TRUE(RunUntilHandBack(60));
  EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"exit"}])");
  EXPECT_EQ(server.Count("*/tertiaryRecordV2") + server.Count("*/queryNextCourseDetails"), 0u);
}

TEST_F(PictureReader, EachHotSpotKeepsItsOwnHintAndAutoplayFlagBehindOneOfTwoAnimations) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(RunUntil([&] { return On(1); }, 40));
  RunFor(1.2);
  // The duck holds two animations and has no hint; the fish's shows; the butterfly plays by itself, so its hint goes.
  const NewPageControl& page = *reader().pages.at(1)->Get<NewPageControl>();
  EXPECT_THAT(page.fingers, testing::ElementsAre(testing::Key(1), testing::Key(2)));
  EXPECT_TRUE(page.fingers.at(1)->node().active());
  EXPECT_FALSE(page.fingers.at(2)->node().active());
  EXPECT_EQ(HotSpot(1, 2)->Get<SkeletonView>()->Current().name(), "float");
}

TEST_F(PictureReader, AHotSpotWithoutItsClipPlaysOnceSilentlyAndComesToRest) {
  StartLesson("book-flow3");
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().loadSucc && Built(0); }, 30));
  for (int page = 1; page <= 4; ++page) {
    reader().Next(false);
    ASSERT_TRUE(RunUntil([&] { return On(page); }, 10)) << page;
  }
  RunFor(1);
  const auto sun = HotSpot(4, 0);
  ASSERT_TRUE(Do(demo::Tap(sun)));
  EXPECT_FALSE(reader().audioSource->isPlaying());
  EXPECT_EQ(sun->Get<SkeletonView>()->Current().name(), "spin");
  RunFor(7);
  EXPECT_FALSE(reader().audioSource->isPlaying());
  EXPECT_NE(sun->Get<SkeletonView>()->Current().name(), "spin");
}

TEST_F(PictureReader, TheReturnButtonOfTheEndPanelHandsTheFlowBookBack) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(RunUntil([&] { return reader().gameOver; }, 120));
  const auto end = NewPictureEnd::Instance();
  ASSERT_TRUE(RunUntil([&] { return end->stage->returnBtn->node().active(); }, 10));
  ASSERT_TRUE(Do(demo::Tap(end->stage->returnBtn->node())));
  ASSERT_TRUE(RunUntilHandBack(5));
  EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"bookExit"}])");
  // The book went with its panel before the hand-back.
  EXPECT_FALSE(FindNode("GameCanvas"));
  // The count-down stopped with the press.
  RunFor(4);
  EXPECT_EQ(main().gameType, "0");
}

TEST_F(PictureReader, BackOnTheLoadingOverlayLeavesAFlowBookOnlyWhileItLoads) {
  StartLesson(kBook);
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_FALSE(reader().loadSucc);
  const auto back = [&] { reader().loading->Find("Back")->Get<Button>()->onClick.Emit(); };
  back();
  ASSERT_TRUE(RunUntilHandBack(5));
  EXPECT_EQ(handBacks.back(), R"([{"isUpdate":"0","info":"bookExit"}])");
  RunFor(1);
  EXPECT_EQ(server.Events("nums_loading_exit_2309").size(), 1u);
}

// Only Back tells that the child left during loading, not the scene that goes for another reason.
TEST_F(PictureReader, AReaderThatGoesWhileItLoadsReportsNoLeavingByItself) {
  StartLesson(kBook);
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_FALSE(reader().loadSucc);
  LoadScene("NewBookShelf");
  ASSERT_TRUE(RunUntilScene("NewBookShelf", 5));
  RunFor(1);
  EXPECT_TRUE(server.Events("nums_loading_exit_2309").empty());
}

// The page's picture and the loading overlay's way back are drawn sharp.
TEST_F(PictureReader, BackOnTheLoadingOverlayDoesNothingOnceThePageShows) {
  ASSERT_TRUE(Open());
  const Sprite back = reader().loading->Find("Back")->Get<Image>()->sprite();
  ASSERT_TRUE(back);
  EXPECT_EQ(back, LoadResources::ins().returnBtn);
  EXPECT_TRUE(back.texture->pointFilter);
  EXPECT_TRUE(reader().pages.front()->Find("BG0")->Get<Image>()->sprite().texture->pointFilter);
  reader().loading->Find("Back")->Get<Button>()->onClick.Emit();
  RunFor(2);
  EXPECT_TRUE(handBacks.empty());
  EXPECT_EQ(scene(), "NewPictureBook");
}

// A hot spot touched during the narration speaks in its place and moves for as long as it speaks; the first touch of
// the book puts the hand away for good. The narration's clip, cut short, still ends its wait when its own length has
// passed, and the swipe hint shows 15 s after that.
TEST_F(PictureReader, ATouchedHotSpotSpeaksInPlaceOfTheNarrationThenRestsAndTheSwipeHintFollows) {
  ASSERT_TRUE(Open());
  RunFor(1.5);
  const NewPageControl& page = *reader().pages.at(0)->Get<NewPageControl>();
  const Node& hand = *reader().pages.at(0)->Find("Hand");
  const Node& swipeHint = *page.moveHand->node().parent();
  EXPECT_TRUE(hand.active());
  EXPECT_NE(swipeHint.name, "Hand");
  EXPECT_TRUE(Contains(swipeHint.name, "Hand"));

  const auto frog = HotSpot(0, 0);
  const ClipRef clip = reader().everyPageSourceList.Find(0)->Audio(0);
  const ClipRef narration = page.narrations.at(0);
  // The narration's clip would have run on past the frog's.
  ASSERT_TRUE(clip && LengthOf(narration) > LengthOf(clip) + 1);
  ASSERT_EQ(reader().audioSource->clip, narration);
  const double narrationLeft = LengthOf(narration) - reader().audioSource->time();
  ASSERT_GT(narrationLeft, LengthOf(clip) + 0.5);
  ASSERT_TRUE(Do(demo::Tap(frog)));
  EXPECT_EQ(reader().audioSource->clip, clip);
  EXPECT_FALSE(hand.active());
  RunFor(LengthOf(clip) - 0.1);
  EXPECT_EQ(frog->Get<SkeletonView>()->Current().name(), "bounce");
  RunFor(0.7);
  EXPECT_EQ(frog->Get<SkeletonView>()->Current().name(), "");
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { return ++frames, swipeHint.active(); }, 40));
  EXPECT_NEAR(frames / 60.0 + LengthOf(clip) + 0.6, narrationLeft + 15, 0.1);
  EXPECT_FALSE(hand.active());
}

// The effect panel shows the hot spot's picture and speaks its clip with the sound icon moving. Left alone, its hand
// blinks from 5 s after the clip; the icon speaks again, and the close button silences it.
TEST_F(PictureReader, TheEffectPanelShowsItsPictureSpeaksAndLeftAloneShowsTheHand) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(RunUntil([&] { return On(1); }, 40));
  RunFor(1.2);
  ASSERT_TRUE(Do(demo::Tap(HotSpot(1, 1))));
  RunFrames(2);
  const ShowHotEffectPanel& panel = *reader().showHotEffect;
  const PageSource source = reader().everyPageSourceList.Find(1);
  const ClipRef clip = source->Audio(1);
  const auto sounding = [&] {
    return std::ranges::any_of(demo::Visible<SoundSource>(),
                               [&](const auto& sound) { return sound->isPlaying() && sound->clip == clip; });
  };
  ASSERT_TRUE(clip);
  EXPECT_EQ(panel.show->sprite(), source->sprites.at(1));
  EXPECT_TRUE(sounding());
  EXPECT_NE(panel.volume->Current().name(), "");
  RunFor(LengthOf(clip) + 4.8);
  EXPECT_FALSE(sounding());
  EXPECT_FALSE(panel.hand->active());
  RunFor(0.4);
  EXPECT_TRUE(panel.hand->active());
  ASSERT_TRUE(Do(demo::Tap(panel.volume->node())));
  RunFrames(2);
  EXPECT_TRUE(sounding());
  ASSERT_TRUE(Do(demo::Tap(panel.close->node())));
  RunFrames(1);
  EXPECT_FALSE(sounding());
  EXPECT_FALSE(reader().showIsOpen);
}

// Both hands blink out and in over a second. The first page's hand rests a second before each blink; the effect
// panel's rests only before its first, and then blinks on without a break.
TEST_F(PictureReader, TheFirstPagesHandRestsBeforeEveryBlinkAndThePanelsOnlyBeforeItsFirst) {
  const auto alphas = [&](const Node& hand) {
    std::vector<float> seen;
    double now = 0;
    for (const double at : {0.9, 1.5, 2.0, 2.5, 3.0, 3.5}) {
      RunFor(at - now);
      now = at;
      seen.push_back(hand.Get<Graphic>()->color.a);
    }
    return seen;
  };
  StartLesson(kBook);
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(
      RunUntil([&] { return reader().pages.at(0)->Find("Hand") && reader().pages.at(0)->Find("Hand")->active(); }, 30));
  const auto page = alphas(*reader().pages.at(0)->Find("Hand"));

  ASSERT_TRUE(RunUntil([&] { return On(1); }, 40));
  RunFor(1.2);
  ASSERT_TRUE(Do(demo::Tap(HotSpot(1, 1))));
  const ShowHotEffectPanel& panel = *reader().showHotEffect;
  ASSERT_TRUE(RunUntil([&] { return panel.hand->active(); }, 30));
  const auto effect = alphas(*panel.hand);

  // At 0.9, 1.5, 2.0, 2.5, 3.0 and 3.5 s.
  const float kPage[] = {1, 0, 1, 1, 1, 0}, kPanel[] = {1, 0, 1, 0, 1, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(page[i], kPage[i], 0.15f) << i;
    EXPECT_NEAR(effect[i], kPanel[i], 0.15f) << i;
  }
}

// The next button on the last page cuts its narration: the end's jingle plays alone.
TEST_F(PictureReader, TheNextButtonOnTheLastPageEndsTheBookWithOnlyTheEndsJingle) {
  ASSERT_TRUE(Open());
  for (int page = 1; page < std::ssize(reader().pages); ++page) {
    ASSERT_TRUE(RunUntil([&] { return NextTakesATap(reader()); }, 10)) << page;
    ASSERT_TRUE(Do(demo::Tap(reader().nextBtn->node())));
    ASSERT_TRUE(RunUntil([&] { return On(page); }, 40)) << page;
  }
  ASSERT_TRUE(RunUntil([&] { return ReadsAloud(reader()) && NextTakesATap(reader()); }, 10));
  ASSERT_TRUE(Do(demo::Tap(reader().nextBtn->node())));
  ASSERT_TRUE(reader().gameOver);
  const auto& jingles = NewPictureEnd::Instance()->huiben_end;
  for (int step = 0; step < 8; ++step) {
    RunFor(0.25);
    for (const auto& sound : demo::Visible<SoundSource>()) {
      if (sound->isPlaying()) EXPECT_THAT(jingles, testing::Contains(sound->clip)) << sound->clip->name;
    }
  }
}

TEST_F(PictureReader, ASwipeBehindTheQuitQuestionTurnsNothing) {
  ASSERT_TRUE(Open());
  RunFor(1.5);
  ASSERT_TRUE(Do(demo::Tap(reader().returnBtn->node())));
  RunFor(1);
  const auto dialog = ExitPanel::Instance();
  ASSERT_TRUE(dialog->cancelBtn->node().active());
  ASSERT_TRUE(Swipe(-400));
  RunFor(1);
  EXPECT_EQ(reader().index, 0);
  ASSERT_TRUE(Do(demo::Tap(dialog->cancelBtn->node())));
  RunFor(2);
  ASSERT_TRUE(Swipe(-400));
  EXPECT_TRUE(RunUntil([&] { return On(1); }, 1));
}

TEST_F(PictureReader, OnceAHotSpotWasTouchedTheFirstPagesHandNoLongerTwinkles) {
  ASSERT_TRUE(Open());
  RunFor(1.5);
  const Node& hand = *reader().pages.at(0)->Find("Hand");
  ASSERT_TRUE(hand.active());
  ASSERT_TRUE(Do(demo::Tap(HotSpot(0, 0))));
  ASSERT_EQ(Prefs().GetString("301"), "1");
  RunFor(2);
  ASSERT_TRUE(Swipe(-400));
  ASSERT_TRUE(RunUntil([&] { return On(1); }, 5));
  EXPECT_FALSE(hand.active());
  RunFor(2);
  ASSERT_TRUE(Swipe(400));
  ASSERT_TRUE(RunUntil([&] { return On(0); }, 5));
  RunFor(2);
  EXPECT_FALSE(hand.active());
}

TEST_F(PictureReader, ATouchedHotSpotStopsTheBookReadingOnAndSwipesTurnIt) {
  ASSERT_TRUE(Open());
  RunFor(1.5);
  ASSERT_TRUE(Do(demo::Tap(HotSpot(0, 0))));
  EXPECT_FALSE(reader().autoPlayStatus);
  EXPECT_EQ(Prefs().GetString("301"), "1");
  RunFor(30);
  EXPECT_EQ(reader().index, 0);
  EXPECT_TRUE(Logged("被打断"));

  // A tenth of the phone's width is no swipe, nor is a mostly upright one; a little more turns the page.
  ASSERT_TRUE(Swipe(-234));
  ASSERT_TRUE(Do(demo::Stroke({{1000, 300}, {1100, 500}, {1200, 800}})));
  RunFor(1);
  EXPECT_EQ(reader().index, 0);
  // Back from the first page is no turn, but it locks the page's swipes for 1.5 s.
  ASSERT_TRUE(Swipe(400));
  ASSERT_TRUE(Swipe(-400));
  RunFor(1);
  EXPECT_EQ(reader().index, 0);
  RunFor(1);
  ASSERT_TRUE(Swipe(-260));
  ASSERT_TRUE(RunUntil([&] { return On(1); }, 5));

  // The fish opens the effect panel, which swipes cannot get past: the backdrop takes them, and closes it as a tap
  // does. So does its close button.
  RunFor(1);
  ASSERT_TRUE(Do(demo::Tap(HotSpot(1, 1))));
  EXPECT_TRUE(reader().showIsOpen);
  ASSERT_TRUE(Swipe(-400));
  RunFor(1);
  EXPECT_EQ(reader().index, 1);
  EXPECT_FALSE(reader().showIsOpen);
  ASSERT_TRUE(Do(demo::Tap(HotSpot(1, 1))));
  EXPECT_TRUE(reader().showHotEffect->node().active());
  ASSERT_TRUE(Do(demo::Tap(reader().showHotEffect->close->node())));
  EXPECT_FALSE(reader().showIsOpen);
  EXPECT_FALSE(reader().showHotEffect->node().active());
  // Three taps in a day are one daily report.
  RunFor(1);
  EXPECT_EQ(server.Events("nums_hot_click_2309").size(), 1u);
}

// The smallest book there is, a page and its picture with nothing to touch, is read to its end by the child who
// touches what a page offers, and goes back to the shelf.
TEST_F(PictureReader, AOnePageBookWithOnlyItsPictureIsReadToTheEndAndReturnsToTheShelf) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string&) {
    for (TestDetails& book : main().testDetails) {
      for (model::PageList& page : book.quesContents->pageList) {
        page.hotResList.clear();
        page.hotAudioList.clear();
      }
    }
  });
  StartLesson("book-one-page", {{"gameType", ""}});
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  StartChildren();
  ASSERT_TRUE(RunUntil([&] { return reader().loadSucc && Built(0); }, 30));
  EXPECT_TRUE(reader().pages.front()->Find("BG0")->Get<Image>()->sprite());
  EXPECT_EQ(reader().pages.size(), 1u);
  ASSERT_TRUE(RunUntilScene("NewBookShelf", 60));
  EXPECT_TRUE(engine().faults().empty());
  EXPECT_EQ(server.Last("/commonGame/tertiaryRecordV2").Field("gameId"), "303");
}

// A book of many sheets keeps its fold above every page that it lays out, so that a turn shows the sheet's paper
// going over, not the next page with a shadow where the sheet should be.
TEST_F(PictureReader, TheTurningSheetOfALongBookIsDrawnOverThePageItUncovers) {
  StartLesson("book-flow3");
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([this] { return reader().loadSucc && Built(0); }, 30));
  const BookPro& book = *BookPro::Instance();
  ASSERT_GT(book.papers.size(), 4u);
  // The child listens a moment first, as the scripted child does.
  RunFor(1.5);
  const Vec2 middle = demo::CenterOf(*reader().pages.at(0));
  ASSERT_TRUE(Do(demo::Stroke({middle, middle + Vec2{-280, 0}}, 0)));
  ASSERT_TRUE(RunUntil([this] { return reader().isPageFlipping; }, 5));
  RunFor(0.15);
  const Node& fold = *book.ClippingPlane;
  ASSERT_TRUE(fold.activeInTree());
  EXPECT_TRUE(book.Left->IsWithin(fold) && book.Right->IsWithin(fold));
  const auto& laid = book.BookPanel->children();
  const auto at = [&](const Node& node) {
    return std::ranges::find_if(laid, [&](const auto& child) { return child.get() == &node; }) - laid.begin();
  };
  for (const Paper& paper : book.papers) {
    for (const Node* page : {paper.Front.get(), paper.Back.get()}) {
      if (page->IsWithin(fold) || page->Get<Group>()->alpha == 0) continue;
      EXPECT_LT(at(*page), at(fold)) << page->name << " is drawn over the turning sheet";
    }
  }
}

}  // namespace
}  // namespace tumbo
