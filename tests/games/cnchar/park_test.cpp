/*
 * Checks the park's month rules as plain functions, then plays the park lesson on a test server
 * and looks at the level list, the achievements page and the month details as a child meets them.
 * A scene test starts the lesson, waits until the list is set up, then changes the month, taps or
 * emits clicks and reads nodes, server events and stored preferences. Server faults are injected
 * before the lesson starts, while changes to the loaded month records are made after the list has
 * opened and before the step that reads them. The list and the achievements share those records,
 * the stored counts and the LevelProgress singleton, so the order of these steps matters.
 */
#include <gmock/gmock.h>

#include "core/tools.h"
#include "engine/graphics/renderer.h"
#include "engine/io/store.h"
#include "games/cnchar/park/achievement.h"
#include "games/cnchar/park/park_rules.h"
#include "games/cnchar/park/select_level.h"
#include "tests/support/module/lesson_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using namespace testing;

// The label comes from the last two digits, without a leading zero: "202409" gives 9, "202312"
// gives 12. Text that is too short or has letters in the month's place yields nullopt and not a
// number.
TEST(ParkRules, MonthLabelsListSizesAndTheBoxesOnTheBar) {
  EXPECT_EQ(park::MonthOption("202409"), "9月号");
  EXPECT_EQ(park::MonthOption("202312"), "12月号");
  EXPECT_EQ(park::MonthOption("202401"), "1月号");
  EXPECT_EQ(park::MonthNumber("202410"), 10);
  EXPECT_EQ(park::MonthNumber("2024ab"), std::nullopt);
  EXPECT_EQ(park::MonthNumber("9"), std::nullopt);

  // One option takes 200 and each further one adds 100, until the height is held at 570: five
  // options would come to 600 and twelve to far more.
  const std::pair<size_t, float> heights[] = {{1, 200}, {2, 300}, {3, 400}, {4, 500}, {5, 570}, {12, 570}};
  for (const auto& [options, height] : heights) EXPECT_EQ(park::OpenListSize(options).templateHeight, height);
  EXPECT_EQ(park::OpenListSize(5).background, Vec2(365, 650));

  // Positions are measured from the middle of the bar. On a width of 1900 the first box lies at
  // 5/20 of the way, 475 from the left end, which is 475 - 950 = -475; the second lies halfway, at
  // 0. The last would lie at 950 and is drawn in by 35 to 915.
  const park::Thresholds thresholds{5, 10, 15, 20};
  EXPECT_EQ(park::BoxX(1900, thresholds, 1), -475);
  EXPECT_EQ(park::BoxX(1900, thresholds, 2), 0);
  EXPECT_EQ(park::BoxX(1900, thresholds, 4), 915) << "the last box stands 35 in from the end";
  // A threshold counts as reached when the count equals it, and a fraction below does not round
  // up: 19.5 still gives three boxes, 20 gives four. Counts past the last threshold stay at four.
  const std::pair<float, int> reached[] = {{0, 0}, {4, 0}, {5, 1}, {12, 2}, {15, 3}, {19.5f, 3}, {20, 4}, {99, 4}};
  for (const auto& [count, boxes] : reached) EXPECT_EQ(park::BoxesReached(count, thresholds), boxes) << count;

  // The values fit three seconds shared among the steps, with 0.5 s as the longest wait: 3/30 =
  // 0.1 and 3/6 = 0.5, while three steps would give 1 and are held at 0.5.
  EXPECT_FLOAT_EQ(park::AchievementStep(3), 0.5f);
  EXPECT_FLOAT_EQ(park::AchievementStep(6), 0.5f);
  EXPECT_FLOAT_EQ(park::AchievementStep(30), 0.1f);
}

// Adds to the lesson fixture what the park tests share: opening the list to a known state,
// building the key of a month's stored count, and reading one field out of the recorded events.
class Park : public LessonTest {
 protected:
  // The scene being current is not enough, because its set-up goes on afterwards; the medal's
  // skeleton data is taken as the sign that it has finished. Failures throw, since the fatal
  // ASSERT macros work only in functions that return void. A test whose list is not meant to
  // finish its set-up cannot use this.
  Handle<ChineseCharacterSelectLevelManager> Open() {
    if (!RunUntilScene("ChineseCharacterSelectLevel")) throw std::runtime_error("the park did not open");
    const auto list = ChineseCharacterSelectLevelManager::Instance();
    if (!RunUntil([list] { return list->Skeleton_medal->data() != nullptr; })) throw std::runtime_error("no set-up");
    return list;
  }
  // The parts are joined without separators, and the callers append the name of the value. The
  // version and theme are read from main() at the time of the call, so a test that needs a key
  // before the list opens must first wait until both are set.
  std::string Key(std::string_view month) {
    return main().webID + std::to_string(main().version) + main().themeId + std::string(month);
  }
  // Returns the field's value from the events of that name in the order the server lists them, so
  // an ElementsAre on the result checks the number of events as well as their contents.
  std::vector<std::string> EventValues(std::string_view name, std::string_view field) {
    std::vector<std::string> values;
    for (const auto& item : server.Events(name)) values.push_back(item[std::string(field)]);
    return values;
  }
};

