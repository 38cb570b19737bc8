/*
 * Tests the month map twice over: its rules as plain functions fed from tables, then the running
 * scene through the MonthMap fixture. The scene tests open the map, drive it by taps, swipes and
 * direct calls, and read the outcome from the map's nodes, the TinkingV2Control singleton, the
 * preferences and the events the server recorded. The map reads that singleton while it opens, so
 * a test that needs another page or a return from a game sets it before Open(). Page turns take
 * time: raycastStatus has to fall before a position is read or the next turn is asked for.
 */
#include "games/thinking/month_map.h"
#include "assets/load_resources.h"
#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/input/input.h"
#include "engine/io/store.h"
#include "engine/net/http.h"
#include "engine/scene/registry.h"
#include "games/thinking/month_rules.h"
#include "tests/support/module/lesson_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using namespace testing;
using namespace thinking;

// Progress is the number of the open sub-level: those below it are finished, those above it
// locked. So 2 gives finished, open, locked. Progress 4 and 5 lie past the third sub-level and
// finish all three, while 0 leaves the whole month not opened.
TEST(MonthRules, ProgressGivesEachSubLevelItsStateBadgeLockAndPulse) {
  const struct {
    int progress;
    // The two rows with progress 1 differ only here: without a question the first sub-level is
    // still kOpen, but it keeps its lock picture and does not pulse.
    bool hasQuestion;
    std::array<std::string_view, 3> states;
    std::array<bool, 3> badge, hideLock;
    // Counts sub-levels from 1, with 0 for none, whereas the arrays count from 0: pulsed 3 goes
    // with states[2].
    int pulsed;
  } cases[] = {
      {5, true, {kFinished, kFinished, kFinished}, {true, true, true}, {true, true, true}, 0},
      {4, true, {kFinished, kFinished, kFinished}, {true, true, true}, {true, true, true}, 0},
      {3, true, {kFinished, kFinished, kOpen}, {true, true, false}, {true, true, true}, 3},
      {2, true, {kFinished, kOpen, kLocked}, {true, false, false}, {true, true, false}, 2},
      {1, true, {kOpen, kLocked, kLocked}, {false, false, false}, {true, false, false}, 1},
      {1, false, {kOpen, kLocked, kLocked}, {false, false, false}, {false, false, false}, 0},
      {0, true, {kNotOpened, kNotOpened, kNotOpened}, {false, false, false}, {false, false, false}, 0},
  };
  for (const auto& c : cases) {
    const MonthUnlock unlock = UnlockFor(c.progress, c.hasQuestion);
    EXPECT_EQ(unlock.changes, c.progress > 0);
    EXPECT_EQ(unlock.states, c.states) << c.progress;
    EXPECT_EQ(unlock.badge, c.badge) << c.progress;
    EXPECT_EQ(unlock.hideLock, c.hideLock) << c.progress << c.hasQuestion;
    // Two rows share progress 1, so the failure text needs hasQuestion as well to tell them apart.
    EXPECT_EQ(unlock.pulsed, c.pulsed) << c.progress << c.hasQuestion;
  }
}

TEST(MonthRules, LevelStringsBadgesAndPages) {
  EXPECT_EQ(LevelString(2, 3), "2_3");
  // Progress is the number after the underscore; an empty string or a part that is no number
  // counts as 0.
  EXPECT_EQ(MonthProgress("1_4"), 4);
  EXPECT_EQ(MonthProgress(""), 0);
  EXPECT_EQ(MonthProgress("1_x"), 0);
  // The larger of the next sub-level and the month's progress.
  EXPECT_EQ(UnlockLevelString("1_3", 3), "1_4");
  // Replaying sub-level 1 makes the next one 2, which is below the month's 4, so the string stays
  // and progress does not drop.
  EXPECT_EQ(UnlockLevelString("1_4", 1), "1_4");
  EXPECT_EQ(UnlockLevelString("2_2", 2), "2_3");
  // The string counts months from 1 but the second argument from 0, so "3_3" belongs to index 2.
  // Another month, a fourth sub-level or an empty string gives 0.
  EXPECT_EQ(BadgeOf("1_2", 0), 2);
  EXPECT_EQ(BadgeOf("1_2", 1), 0);
  EXPECT_EQ(BadgeOf("3_3", 2), 3);
  EXPECT_EQ(BadgeOf("3_4", 2), 0);
  EXPECT_EQ(BadgeOf("", 0), 0);
  // Seven months at two a page fill three and a half pages, so the step to page 4 is only half a
  // page: 2500, not 3000.
  const std::pair<int, float> positions[] = {{1, 0}, {2, 1000}, {3, 2000}, {4, 2500}};
  for (const auto& [page, at] : positions) EXPECT_FLOAT_EQ(MonthPagePosition(page, 1000), at) << page;
  // Two entries fill a page, rounded up and held between 1 and 4: 3 entries open page 2, 0 still
  // opens page 1, and 9 would need a fifth page but stops at 4.
  const std::pair<int, int> opening[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {5, 3}, {7, 4}, {9, 4}};
  for (const auto& [entries, page] : opening) EXPECT_EQ(MonthOpeningPage(entries), page) << entries;
}

