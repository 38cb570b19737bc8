#include "books/reader/hot_effect_panel.h"
#include "books/reader/new_page_control.h"
#include "books/reader/new_picture_manager.h"
#include "books/reader/picture_end.h"
#include "demo/players/hands.h"
#include "engine/input/pointable.h"
#include "engine/io/json.h"
#include "engine/io/store.h"
#include "engine/scene/clock.h"
#include "tests/support/module/module_test.h"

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
  const auto end = NewPictureEnd::Instance();
  ASSERT_TRUE(RunUntil([&] { return end->btns->active(); }, 10));
  EXPECT_TRUE(end->collectBtn->node().active());
  EXPECT_FALSE(end->stage->returnBtn->node().active());
  RunFor(5.9);
  EXPECT_EQ(scene(), "NewPictureBook");
  ASSERT_TRUE(RunUntilScene("NewBookShelf", 1));
}

TEST_F(PictureReader, APeripheryBookFromAPromotionPageRecordsNothingAndHandsBackByItself) {
  StartLesson("book-periphery");
  ASSERT_TRUE(RunUntilScene("NewPictureBook", 30));
  ASSERT_TRUE(RunUntil([&] { return reader().loadSucc && Built(0); }, 30));
  EXPECT_TRUE(main().isPeripheryBook);
  // The last page is the shop's door.
  EXPECT_TRUE(reader().pages.back()->Find("BG0")->Get<Pointable>());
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
  EXPECT_GE(server.Events("nums_loading_exit_2309").size(), 1u);
}

TEST_F(PictureReader, BackOnTheLoadingOverlayDoesNothingOnceThePageShows) {
  ASSERT_TRUE(Open());
  reader().loading->Find("Back")->Get<Button>()->onClick.Emit();
  RunFor(2);
  EXPECT_TRUE(handBacks.empty());
  EXPECT_EQ(scene(), "NewPictureBook");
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

}  // namespace
}  // namespace tumbo