TEST_F(Park, TheListShowsTheMonthsNewestFirstAndReportsTheVisitOnce) {
  StartLesson("cnchar-park");
  const auto list = Open();
  EXPECT_THAT(list->dropdown->options(), ElementsAre("1月号", "12月号", "11月号", "10月号", "9月号"));
  // Five months reach the height cap of 570, where four would take 500.
  EXPECT_EQ(list->DropTemplate->size.y, 570);
  EXPECT_EQ(list->dropdoenbg->node().rect().size, Vec2(365, 650));
  // The month is stored at opening too, before the child has chosen anything.
  EXPECT_EQ(Prefs().GetString(main().webID + "6143chinesecurrmonth2"), "202401");
  // The event is sent while the scene runs, so the test waits for it before it reads the last
  // request.
  ASSERT_TRUE(RunUntil([&] { return server.Events("cnword_list_list").size() == 1; }, 5));
  EXPECT_EQ(server.Last("/api/v1.0/lms/behavior/record").Field("operaElement"), "关卡列表界面");
  EXPECT_TRUE(LevelProgress::Instance().isloadapp);
  // 12 of the thresholds 5, 10, 15 and 20: two boxes reached, the lion at the second.
  EXPECT_EQ(list->treasurebox[1]->Current().name(), "get2");
  // The array counts from 0 and the animation names from 1, so index 2 plays idle3. Its threshold
  // of 15 lies above the count of 12, which is why it idles.
  EXPECT_EQ(list->treasurebox[2]->Current().name(), "idle3");
  EXPECT_EQ(list->Skeleton_lion->node().position.x, list->stagenum[1]->node().position.x);

  // Options run from the newest month back, so index 3 is 202310. The switch sets the screen up
  // again, and the count of visit events must still be one afterwards.
  list->dropdown->SetValue(3);
  ASSERT_TRUE(RunUntil([&] { return list->Skeleton_medal->data() != nullptr; }));
  EXPECT_EQ(Prefs().GetString(main().webID + "6143chinesecurrmonth2"), "202310");
  EXPECT_EQ(server.Events("cnword_list_list").size(), 1u);
}

TEST_F(Park, TheOpenMonthListEndsWhereItsBackgroundDoesAndTheFaceHidesTheBackgroundsTop) {
  StartLesson("cnchar-park");
  const auto list = Open();
  ASSERT_TRUE(Do(demo::Tap(list->dropdown->node())));
  const Node* open = list->dropdown->node().Find("Dropdown List");
  ASSERT_TRUE(open);
  // World y grows upwards, so min.y is the lower edge and max().y the upper one. The lower edges
  // of list and background must meet within 1.
  const Rect shown = open->worldBounds(), back = list->dropdoenbg->node().worldBounds();
  const Rect face = list->Dropdownimg->node().worldBounds();
  EXPECT_NEAR(back.min.y, shown.min.y, 1) << "no empty band under the last month";
  EXPECT_LE(back.max().y, face.max().y) << "the background's top stays behind the face";
  // Siblings are drawn in the order of this list, so the one that comes earlier lies underneath.
  // Both parts have to be direct children of the dropdown for their places to be comparable.
  const auto& order = list->dropdown->node().children();
  const auto at = [&](const Node& part) {
    return std::ranges::find(order, &part, [](const auto& c) { return c.get(); });
  };
  EXPECT_LT(at(list->dropdoenbg->node()), at(list->Dropdownimg->node())) << "the face is drawn over it";
}

// The chosen month is marked inside the list's frame, whose rim shows round every month, the last one too.
TEST_F(Park, TheChosenMonthIsMarkedInsideTheOpenListsFrame) {
  // Given in the background's own units; it is scaled to world units below, before it is compared
  // with world bounds.
  constexpr float kRim = 12;
  StartLesson("cnchar-park");
  const auto list = Open();
  // Index 4 is the last month and 0 the first, the two rows at the ends of the list, where a mark
  // comes closest to the rim.
  for (const int chosen : {4, 0}) {
    list->dropdown->SetValue(chosen);
    ASSERT_TRUE(RunUntil([&] { return list->Skeleton_medal->data() != nullptr; }));
    ASSERT_TRUE(Do(demo::Tap(list->dropdown->node())));
    ASSERT_TRUE(RunUntil([&] { return list->dropdown->isOpen(); }));
    // Lets the layout settle before bounds are read.
    RunFrames(2);
    const Rect frame = list->dropdoenbg->node().worldBounds();
    // World width over own width is the scale on screen. With an own width of 365 shown 730 wide,
    // the scale is 2 and the rim becomes 24.
    const float rim = kRim * frame.size.x / list->dropdoenbg->node().rect().size.x;
    const Node& content = *list->dropdown->openList()->Find("Viewport/Content");
    for (const auto& entry : content.children()) {
      // Inactive rows and fully transparent images draw nothing, so their bounds may reach past
      // the rim.
      if (!entry->active()) continue;
      for (const Image* ink : entry->AllBelow<Image>()) {
        if (ink->color.a == 0) continue;
        const Rect drawn = ink->node().worldBounds();
        EXPECT_GE(drawn.min.x, frame.min.x + rim) << entry->name;
        EXPECT_LE(drawn.max().x, frame.max().x - rim) << entry->name;
        // The sides and the foot are compared, but not the top, as the background's top lies
        // behind the dropdown's face.
        EXPECT_GE(drawn.min.y, frame.min.y + rim) << entry->name;
      }
    }
    // Closed before the next month is chosen, so that the second round opens the list afresh with
    // its own mark.
    list->dropdown->Close();
    RunFrames(1);
  }
}

// The open list hides no card by half: on a phone, which has room beside the first level card, it stands clear of
// that card; on a pad, which has none, a short list stands in the sky above the card, and a long one opens over the
// card's middle down to its foot. It never covers a threshold label or the return button.
TEST_F(Park, TheOpenMonthListStandsClearOfTheFirstCardOrOverItsMiddle) {
  // The three placements that the list may take up towards the first level card; each has its own
  // set of expectations in the switch below.
  enum class Where { Beside, Above, Over };
  struct Case {
    std::string_view lesson;
    Vec2 screen;
    Where where;
  };
  // The first two cases differ only in the screen, the last two only in the lesson: the same pad
  // gets a list over the card for one lesson and one above the card for the other.
  for (const Case& c :
       {Case{"cnchar-park", {2340, 1080}, Where::Beside}, Case{"cnchar-park", {2048, 1536}, Where::Over},
        Case{"park-revamped", {2048, 1536}, Where::Above}}) {
    SCOPED_TRACE(testing::Message() << c.lesson << " " << c.screen.x);
    // The screen size is set after reopening and before the lesson starts, so that the lesson is
    // laid out for it from its first scene on.
    Reopen();
    engine().SetScreenSize(c.screen);
    StartLesson(c.lesson);
    const auto list = Open();
    ASSERT_TRUE(Do(demo::Tap(list->dropdown->node())));
    const Node* open = list->dropdown->node().Find("Dropdown List");
    ASSERT_TRUE(open);
    const Rect shown = list->dropdoenbg->node().worldBounds(), card = list->btnlevel1->node().worldBounds();
    const Rect face = list->dropdown->node().worldBounds();
    // Two rectangles are apart when a gap separates them along at least one axis. The comparisons
    // are strict, so edges that merely touch already count as overlapping.
    const auto apart = [&](const Rect& at) {
      return at.max().x < shown.min.x || at.min.x > shown.max().x || at.max().y < shown.min.y ||
             at.min.y > shown.max().y;
    };
    EXPECT_TRUE(apart(list->returnButton->node().worldBounds())) << "the list lies on the return button";
    // Keeps 40 units free above the face: on the phone it may reach up to 1080 - 40 = 1040, on the
    // pad up to 1496.
    EXPECT_LE(face.max().y, c.screen.y - 40) << "the face at the screen's top edge";
    switch (c.where) {
      case Where::Beside:
        EXPECT_LT(shown.max().x, card.min.x) << "the first card peeks out beside the list";
        EXPECT_GE(shown.min.x, 40);
        break;
      case Where::Above:
        EXPECT_GT(shown.min.y, card.max().y) << "the list lies on the card";
        break;
      case Where::Over:
        // Equal centres leave no strip of the card on one side only, and the list's lower edge
        // must come down to the card's, with 1 unit allowed for rounding in both.
        EXPECT_NEAR(shown.center().x, card.center().x, 1) << "the first card peeks out at one side";
        EXPECT_LE(shown.min.y, card.min.y + 1) << "the card's foot shows under the list";
        EXPECT_GT(face.min.y, card.max().y) << "the face lies on the card";
        break;
    }
    for (const auto& label : list->stagenum) {
      EXPECT_TRUE(apart(label->node().worldBounds())) << label->text << " lies under the list";
    }
  }
}