TEST(MonthRules, TheFirstRightPickChoosesTheGroupThatJudgesThePage) {
  // Groups {a, b} and {c, d}, as keys 1 to 4; a later group that overlaps loses to the earlier one.
  const std::vector<std::vector<int>> groups = {{1, 2}, {3, 4}, {4, 5}};
  const struct {
    std::vector<int> picked;
    int key;
    bool right;
    // Index of the judging group, or -1 when no group holds the first pick. A wrong click still
    // reports it: after 3, key 1 is wrong under group 1. After 5, key 4 is judged by group 2
    // although group 1 holds it too, and after 9 even key 1 is wrong.
    int group;
  } cases[] = {
      {{}, 3, true, 1},  {{3}, 1, false, 1}, {{3}, 4, true, 1}, {{}, 5, true, 2},
      {{5}, 4, true, 2}, {{}, 9, false, -1}, {{1}, 2, true, 0}, {{9}, 1, false, -1},
  };
  for (const auto& c : cases) {
    const ClickVerdict verdict = JudgeClick(groups, c.picked, c.key);
    EXPECT_EQ(verdict.right, c.right) << c.key;
    EXPECT_EQ(verdict.group, c.group) << c.key;
  }
  EXPECT_EQ(MonthGameStars(5), 3);
  EXPECT_EQ(MonthGameStars(4), 2);
  // Two stars is the least a game gives, even for 0.
  EXPECT_EQ(MonthGameStars(0), 2);
}

// Shared steps for tests on the running map. The helpers throw on failure because the ASSERT
// macros work only in functions that return void, and Open() has to return a handle; the throw
// ends the test there.
class MonthMap : public LessonTest {
 protected:
  Handle<ThinkingGameListV2> Open() {
    StartLesson("thinking-v2");
    if (!RunUntil([] { return !demo::Visible<ThinkingGameListV2>().empty(); })) throw std::runtime_error("no map");
    const auto map = demo::Visible<ThinkingGameListV2>().front();
    // Tests index map->nodes and read positions right after Open(), so being visible is not
    // enough: the list must have its length and the map must have stopped blocking input.
    if (!RunUntil([map] { return map->length > 0 && !map->raycastStatus; })) throw std::runtime_error("unsettled");
    RunFrames(2);
    return map;
  }
  void Tap(Node& node) {
    if (const auto tapped = Do(demo::Tap(node)); !tapped) throw std::runtime_error(tapped.message());
  }
  // Waits for the dialog and gives its text. If there is no panel, or it does not show in time,
  // the result is empty, so a missing dialog turns up as a text mismatch in the caller.
  std::string Message() {
    const auto panel = AlertPanel::Instance();
    return panel && RunUntil([panel] { return panel->isShown(); }) ? std::string(panel->quitTtext->text) : "";
  }
};

