/*
 * Checks how the gallery of past trophies is paged and what its cups show. The first test calls
 * the paging functions alone; the others open the real scene through Open, which enters the
 * lesson, sets CNData to lead to the gallery and then loads it. What a test wants changed on the
 * server must therefore be in place before Open, while taps and picture names are read afterwards
 * from the handle it returns.
 */
#include "games/cnword/trophy_gallery.h"
#include "core/cn_data.h"
#include "core/theme_state.h"
#include "engine/ui/button.h"
#include "tests/support/module/lesson_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using namespace testing;

TEST(TrophyPages, TheHistoryFillsPagesOfSlotsAndTheLastTakesTheRest) {
  const struct {
    int trophies, slots, pages;
    // The expected last page as the index of its first trophy and its count: nine trophies in
    // fours leave {8, 1}, since pages one and two hold indexes 0 to 7.
    cnword::HistoryPage last;
  } cases[] = {{0, 4, 0, {}}, {2, 4, 1, {0, 2}}, {4, 4, 1, {0, 4}}, {8, 4, 2, {4, 4}}, {9, 4, 3, {8, 1}}};
  for (const auto& each : cases) {
    EXPECT_EQ(cnword::HistoryPages(each.trophies, each.slots), each.pages) << each.trophies;
    // Pages count from 1, so the number of pages is also the last page's number. With no trophies
    // this asks for page 0, which must come back empty.
    const auto last = cnword::PageOf(each.pages, each.trophies, each.slots);
    EXPECT_EQ(last.first, each.last.first) << each.trophies;
    EXPECT_EQ(last.count, each.last.count) << each.trophies;
  }
  EXPECT_EQ(cnword::PageOf(4, 9, 4).count, 0) << "no page past the last";
}

class Gallery : public LessonTest {
 protected:
  // `history` keeps only so many of the past trophies.
  Handle<CNWordCupMain> Open(int monthStars = 0, std::optional<size_t> history = {}) {
    // Zero stars leaves the server's progress as it is, which is the state with no cup won.
    if (monthStars) {
      server.MergeProgress(fmt::format(R"({{"park":{{"1001/7":{{"months":{{"202409":{}}}}}}}}})", monthStars));
    }
    AddScene("ThreeWordGame1");
    StartLesson("park-first-7");
    // A throw and not an ASSERT, because the fatal gtest macros only compile in functions that
    // return void.
    if (!RunUntilScene("CNWordList")) throw std::runtime_error("no list");
    CNData::Instance().JumpAchievement = 1;
    if (history) {
      // Connected before the load starts, so that the replies are cut when LoadScene is left,
      // before the wait for the gallery ends.
      Get<Scenes>().onUnloaded.Connect(owner, [history](const std::string& left) {
        if (left != "LoadScene") return;
        for (auto& [theme, reply] : Get<ThemeReplies>().model) reply.data.trophyAll.resize(*history);
      });
    }
    LoadScene("LoadScene");
    if (!RunUntilScene("CNWordCup")) throw std::runtime_error("no gallery");
    RunFor(1);
    return CNWordCupMain::Instance();
  }
  std::string Shown(const Image& slot) { return slot.sprite().texture ? slot.sprite().texture->name : ""; }
};

TEST_F(Gallery, PagesThroughThePastTrophiesAndReturnsToTheList) {
  const auto gallery = Open();
  ASSERT_EQ(gallery->HistoryCup.size(), 4u);
  // This is the number of pages, not the one on show: the gallery stands on its first page, as the
  // hidden left button tells.
  EXPECT_EQ(gallery->page, 3);
  for (const auto& cup : gallery->TrophyImage) EXPECT_THAT(Shown(*cup), HasSubstr("trophy3")) << "no cup yet";
  EXPECT_FALSE(gallery->LeftButton->node().active());
  EXPECT_TRUE(gallery->RightButton->node().active());
  const std::string first = Shown(*gallery->HistoryCup[0]);

  for (int page = 2; page <= 3; ++page) ASSERT_TRUE(Do(demo::Tap(gallery->RightButton->node())));
  RunFor(0.5);
  EXPECT_FALSE(gallery->RightButton->node().active());
  EXPECT_THAT(Shown(*gallery->HistoryCup[0]), HasSubstr("history_2024_6"));
  // The last page holds one trophy, so slots 1 to 3 must share one picture, that of an empty
  // place.
  for (int slot = 1; slot < 4; ++slot) EXPECT_EQ(Shown(*gallery->HistoryCup[slot]), Shown(*gallery->HistoryCup[1]));
  ASSERT_TRUE(Do(demo::Tap(gallery->LeftButton->node())));
  RunFor(0.5);
  EXPECT_THAT(Shown(*gallery->HistoryCup[3]), HasSubstr("history_2024_5")) << "page 2 is full again";
  EXPECT_NE(Shown(*gallery->HistoryCup[0]), first);

  server.ClearRecord();
  ASSERT_TRUE(Do(demo::Tap(gallery->ReturnButton->node())));
  ASSERT_TRUE(RunUntilScene("CNWordList", 5));
  EXPECT_EQ(server.Count("*/CommonGameCheckpoints/*"), 0u) << "the list comes back with no request";
}

TEST_F(Gallery, TheMonthsCupsShowWhatTheChildHasWon) {
  const auto gallery = Open(80);
  // Eighty stars unlock all three cups, and each shows its own picture in place of trophy3.
  EXPECT_EQ(CNData::Instance().UnlockCup, 3);
  for (int cup = 0; cup < 3; ++cup) {
    EXPECT_THAT(Shown(*gallery->TrophyImage[cup]), HasSubstr("trophy" + std::to_string(cup))) << cup;
  }
}

// A picture of the history that cannot be read ends the visit in the park's dialog, whose button leads home.
TEST_F(Gallery, AnUnreadableTrophyEndsInTheDialogThatLeadsHome) {
  server.Inject({.kind = demo::Fault::Garbage, .path = "/files/character_park/history_2024_1.png", .times = 1});
  const auto gallery = Open();
  const auto panel = AlertPanel::Instance();
  ASSERT_TRUE(panel);
  ASSERT_TRUE(RunUntil([&] { return panel->isShown(); }, 5));
  EXPECT_EQ(panel->quitTtext->text, "网络不稳定，请更换网络再试试！");
  EXPECT_FALSE(panel->cancelBtn->node().active()) << "no way back into the gallery";
  RunFor(1);
  ASSERT_TRUE(Do(demo::Tap(panel->confirmBtn->node())));
  EXPECT_TRUE(RunUntil([&] { return !handBacks.empty(); }, 5));
}

// Only a history shorter than one page shows its first page without naming each picture.
TEST_F(Gallery, AFullFirstPageNamesEachPicture) {
  // Three trophies leave a slot of the single page free and log no names; four fill it and log one
  // line each.
  for (const auto& [history, named] : {std::pair<size_t, long>{3, 0}, {4, 4}}) {
    Reopen();
    const auto gallery = Open(0, history);
    EXPECT_EQ(gallery->page, 1);
    EXPECT_EQ(std::ranges::count_if(log, [](const std::string& line) { return line.starts_with("历史奖杯图片"); }),
              named)
        << history;
  }
}

}  // namespace
}  // namespace tumbo