// The refused level is clicked first, so the theme and the lock value taken beforehand can show
// that a refusal leaves no trace. The accepted click after it also proves that the refusal did not
// block input.
TEST_F(Park, AMonthThatUnlocksByStageOpensOnlyTheLevelsReached) {
  StartLesson("cnchar-park");
  auto list = Open();
  list->dropdown->SetValue(3);
  ASSERT_TRUE(RunUntil([&] { return list->Skeleton_medal->data() != nullptr; }));
  LevelProgress& progress = LevelProgress::Instance();
  const std::string theme = progress.ChineseCharacter_themeId;
  const int unlocks = progress.lockLevel;
  list->LevelClick(3);
  EXPECT_THAT(Texts(UIEventCode::ShowErrorWindow), ElementsAre("请先完成前面的关卡哦!"));
  EXPECT_EQ(main().download, 0);
  EXPECT_EQ(progress.ChineseCharacter_themeId, theme) << "a refused level changes nothing";
  EXPECT_EQ(progress.lockLevel, unlocks);
  EXPECT_FALSE(list->rayCastMask->active());
  list->LevelClick(2);
  EXPECT_EQ(main().download, 1);
  // The lock value moves to one past the level started: level 2 gives 3, as level 1 gives 2 in the
  // next test.
  EXPECT_EQ(progress.lockLevel, 3);
  // Levels count from 1 and the theme list from 0, so level 2 takes entry 1. The request to the
  // server must carry the same theme.
  EXPECT_EQ(progress.ChineseCharacter_themeId, progress.ChineseCharacter_themeIdlist.at(1));
  ASSERT_TRUE(RunUntil([&] { return server.Count("*/queryForWordGame") > 0; }, 5));
  EXPECT_EQ(server.Last("*/queryForWordGame").Field("themeId"), "144");
  ASSERT_TRUE(RunUntil([&] { return !server.Events("cnword_list_level_start").empty(); }, 5));
  EXPECT_THAT(EventValues("cnword_list_level_start", "level"), ElementsAre("2"));
  // The first play is reported under the month chosen in the dropdown, not under the newest one
  // where the list opened.
  EXPECT_THAT(EventValues("cnword_list_first_play", "currmonth"), ElementsAre("202310"));
}

TEST_F(Park, InAMonthWithoutARecordOnlyTheFirstLevelStarts) {
  StartLesson("cnchar-park");
  const auto list = Open();
  // Erased only after the list has opened, so the screen is fully set up and the clicks alone meet
  // the gap in the records.
  main().monthCartoonList.erase(LevelProgress::Instance().ChineseCharacter_CurrMonth);
  for (const int level : {2, 3}) list->LevelClick(level);
  EXPECT_EQ(main().download, 0);
  // The refusal is silent here. In a month that has a record, a level not yet reached brings up a
  // window instead.
  EXPECT_THAT(Texts(UIEventCode::ShowErrorWindow), IsEmpty());
  list->LevelClick(1);
  EXPECT_EQ(main().download, 1);
  EXPECT_EQ(LevelProgress::Instance().lockLevel, 2);
  EXPECT_EQ(LevelProgress::Instance().ChineseCharacter_themeId,
            LevelProgress::Instance().ChineseCharacter_themeIdlist[0]);
  ASSERT_TRUE(RunUntil([&] { return !server.Events("cnword_list_level_start").empty(); }, 5));
  EXPECT_THAT(EventValues("cnword_list_level_start", "level"), ElementsAre("1"));
  // The level has no picture key in that month, so the way ends in the data error, not in an endless wait.
  ASSERT_TRUE(RunUntil(
      [] {
        const Handle<AlertPanel> dialog = AlertPanel::Instance();
        return dialog && dialog->quitTtext->text == "数据异常066";
      },
      20));
  EXPECT_FALSE(AlertPanel::Instance()->cancelBtn->node().active()) << "the dialog leads back to the host";
}

// The newest month, where the list opens, without a record of the park's theme: the coming-soon window, no set-up,
// and the way home still open.
TEST_F(Park, OpeningOnAMonthWithoutARecordShowsTheComingSoonWindowAndTheChildCanLeave) {
  // Entry 0 of the reply is the newest month. With -1 as its theme the month stays the current one
  // but gets no entry in monthCartoonList, as the checks at the end show.
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "/api/v2.0/CommonGameCheckpoints/queryAllV2",
                 .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/monthCartoonList/0/themeId"}});
  StartLesson("cnchar-park");
  // Open() would throw here, because no set-up takes place. Autoplay goes through the visit as a
  // child would, and the single hand-back shows that it ended exactly once.
  ASSERT_TRUE(Autoplay());
  EXPECT_THAT(Texts(UIEventCode::ShowErrorWindow), ElementsAre("新的冒险即将开始，敬请期待！"));
  EXPECT_EQ(LevelProgress::Instance().ChineseCharacter_CurrMonth, "202401");
  EXPECT_FALSE(main().monthCartoonList.contains("202401"));
  EXPECT_EQ(handBacks.size(), 1u);
}