TEST_F(MonthMap, TheMonthsShowTheChildsProgressStarsAndTips) {
  const auto map = Open();
  EXPECT_EQ(TinkingV2Control::Instance().curr_page, 1);
  EXPECT_FLOAT_EQ(map->levelContent->position.y, 500);
  // Seven months made from the month template, one under another, two to a page of 1000.
  EXPECT_TRUE(Get<Registry>().HasTemplate("ThinkGmaeV2/levelPrefeb"));
  ASSERT_EQ(map->levelContent->childCount(), 7);
  for (int i = 0; i < 7; ++i) {
    const Node& month = map->nodes[i]->node();
    // The array and the child order must agree, since tests pick a month by its index in
    // map->nodes and take its place on the page from that.
    EXPECT_EQ(&month, &map->levelContent->child(i));
    EXPECT_EQ(month.name, fmt::format("level{}", i));
    // Month 0 sits at -220, month 1 at -720, month 2 at -1220.
    EXPECT_FLOAT_EQ(month.position.y, -(220 + i * 500.f));
  }
  const ThinkingGameListLevel& first = *map->nodes[0];
  EXPECT_THAT(first.lockstates, Each(std::string(kFinished)));
  for (int sub = 0; sub < 3; ++sub) {
    EXPECT_TRUE(first.displayicons[sub]->node().active());
    EXPECT_FALSE(first.lockimgs[sub]->node().active());
  }
  const LoadResources& art = LoadResources::ins();
  EXPECT_EQ(first.displayicons[0]->sprite(), art.listlevel_starthree);
  EXPECT_EQ(first.displayicons[1]->sprite(), art.listlevel_startwo);
  const ThinkingGameListLevel& second = *map->nodes[1];
  EXPECT_THAT(second.lockstates, ElementsAre(kFinished, kOpen, kLocked));
  EXPECT_TRUE(second.lockimgs[2]->node().active());
  EXPECT_THAT(map->nodes[2]->lockstates, Each(std::string(kNotOpened)));
  EXPECT_EQ(Prefs().GetString("74151locklevel12"), "lockend");
  // The stored date is what keeps the intro tip to once a day; the test for coming back from a
  // game writes it beforehand to silence tip_today.
  EXPECT_EQ(Prefs().GetString("74151ThinkV2"), Tools::GetSystemDate());
  EXPECT_TRUE(IsPlaying("tip_today"));
  EXPECT_TRUE(IsPlaying("music"));
  // Button names count months from 0 and sub-levels from 1, unlike the level strings, where this
  // button's place is "1_3".
  EXPECT_EQ(first.buttons[2]->node().name, "0_3");
  // Every month's title and sub-level pictures show as they came, in their own colours.
  for (const auto& month : map->nodes) {
    for (const Handle<Image>& picture : {month->leveltitle, month->levels[0], month->levels[1], month->levels[2]}) {
      // The pictures may arrive after the map has settled, so each is waited for before its colour
      // is checked.
      ASSERT_TRUE(RunUntil([picture] { return bool(picture->sprite()); })) << picture->node().name;
      EXPECT_EQ(picture->color, kWhite) << month->node().name << " " << picture->node().name;
    }
  }
  EXPECT_EQ(server.Last("*/commonGameThinkV2/queryResource").Field("themeId"), "151");
  EXPECT_THAT(server.Events("thinkinggame_firstlist"), SizeIs(1));
}

TEST_F(MonthMap, PagesTurnByButtonsTheLastHalfAPageOnAndBack) {
  const auto map = Open();
  EXPECT_FALSE(map->pre->node().active());
  for (int page = 2; page <= 4; ++page) {
    Tap(map->next->node());
    ASSERT_TRUE(RunUntil([map] { return !map->raycastStatus; }));
    EXPECT_EQ(TinkingV2Control::Instance().curr_page, page);
  }
  EXPECT_FLOAT_EQ(map->levelContent->position.y, 500 + 2500);
  EXPECT_FALSE(map->next->node().active());
  // The next button is hidden on page 4, so the method is called directly. No turn starts there,
  // and raycastStatus must stay down.
  map->NextPage();
  EXPECT_FALSE(map->raycastStatus);
  Tap(map->pre->node());
  ASSERT_TRUE(RunUntil([map] { return !map->raycastStatus; }));
  // Going back from the last page undoes only the half step, from 2500 to 2000.
  EXPECT_FLOAT_EQ(map->levelContent->position.y, 500 + 2000);
}

TEST_F(MonthMap, ClosedMonthsSaySoAndAnOpenSubLevelHandsOverToItsGame) {
  const auto map = Open();
  Tap(map->nodes[1]->buttons[2]->node());
  EXPECT_EQ(Message(), "请先完成前面的关卡哦");
  // The click has set the level strings all the same.
  EXPECT_EQ(TinkingV2Control::Instance().currentlevelstr, "2_3");
  // Closed before the next click, so that the second Message() cannot pick up the first dialog.
  AlertPanel::Instance()->CancelQuit();
  RunFor(1);
  map->nodes[2]->LevelOnclick(1);
  EXPECT_EQ(Message(), "这个月的内容还没有开放哟！");
  AlertPanel::Instance()->CancelQuit();
  RunFor(1);
  EXPECT_EQ(scene(), "ThinkingGameListV2");

  // Cleared here so that the event count below covers this one tap.
  server.ClearRecord();
  Tap(map->nodes[1]->buttons[1]->node());
  ASSERT_TRUE(RunUntil([this] { return scene() == "LoadScene"; }));
  const TinkingV2Control& record = TinkingV2Control::Instance();
  EXPECT_EQ(Question(), 5);
  EXPECT_EQ(record.currentlevelstr, "2_2");
  EXPECT_EQ(record.unlocklevelstr, "2_3");
  // Leaving for a game sets this flag; the map clears it on the way back after using it to keep
  // the page.
  EXPECT_TRUE(record.gamereturn);
  EXPECT_THAT(server.Events("thinkinggame_level1toend"), SizeIs(1));
}