// A word that the lesson left empty leaves its tile blank; the level plays on to its end all the same.
TEST_F(Park, AnEmptyWordLeavesItsTileBlankAndTheLevelPlaysOn) {
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "/api/v2.0/commonGame/queryForWordGame",
                 .spoil = {.way = demo::Spoil::EmptyText, .place = "/data/gameDetailsVOList/0/quesContent/chinese1"}});
  StartLesson("cnchar-park");
  ASSERT_TRUE(Autoplay());
  EXPECT_EQ(handBacks.size(), 1u);
  // One request in total: the blank word does not make the level ask for its data again.
  EXPECT_EQ(server.Count("/api/v2.0/commonGame/queryForWordGame"), 1u);
}

// A figure missing from its bundle: the achievements work without it, and the level list's set-up waits for it
// while its buttons still lead home.
TEST_F(Park, AFigureMissingFromItsBundleLeavesTheWayHome) {
  // In the second string, the part before the bar is the bundle's path in the package and the part
  // after it the skeleton taken out.
  const std::pair<std::string, std::string> cases[] = {
      {"/files/character_park_levels/badges_2023.zip", "Android/spine.badge|action_SkeletonData"},
      {"/files/character_park_levels/month_202401.zip",
       "monthGamelist/spine/Android/progresslionAnim/spine.progresslionanim|action_SkeletonData"}};
  for (const auto& [package, skeleton] : cases) {
    Reopen();
    // Clears the fault of the round before, so that only this round's package is spoiled.
    server.ClearFaults();
    server.Inject({.kind = demo::Fault::Spoiled,
                   .path = package,
                   .spoil = {.way = demo::Spoil::MissingSkeleton, .place = skeleton}});
    StartLesson("cnchar-park");
    // An EXPECT rather than an ASSERT, so that the second package is still tried when the first
    // one fails.
    EXPECT_TRUE(Autoplay()) << package;
    EXPECT_EQ(handBacks.size(), 1u) << package;
  }
}

TEST_F(Park, ASwitchToAMonthWithoutARecordShowsTheComingSoonWindowAndKeepsTheScreen) {
  StartLesson("cnchar-park");
  const auto list = Open();
  const std::string shownKey = list->commonKey;
  const Sprite background = list->gamebg->sprite();
  // The dropdown was filled when the list opened, so it still offers 202310 after the record is
  // gone.
  main().monthCartoonList.erase("202310");
  list->dropdown->SetValue(3);
  // There is no wait before this check: the window has to be requested within the SetValue call
  // itself.
  EXPECT_THAT(Texts(UIEventCode::ShowErrorWindow), ElementsAre("新的冒险即将开始，敬请期待！"));
  // The choice is kept and stored even though the screen still shows the month before it.
  EXPECT_EQ(LevelProgress::Instance().ChineseCharacter_CurrMonth, "202310");
  EXPECT_EQ(Prefs().GetString(main().webID + "6143chinesecurrmonth2"), "202310");
  // Gives a set-up started by mistake the time to show itself. The key contains the month, so any
  // set-up for 202310 would change it.
  RunFor(2);
  EXPECT_EQ(list->commonKey, shownKey) << "no set-up started";
  EXPECT_EQ(list->gamebg->sprite().texture, background.texture);
}

// Coming back with a month that the history no longer holds, the list opens on the newest month and keeps it.
TEST_F(Park, AMonthNoLongerInTheHistoryIsReplacedByTheNewest) {
  StartLesson("cnchar-park");
  Open();
  // Both the month in memory and the stored one are out of date, so neither can supply a valid
  // choice and the list has to fall back to the newest.
  LevelProgress::Instance().ChineseCharacter_CurrMonth = "202205";
  Prefs().SetString(main().webID + "6143chinesecurrmonth2", "202205");
  OpenScene("ChineseCharacterSelectLevel");
  const auto list = Open();
  EXPECT_EQ(LevelProgress::Instance().ChineseCharacter_CurrMonth, "202401");
  EXPECT_EQ(Prefs().GetString(main().webID + "6143chinesecurrmonth2"), "202401");
  // The dropdown, the key, the month in memory and the stored month must agree on 202401;
  // otherwise the face would name one month and the counts belong to another.
  EXPECT_EQ(list->dropdown->value(), 0);
  EXPECT_EQ(list->commonKey, Key("202401"));
}

// The first accepted start of a server day reports the first play; later ones that day do not, unless the device's
// date differs from the server's, when every start does.
TEST_F(Park, OnlyTheFirstStartOfTheDayReportsTheFirstPlay) {
  // The number is how many reports the second start sends; the first sends one in both cases. The
  // case with equal dates comes first because each start stores the device's date, and the second
  // start's silence shows that it is remembered across Reopen. Run later, that case would find
  // today's date already stored.
  const struct {
    bool sameDate;
    size_t second;
  } cases[] = {{true, 0}, {false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sameDate);
    for (const size_t expected : {size_t{1}, c.second}) {
      StartLesson("cnchar-park");
      const auto list = Open();
      // Set after the list has opened and before the click, which is when the dates are compared.
      // The other date need only differ from the device's.
      LevelProgress::Instance().chinesetoday = c.sameDate ? Tools::GetSystemDate() : "20000101";
      // Events add up over the rounds, so the ones already there are subtracted.
      const size_t before = server.Events("cnword_list_first_play").size();
      const auto sent = [&] { return server.Events("cnword_list_first_play").size() - before; };
      list->LevelClick(1);
      ASSERT_EQ(main().download, 1);
      if (expected > 0) ASSERT_TRUE(RunUntil([&] { return sent() >= expected; }, 5));
      // When no report is expected there is nothing to wait for, so a second passes to let an
      // unwanted one arrive. It also catches a second report after an expected one.
      RunFor(1);
      EXPECT_EQ(sent(), expected);
      EXPECT_EQ(Prefs().GetString(main().webID + "6143chinesesystime"), Tools::GetSystemDate());
      Reopen();
    }
  }
}

TEST_F(Park, BackFromAWordGameTheNewCharactersRollFlyAndFillTheBarUpToTheNextBox) {
  StartLesson("cnchar-park");
  // The key is made of the theme and version, so both must be known before the count is stored;
  // stored earlier, it would land under a key that the list never reads.
  ASSERT_TRUE(RunUntil([&] { return main().themeId == "143" && main().version == 6; }));
  Prefs().SetFloat(Key("202401") + "currentfinishWordsInto", 3);
  // Raised before the list opens, because the set-up decides by them whether there is anything to
  // roll.
  LevelProgress::Instance().chinesefinshgameAnim = LevelProgress::Instance().chinesefinshgame = true;
  const auto list = Open();
  EXPECT_TRUE(list->learnedwordimg->node().active());
  // The service reports 12 and 3 were shown before, so 12 - 3 = 9 characters roll. The bar starts
  // from the old 3 and moves only later.
  EXPECT_FLOAT_EQ(list->currentword, 9);
  EXPECT_FLOAT_EQ(list->slider->value(), 3);
  // The new count is stored during set-up, before the animation has played, so leaving halfway
  // does not bring the same roll again.
  EXPECT_EQ(Prefs().GetFloat(Key("202401") + "currentfinishWordsInto"), 12);
  ASSERT_TRUE(RunUntil([&] { return list->issliderrun; }, 20));
  // The counter goes first and the bar fills after it; once the bar runs, the counter must be
  // hidden.
  EXPECT_FALSE(list->learnedwordimg->node().active());
  ASSERT_TRUE(RunUntil([&] { return list->slider->value() >= 12; }, 20));
  ASSERT_TRUE(RunUntil([&] { return list->treasurebox[0]->Current().name() == "get1"; }, 20));
  ASSERT_TRUE(RunUntil([&] { return !server.Events("chinesecharacternew_finishnodes").empty(); }, 5));
  // From 3 the next threshold is 5, the first box's, so node 1 is reported.
  EXPECT_THAT(EventValues("chinesecharacternew_finishnodes", "nodes"), ElementsAre("1"));
  // The range names 50 up to but not including 75 characters. That fits the total over the months,
  // 70 in the achievements test, and not this month's 12.
  EXPECT_THAT(EventValues("chinesecharacternew_finishword", "wordinterval"), ElementsAre("学会50字及以上且少于75字"));
  // The flag is used up by the animation; left standing, it would ask for the roll again at the
  // next set-up.
  EXPECT_FALSE(LevelProgress::Instance().chinesefinshgameAnim);
}

// The counter is what the dimmed screen is about: it shows in its own colours over the dimming and the level cards.
TEST_F(Park, TheRollingCounterShowsOverTheDimmedLevelCards) {
  StartLesson("cnchar-park");
  ASSERT_TRUE(RunUntil([&] { return main().themeId == "143" && main().version == 6; }));
  Prefs().SetFloat(Key("202401") + "currentfinishWordsInto", 3);
  LevelProgress::Instance().chinesefinshgameAnim = LevelProgress::Instance().chinesefinshgame = true;
  const auto list = Open();
  ASSERT_TRUE(list->learnedwordimg->node().active());
  ASSERT_TRUE(list->encourageMask->active());
  RunFrames(2);
  // A tenth in from the left and four fifths up: on a counter 300 wide that starts at x = 100, the
  // point lies at x = 130. The place must be one where the picture shows its plain tint.
  const Vec2 point = list->learnedwordimg->node().worldBounds().At({0.1f, 0.8f});
  // Without a card beneath the point, the colour would say nothing about which of the two is drawn
  // on top.
  ASSERT_TRUE(list->btnlevel2->node().worldBounds().Contains(point)) << "the counter lies over the middle card";
  const Color seen = Get<Renderer>().CaptureScreen().Sample(point), frame = list->learnedwordimg->color;
  // A tolerance of 0.02 is about 5 steps out of 255, enough for rounding but not for a layer of
  // dimming over the counter.
  EXPECT_NEAR(seen.r, frame.r, 0.02f);
  EXPECT_NEAR(seen.g, frame.g, 0.02f);
  EXPECT_NEAR(seen.b, frame.b, 0.02f);
}

TEST_F(Park, ReachingTheLastThresholdBringsTheMedalAndTheLionLeaves) {
  StartLesson("cnchar-park");
  const auto list = Open();
  // The record and the stored count are changed before the switch, whose set-up reads them: 20 -
  // 17 = 3 characters are left to roll, and they end on the last threshold.
  main().monthCartoonList.at("202309").wordMon.finishedWordCount = 20;
  Prefs().SetFloat(Key("202309") + "currentfinishWordsInto", 17);
  // Raised only after the first Open, so that the set-up of 202309 meets it and not that of the
  // newest month.
  LevelProgress::Instance().chinesefinshgameAnim = true;
  list->dropdown->SetValue(4);
  ASSERT_TRUE(RunUntil([&] { return list->Skeleton_medal->data() != nullptr && list->issliderrun; }, 20));
  // At 17 three boxes are reached and the last is not, so the lion starts from the third.
  EXPECT_EQ(list->Skeleton_lion->node().position.x, list->stagenum[2]->node().position.x) << "at the third box";
  // These checks belong to the moment at which the medal turns up: the last box is open, the lion
  // is gone and the medal plays its entrance. After that it idles for a while and hides, and input
  // must be free again by then.
  ASSERT_TRUE(RunUntil([&] { return list->Skeleton_medal->node().active(); }, 20));
  EXPECT_EQ(list->treasurebox[3]->Current().name(), "get4");
  EXPECT_FALSE(list->Skeleton_lion->node().active());
  EXPECT_EQ(list->Skeleton_medal->Current().name(), "appear1");
  ASSERT_TRUE(RunUntil([&] { return list->Skeleton_medal->Current().name() == "idle1"; }, 5));
  ASSERT_TRUE(RunUntil([&] { return !list->Skeleton_medal->node().active(); }, 5));
  EXPECT_FALSE(list->rayCastMask->active());
  EXPECT_THAT(EventValues("chinesecharacternew_finishnodes", "nodes"), ElementsAre("4"));
}