TEST_F(MonthMap, AnUpwardSwipeTurnsOnePageAndASidewaysStartSpendsThePress) {
  const auto map = Open();
  Input& input = Get<Input>();
  const float step = 0.08f * Tools::ScreenWidth();
  const Vec2 from{Tools::ScreenWidth() / 2, Tools::ScreenHeight() / 2};
  // Each offset is measured from the press point, not from the previous move, and each move gets a
  // frame of its own so the map sees it separately. The path must not be empty, as the release
  // reads its last entry.
  const auto drag = [&](std::initializer_list<Vec2> path) {
    input.PointerDown(from);
    RunFrames(1);
    for (const Vec2& by : path) {
      input.PointerMove(from + by);
      RunFrames(1);
    }
    input.PointerUp(from + *(path.end() - 1));
    RunFrames(1);
    EXPECT_TRUE(RunUntil([map] { return !map->raycastStatus; }));
  };
  drag({{0, step}, {0, 3 * step}});
  EXPECT_EQ(TinkingV2Control::Instance().curr_page, 2);
  // The first move is sideways, so the long upward move after it, under the same press, must not
  // turn the page.
  drag({{step, 0}, {step, 4 * step}});
  EXPECT_EQ(TinkingV2Control::Instance().curr_page, 2);
  drag({{0, -step}});
  EXPECT_EQ(TinkingV2Control::Instance().curr_page, 1);
}

TEST_F(MonthMap, ASwipeOnTheQuitQuestionTurnsNoPage) {
  const auto map = Open();
  const auto swipeUp = [this] {
    const Vec2 from{Tools::ScreenWidth() / 2, Tools::ScreenHeight() / 2}, by{0, 0.3f * Tools::ScreenHeight()};
    return Do(demo::Stroke({from, from + by / 2.f, from + by}));
  };
  Tap(map->btn_return->node());
  RunFor(1.5);
  const auto dialog = AlertPanel::Instance();
  ASSERT_TRUE(dialog->isShown() && dialog->cancelBtn->node().active());
  ASSERT_TRUE(swipeUp());
  Tap(dialog->cancelBtn->node());
  RunFor(2);
  EXPECT_FALSE(dialog->isShown());
  EXPECT_EQ(TinkingV2Control::Instance().curr_page, 1);
  // Once the question is gone, a swipe turns the page again.
  ASSERT_TRUE(swipeUp());
  // The same stroke works now, which proves that the dialog stopped the earlier one and not its
  // length or speed.
  EXPECT_TRUE(RunUntil([] { return TinkingV2Control::Instance().curr_page == 2; }, 1));
}

TEST_F(MonthMap, BackFromAGameItKeepsThePageAndTellsOfAFinishedMonthOnce) {
  // A second opening on one day gives no intro tip.
  Prefs().SetString("74151ThinkV2", Tools::GetSystemDate());
  auto& record = TinkingV2Control::Instance();
  // Set before Open(), which reads both values while the map is built.
  record.gamereturn = true;
  record.curr_page = 3;
  const auto map = Open();
  EXPECT_EQ(record.curr_page, 3);
  EXPECT_FLOAT_EQ(map->levelContent->position.y, 500 + 2000);
  EXPECT_FALSE(record.gamereturn);
  EXPECT_TRUE(map->islevelend);
  EXPECT_EQ(Prefs().GetString("741511ThinkV2"), "1");
  EXPECT_TRUE(IsPlaying("tip_month"));
  EXPECT_FALSE(IsPlaying("tip_today"));

  // Repeats the return with islevelend lowered by hand. The mark stored above must keep
  // LevelUnlock() from raising it a second time.
  record.gamereturn = true;
  map->islevelend = false;
  map->LevelUnlock();
  EXPECT_FALSE(map->islevelend);
}

// The map's first opening asks for the question list beside the map's own list. The map waits for it, and when it
// fails, its dialog stays up and the map does not open over it.
TEST_F(MonthMap, AQuestionListThatFailsKeepsItsDialogWithTheMapUnopened) {
  const std::pair<demo::Fault::Kind, const char*> cases[] = {{demo::Fault::Garbage, "网络数据异常(Title)"},
                                                             {demo::Fault::Empty, "网络异常039"},
                                                             {demo::Fault::Stall, "网络异常039"}};
  for (const auto& [kind, text] : cases) {
    SCOPED_TRACE(text);
    // Each case starts afresh, and leftover faults are dropped so that one case cannot fail the
    // next one's request.
    Reopen();
    server.ClearFaults();
    server.Inject({.kind = kind, .path = "*/commonGame/queryCommonGame", .times = 1});
    if (kind == demo::Fault::Stall) Get<Http>().ExpectStall("/commonGame/queryCommonGame");
    StartLesson("thinking-v2");
    ASSERT_TRUE(RunUntil([] { return AlertPanel::Instance() && AlertPanel::Instance()->isShown(); }));
    // Runs on after the dialog is up, to catch a map that opens late or a dialog that closes by
    // itself.
    RunFor(10);
    EXPECT_EQ(scene(), "LoadScene");
    EXPECT_TRUE(AlertPanel::Instance()->isShown());
    EXPECT_EQ(AlertPanel::Instance()->quitTtext->text, text);
  }
}

}  // namespace
}  // namespace tumbo