// With 25 stored and 12 reported the difference is -13, which must not roll backwards. The bar and
// boxes go straight to 12, and the stored count is brought down to 12, so that later progress is
// measured from there.
TEST_F(Park, ACountBelowTheStoredOneIsShownAsItIsWithoutARoll) {
  StartLesson("cnchar-park");
  ASSERT_TRUE(RunUntil([&] { return main().themeId == "143" && main().version == 6; }));
  Prefs().SetFloat(Key("202401") + "currentfinishWordsInto", 25);
  LevelProgress::Instance().chinesefinshgameAnim = true;
  const auto list = Open();
  EXPECT_FALSE(list->learnedwordimg->node().active());
  EXPECT_FLOAT_EQ(list->slider->value(), 12);
  EXPECT_EQ(list->treasurebox[1]->Current().name(), "get2");
  EXPECT_EQ(Prefs().GetFloat(Key("202401") + "currentfinishWordsInto"), 12);
}

// A stored count that no set-up could have written reads as none: the bar shows the count with nothing to roll.
TEST_F(Park, AStoredCountThatIsNoCountIsReadAsNone) {
  // One store writes a negative number, the other a string under a key that is read as a float.
  const std::function<void(const std::string&)> stores[] = {
      [](const std::string& key) { Prefs().SetFloat(key, -1000000); },
      [](const std::string& key) { Prefs().SetString(key, "x"); },
  };
  for (const auto& store : stores) {
    StartLesson("cnchar-park");
    ASSERT_TRUE(RunUntil([&] { return main().themeId == "143" && main().version == 6; }));
    store(Key("202401") + "currentfinishWordsInto");
    LevelProgress::Instance().chinesefinshgameAnim = true;
    const auto list = Open();
    EXPECT_FALSE(list->learnedwordimg->node().active());
    EXPECT_FLOAT_EQ(list->slider->value(), 12);
    // Gives a roll time to begin, so that a mask left on by one would be seen.
    RunFor(1);
    EXPECT_FALSE(list->rayCastMask->active());
    EXPECT_EQ(Prefs().GetFloat(Key("202401") + "currentfinishWordsInto"), 12);
    Reopen();
  }
}

// A learned count from the service far past what a month teaches is held at a bound: the year's total rolls up within
// a minute rather than for days.
TEST_F(Park, ALearnedCountFarPastWhatAMonthTeachesRollsOnlyUpToABound) {
  // Entry 0 is made huge in the service's reply itself, so the bound has to act where the reply is
  // turned into month records; the sum below reads those records.
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "/api/v2.0/commonGame/queryWordGameDetails",
                 .spoil = {.way = demo::Spoil::Huge, .place = "/data/wordMonList/0/finishedWordCount"}});
  StartLesson("cnchar-park");
  Open();
  int held = 0;
  for (const auto& [month, record] : main().monthCartoonList) held += record.wordMon.finishedWordCount;
  EXPECT_LT(held, 1000);
  // The total is kept per school year: 2023 covers September 2023 to August 2024, so 202401 counts
  // towards it. Unlike the key of a month's count, this one separates its parts with underscores.
  const std::string key =
      fmt::format("{}_{}_{}_2023_finishWords_Chinese", main().webID, main().version, main().themeId);
  // Starting from 0 makes the whole held total roll, the longest roll these records can cause.
  Prefs().SetInt(key, 0);
  ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded(); }));
  // The total is stored only when the roll is over, so a value above 0 together with the hidden
  // second text marks its end.
  ASSERT_TRUE(RunUntil([&] { return Prefs().GetInt(key) > 0 && !screen->finish2Text->node().active(); }, 60))
      << "the year's total shows " << screen->finishText->text;
  EXPECT_EQ(std::stoi(screen->finishText->text), held);
}

// A month reported with more characters learned than it has shows the counts as they came, with neither the star nor
// the make-up mark.
TEST_F(Park, AMonthWithMoreLearnedThanItHasShowsTheCountsWithoutAMark) {
  // Replaces the whole reply: December with 35 learned of 30, and January with 12 of 30 as the
  // ordinary case beside it.
  server.Override("*/queryWordGameDetails",
                  demo::Reply::Data(R"({"wordMonList":[{"monthInfo":"202312","wordCount":30,"finishedWordCount":35},)"
                                    R"({"monthInfo":"202401","wordCount":30,"finishedWordCount":12}]})"));
  StartLesson("cnchar-park");
  Open();
  ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded(); }));
  screen->detailBtn->onClick.Emit();
  const auto details = MonthDetailsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return details && details->cards.size() == 12; }));
  // Cards run from September to August, so a month's index is (month + 3) % 12: December gives 15
  // % 12 = 3, January gives 4.
  const auto& december = *details->cards[3];
  EXPECT_EQ(december.monthText->text, "12月");
  EXPECT_EQ(december.wordsText->text, "35/30");
  EXPECT_FALSE(december.repairImg->node().active());
  // This colour marks a complete month. It belongs to equal counts such as 30/30, and 35 is not
  // 30.
  EXPECT_NE(december.wordsText->color, Color::Hex(0x49A437));
  EXPECT_EQ(details->cards[4]->wordsText->text, "12/30");
  EXPECT_TRUE(details->cards[4]->repairImg->node().active());
}

TEST_F(Park, TheAchievementsRollTheYearsTotalUpAndTheDetailsShowEachMonth) {
  StartLesson("cnchar-park");
  Open();
  const std::string key =
      fmt::format("{}_{}_{}_2023_finishWords_Chinese", main().webID, main().version, main().themeId);
  // The months add up to 70, so with 67 stored three steps remain, few enough to watch one by one.
  Prefs().SetInt(key, 67);
  ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded() && screen->badges.size() == 5; }));
  EXPECT_EQ(screen->badges.front()->itemMonth, "202309") << "oldest first";
  // Pages count from 0 with the oldest month first, so the newest of five is page 4.
  EXPECT_EQ(screen->currPage, 4) << "on the month shown";
  EXPECT_EQ(screen->finishText->text, "67");
  // Fewer than six steps to go: one every 0.5 s.
  ASSERT_TRUE(RunUntil([&] { return screen->finishText->text == "68"; }, 5));
  // Timed from the moment 68 appeared. The step to 68 itself is only waited for, because it
  // includes the start of the roll.
  EXPECT_NEAR(Time([&] { return screen->finishText->text == "69"; }), 0.5, 0.05);
  EXPECT_NEAR(Time([&] { return screen->finishText->text == "70"; }), 0.5, 0.05);
  // The new total is written at the end of the roll, so a visit that breaks off earlier rolls
  // again next time.
  ASSERT_TRUE(RunUntil([&] { return Prefs().GetInt(key) == 70; }, 10));
  EXPECT_FALSE(screen->finish2Text->node().active());

  screen->detailBtn->onClick.Emit();
  const auto details = MonthDetailsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return details && details->cards.size() == 12; }));
  std::vector<std::string> labels;
  for (const auto& card : details->cards) labels.push_back(card->monthText->text);
  EXPECT_THAT(labels,
              ElementsAre("9月", "10月", "11月", "12月", "1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月"));
  EXPECT_EQ(details->cards[3]->wordsText->text, "30/30");
  EXPECT_EQ(details->cards[3]->wordsText->color, Color::Hex(0x49A437));
  EXPECT_EQ(details->cards[4]->wordsText->text, "12/30");
  EXPECT_TRUE(details->cards[4]->repairImg->node().active());
  // February has no record in this school year, so its card is locked and cannot be opened.
  EXPECT_TRUE(details->cards[5]->lockImg->node().active());
  EXPECT_FALSE(details->cards[5]->isOpen);
}

// An open card opens the level list on its month; a locked one stays and speaks. A record whose month cannot be read
// opens no card.
TEST_F(Park, TheDetailsCardsOpenTheirMonthOrSpeakWhenLocked) {
  StartLesson("cnchar-park");
  Open();
  // Letters in the month's place make it unreadable. The record keeps its place in the map under
  // 202309, so the page still comes across it and has to pass over it.
  main().monthCartoonList.at("202309").wordMon.monthInfo = "2023ab";
  ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded(); }));
  ASSERT_TRUE(Do(demo::Tap(screen->detailBtn->node())));
  const auto details = MonthDetailsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return details && details->cards.size() == 12; }));
  EXPECT_TRUE(Logged("格式转换出错,月号信息=2023ab"));
  EXPECT_FALSE(details->cards[0]->isOpen) << "September's only record cannot be read";
  EXPECT_TRUE(details->cards[0]->lockImg->node().active());

  const auto& february = details->cards[5];
  ASSERT_FALSE(february->isOpen);
  // Tapped through the node and not by emitting the click, so a locked card must still take
  // touches in order to speak.
  ASSERT_TRUE(Do(demo::Tap(february->node())));
  RunFor(0.2);
  EXPECT_TRUE(IsPlaying("12"));
  EXPECT_EQ(scene(), "ChineseCharacterAchievement_2409");

  const auto& december = details->cards[3];
  ASSERT_TRUE(december->isOpen);
  ASSERT_TRUE(Do(demo::Tap(december->node())));
  ASSERT_TRUE(RunUntilScene("ChineseCharacterSelectLevel"));
  EXPECT_EQ(LevelProgress::Instance().ChineseCharacter_CurrMonth, "202312");
  const auto list = Open();
  // The card's month is looked up in the list, which runs from the newest back: 202312 comes right
  // after 202401, at index 1.
  EXPECT_EQ(list->dropdown->value(), 1);
}

// The open details panel dims and blocks the whole page, its own return button included: only the panel's close
// button leads back.
TEST_F(Park, TheOpenDetailsCoverThePagesReturnButton) {
  StartLesson("cnchar-park");
  Open();
  ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded(); }));
  ASSERT_TRUE(Do(demo::Tap(screen->detailBtn->node())));
  const auto details = MonthDetailsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return details && details->cards.size() == 12; }));
  EXPECT_FALSE(demo::CanTouch(screen->returnBtn->node()));
  // Taps the point whatever lies there. The dimming must take the touch without passing it on to
  // the button and without closing the panel.
  ASSERT_TRUE(Do(demo::TapAt(screen->returnBtn->node().worldBounds().center())));
  RunFor(0.5);
  EXPECT_EQ(scene(), "ChineseCharacterAchievement_2409");
  EXPECT_TRUE(details->node().activeInTree());
}

// The panel ends a little under its second row of months, as far below it as it starts above the first.
TEST_F(Park, TheMonthDetailsPanelFitsItsTwoRowsOfMonths) {
  StartLesson("cnchar-park");
  Open()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded(); }));
  ASSERT_TRUE(Do(demo::Tap(screen->detailBtn->node())));
  const auto details = MonthDetailsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return details && details->cards.size() == 12; }));
  RunFrames(2);
  const Rect panel = details->bg->node().worldBounds();
  // Each starts at the opposite edge of the panel, so the first card inside replaces it and the
  // loop ends with the outermost card edges.
  float lowest = panel.max().y, highest = panel.min.y;
  for (const auto& card : details->cards) {
    lowest = std::min(lowest, card->node().worldBounds().min.y);
    highest = std::max(highest, card->node().worldBounds().max().y);
  }
  const float card = details->cards.front()->node().worldBounds().size.y;
  // For a panel from 0 to 700 with cards from 50 to 650, both margins are 50. With cards 240 high,
  // up to 80 is allowed below, and the two margins may differ by 24.
  const float below = lowest - panel.min.y, above = panel.max().y - highest;
  EXPECT_GT(below, 0);
  EXPECT_LE(below, card / 3) << "an empty band under the second row";
  EXPECT_NEAR(above, below, card / 10);
}

TEST_F(Park, WithASingleMonthNeitherPagingButtonMoves) {
  StartLesson("cnchar-park");
  Open();
  // The map is cut down after the list has opened and before the achievements page builds its
  // badges from it, so exactly one page results.
  std::erase_if(main().monthCartoonList, [](const auto& entry) { return entry.first != "202401"; });
  ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded() && screen->badges.size() == 1; }));
  EXPECT_FALSE(screen->preBtn->interactable);
  EXPECT_FALSE(screen->nextBtn->interactable);
  const float at = screen->content->position.x;
  // Past the buttons, the page guards hold too.
  for (const auto& button : {screen->preBtn, screen->nextBtn}) {
    button->onClick.Emit();
    RunFor(0.5);
  }
  EXPECT_EQ(screen->currPage, 0);
  // Compared exactly: a page that slides out and back, or drifts a little, has also broken the
  // guard.
  EXPECT_EQ(screen->content->position.x, at);
}

// The two headings are the badge bundle's one heading picture at its own size, with nothing written over it: the
// words they stand for are the art's, so the code draws none.
TEST_F(Park, TheAchievementHeadingsAreTheBundlesPictureAlone) {
  StartLesson("cnchar-park");
  Open();
  ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded(); }));
  for (const Handle<Image>& heading : {screen->myAchievement, screen->myBadge}) {
    SCOPED_TRACE(heading->node().name);
    ASSERT_TRUE(heading->sprite());
    // Equal sizes mean that the picture is neither stretched nor shrunk to fit the heading.
    EXPECT_EQ(heading->node().size, heading->sprite().area.size);
    // Text components may exist below the heading as long as they are not both live and active in
    // the tree.
    for (const Text* text : heading->node().AllBelow<Text>()) {
      EXPECT_FALSE(text->isLive() && text->node().activeInTree()) << text->text;
    }
  }
}

TEST_F(Park, AFirstVisitWithNothingLearnedPlaysTheNothingYetLine) {
  StartLesson("cnchar-park");
  Open();
  // The page adds up the months, so a single one left above 0 would make this a visit with
  // something learned.
  for (auto& [month, record] : main().monthCartoonList) record.wordMon.finishedWordCount = 0;
  const std::string key =
      fmt::format("{}_{}_{}_2023_finishWords_Chinese", main().webID, main().version, main().themeId);
  ChineseCharacterSelectLevelManager::Instance()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  // Has() tells a stored 0 from no entry at all, which GetInt alone would not. The total is stored
  // even when it is 0, so later visits no longer count as the first.
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded() && Prefs().Has(key); }));
  EXPECT_EQ(screen->finishText->text, "0");
  EXPECT_EQ(screen->skeletonGraphic->Current().name(), screen->skeletonGraphic->data()->animations.at(2).name);
  EXPECT_EQ(Prefs().GetInt(key), 0);
  EXPECT_TRUE(IsPlaying("11"));
}

TEST_F(Park, AGreyBadgeSpeaksFirstAndTheReturnButtonWinsOverItsJump) {
  StartLesson("cnchar-park");
  Open()->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  const auto screen = ChineseCharacterAchievementManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return screen->Loaded() && screen->badges.size() == 5; }));
  // Takes the oldest incomplete month, as the badges run from oldest to newest.
  const auto grey = std::ranges::find_if(screen->badges, [](const auto& badge) { return badge->isGray; });
  ASSERT_NE(grey, screen->badges.end());
  // Copied out now, because it is compared after the page and its badges have been left.
  const std::string month = (*grey)->itemMonth;
  EXPECT_NE(month, "202312") << "the complete month's badge is earned";
  (*grey)->bg->node().Get<Button>()->onClick.Emit();
  RunFor(0.2);
  EXPECT_EQ(screen->skeletonGraphic->Current().name(), screen->skeletonGraphic->data()->animations.at(1).name);
  EXPECT_EQ(scene(), "ChineseCharacterAchievement_2409") << "the grey badge's voice comes first";
  // Pressed while the voice is still due to finish. The list opens at once, and on the badge's
  // month, since the tap had already chosen it.
  screen->returnBtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterSelectLevel"));
  EXPECT_EQ(LevelProgress::Instance().ChineseCharacter_CurrMonth, month);
}

// Without the year's frame the loader's dialog ends the visit: the count stops rolling and the roll stays unseen, so
// the stored total is not moved on.
TEST_F(Park, AchievementsWithoutTheYearsFrameStopBehindTheDialog) {
  StartLesson("cnchar-park");
  const auto list = Open();
  const std::string key =
      fmt::format("{}_{}_{}_2023_finishWords_Chinese", main().webID, main().version, main().themeId);
  Prefs().SetInt(key, 67);
  // Emptied after the list has opened, so only the achievements page runs into it.
  LevelProgress::Instance().kuang = {};
  list->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilScene("ChineseCharacterAchievement_2409"));
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络不稳定，请更换网络再试试！"));
  // The three steps from 67 to 70 would take about 1.5 s, so after 10 s a total other than 70
  // means that the roll has stopped and is not just slow.
  RunFor(10);
  const auto screen = ChineseCharacterAchievementManager::Instance();
  EXPECT_TRUE(screen->badges.empty());
  EXPECT_NE(screen->finishText->text, "70");
  EXPECT_EQ(Prefs().GetInt(key), 67);
  EXPECT_TRUE(AlertPanel::Instance()->isShown());
}

TEST_F(Park, ABadgeBundleThatCannotBeReadEndsInTheResourceError) {
  StartLesson("cnchar-park");
  const auto list = Open();
  const std::filesystem::path badge = data / "ChineseCharacter/6/143/2023/Android/spine.badge";
  // Makes sure the file was really unpacked there; otherwise the removal would change nothing and
  // the test would prove nothing. The list must have opened first for the bundle to be on disk.
  ASSERT_TRUE(std::filesystem::exists(badge));
  std::filesystem::remove(badge);
  list->sliderbtn->onClick.Emit();
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  // Qualified to name the matcher, as the plain Contains further down searches a text. Other
  // messages may stand beside this one.
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("资源加载错误002"));
  // The log names the bundle and why the request failed.
  const auto line =
      std::ranges::find_if(log, [](const std::string& each) { return Contains(each, "===AB包加载错误:  "); });
  ASSERT_NE(line, log.end());
  EXPECT_TRUE(Contains(*line, "spine.badge===AB包加载错误:  ")) << *line;
  // A line that stops right after the prefix would name the bundle but give no reason.
  EXPECT_FALSE(line->ends_with("错误:  ")) << "with the request's error";
}

}  // namespace
}  // namespace tumbo
