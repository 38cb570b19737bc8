/*
 * Drives the whole app through the route puzzles: from the level map into a level, through its
 * stages and back to the map. The scripted demo server answers the requests, and the tests read
 * the recorded requests, the stored preferences, the downloaded files and the live scene nodes.
 * Nearly every test starts with OpenMap, which returns only once the map takes taps, then taps a
 * level and waits for the game scene. Scene objects are looked up again after each scene change,
 * since a handle belongs to the scene it was found in. Timings are measured by stepping the app
 * until a condition holds.
 */
#include <filesystem>
#include <set>

#include "core/theme_state.h"
#include "engine/graphics/draw_list.h"
#include "engine/io/store.h"
#include "engine/tween/tween.h"
#include "engine/ui/layout.h"
#include "games/thinking/route_game.h"
#include "games/thinking/route_map.h"
#include "games/thinking/think_game.h"
#include "tests/support/module/lesson_test.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

using namespace testing;

// The helpers throw where a test would use ASSERT, because a fatal assertion cannot be used in a
// function that returns a value. The test framework reports the exception as a failure of the
// running test.
class RoutePuzzles : public LessonTest {
 protected:
  // Puts the prefix of this lesson's map before a preference name, so "Globallevel" is read as
  // "75136Globallevel".
  static std::string Key(std::string_view name) { return "75136" + std::string(name); }

  Handle<LogicalThinkingList> OpenMap() {
    StartLesson("thinking-route");
    if (!RunUntil([] { return !demo::Visible<LogicalThinkingList>().empty(); })) throw std::runtime_error("no map");
    const auto map = demo::Visible<LogicalThinkingList>().front();
    RunFrames(2);
    // A map that has not begun to slide would pass this check too, which is why two frames run
    // before it is first asked. Both halves matter to callers: the mask holds back taps, and a
    // running tween would make levelMove's position a passing value.
    const auto settled = [map] { return !map->RayCastMask->active() && !tween::IsTweening(*map->levelMove); };
    if (!RunUntil(settled)) throw std::runtime_error("the map did not settle");
    return map;
  }

  // Throws with the driver's own message when the tap could not be made, so a test never goes on
  // waiting for the result of a tap that did not happen.
  void Tap(Node& node) {
    if (const auto tapped = Do(demo::Tap(node)); !tapped) throw std::runtime_error(tapped.message());
  }

  // The parse result is dereferenced unchecked, so this is only for requests whose body is JSON,
  // not for those read with Field.
  static Json BodyOf(const demo::Request& request) { return *Json::Parse(request.body); }
};

TEST_F(RoutePuzzles, TheMapAsksForItsLevelsSeedsTheKeysAndOpensWhereTheChildStands) {
  const auto map = OpenMap();
  std::vector<std::string> themes;
  for (const demo::Request& request : server.Requests("*/queryCommonGame")) themes.push_back(request.Field("themeId"));
  EXPECT_THAT(themes, ElementsAre("136", "136"));
  std::vector<int64_t> asked;
  for (const demo::Request& request : server.Requests("*/queryLogicThink")) {
    const Json body = BodyOf(request);
    EXPECT_EQ(body["version"].integer(), 5);
    asked.push_back(body["themeId"].integer());
  }
  // ElementsAre fixes order and count as well as values: a repeated, missing or reordered query
  // fails here.
  EXPECT_THAT(asked, ElementsAre(139, 140, 141));
  EXPECT_TRUE(std::filesystem::exists(data / "Download/themelist/0_resource_themelist.zip"));
  EXPECT_TRUE(std::filesystem::exists(data / "Download/themelist/logicalthinkinglist/Image/level3.png"));
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), 2);
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), 3);
  // A page is 1000 units wide and level 1 stands at 0, so level 3 is at -(3 - 1) * 1000 = -2000.
  // Both arrows work there, as there are pages on either side; one page on, at -3000, the right
  // one goes dead.
  EXPECT_FLOAT_EQ(map->levelMove->position.x, -2000);
  EXPECT_TRUE(map->leftBtn->interactable);
  EXPECT_TRUE(map->rightBtn->interactable);

  // Level 4 is locked: it says so and asks for nothing.
  ASSERT_TRUE(Do(demo::Tap(map->rightBtn->node())));
  ASSERT_TRUE(RunUntil([map] { return map->levelMove->position.x == -3000 && !map->RayCastMask->active(); }));
  EXPECT_FALSE(map->rightBtn->interactable);
  // Forgets the requests made so far, so that the count of zero below speaks only of what the tap
  // on the locked level caused.
  server.ClearRecord();
  Tap(map->gamelevels[3]->node());
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("jiesuoSound"); }));
  // An open level reaches the loading scene about 2 s after its tap, so 3 s is long enough for a
  // wrongly opened one to show itself before the scene and the requests are checked.
  RunFor(3);
  EXPECT_EQ(scene(), "LogicalThinkingList");
  EXPECT_EQ(Question(), 4);
  EXPECT_EQ(server.Count("*/queryResourceV3"), 0u);
  EXPECT_FALSE(map->RayCastMask->active());
}

TEST_F(RoutePuzzles, ASwipeOnTheQuitQuestionTurnsNoPage) {
  const auto map = OpenMap();
  // Strokes through three points from the middle of the map's game area. With -400 the finger goes
  // to -200 and then -400 from the middle, a leftward swipe, which asks for the next page.
  const auto swipe = [this](float pixels) {
    const Vec2 middle = demo::CenterOf(*demo::Visible<LogicalThinkingList>().front()->gameparent);
    return Do(demo::Stroke({middle, middle + Vec2{pixels / 2, 0}, middle + Vec2{pixels, 0}}));
  };
  ASSERT_FLOAT_EQ(map->levelMove->position.x, -2000);
  Tap(map->ReturnBtn->node());
  RunFor(1.5);
  const auto dialog = AlertPanel::Instance();
  ASSERT_TRUE(dialog->isShown() && dialog->cancelBtn->node().active());
  // The stroke itself has to succeed; otherwise a map that stayed put would prove nothing about
  // the dialog.
  ASSERT_TRUE(swipe(-400));
  Tap(dialog->cancelBtn->node());
  // The page turn at the end of this test is given 1 s, so a turn set off behind the dialog would
  // be complete, and visible in the position, after these 2 s.
  RunFor(2);
  EXPECT_FALSE(dialog->isShown());
  EXPECT_FLOAT_EQ(map->levelMove->position.x, -2000);
  // Once the question is gone, a swipe turns the page again.
  ASSERT_TRUE(swipe(-400));
  EXPECT_TRUE(RunUntil([map] { return map->levelMove->position.x == -3000; }, 1));
}

TEST_F(RoutePuzzles, ALevelIsFetchedPlayedStoredAndPostedOnceAndTheMapCleansUp) {
  const auto map = OpenMap();
  // The list counts from zero, so index 2 is level 3, the level the child stands at.
  Tap(map->gamelevels[2]->node());
  // While the level opens, no other tap gets through.
  EXPECT_TRUE(map->RayCastMask->active());
  EXPECT_NEAR(Time([this] { return scene() == "LoadScene"; }), 2, 0.1);
  ASSERT_TRUE(RunUntilScene("LogicalThinkingGame"));
  const Json query = BodyOf(server.Last("*/queryResourceV3"));
  EXPECT_EQ(query["version"].integer(), 5);
  EXPECT_EQ(query["themeId"].integer(), 140);
  EXPECT_EQ(query["type"].text(), "4");
  EXPECT_TRUE(std::filesystem::exists(data / "Download/themegame/33_logicThinkRes_level3.zip"));
  EXPECT_TRUE(std::filesystem::exists(data / "Download/themegame/3ResumeFromBreakPoint.json"));
  EXPECT_TRUE(std::filesystem::exists(data / "Download/themegame/3/logicthinkGame/image/bg1.jpg"));
  EXPECT_THAT(Texts(UIEventCode::StartCalculateGameTime), ElementsAre("13"));

  StartChildren("wr");
  ASSERT_TRUE(RunUntilScene("LogicalThinkingList", 400));
  // Ten more frames give a second post the chance to arrive before the count is taken, so that
  // "once" is really tested.
  RunFrames(10);
  ASSERT_EQ(server.Count("*/saveLogicThink"), 1u);
  const Json saved = BodyOf(server.Last("*/saveLogicThink"));
  EXPECT_EQ(saved["version"].integer(), 5);
  EXPECT_EQ(saved["themeId"].integer(), 140);
  EXPECT_EQ(saved["reqNum"].integer(), 1);
  // Level 3 was played, so it becomes the passed level and 4 the located one. The same pair must
  // be in the preferences, which held 2 and 3 when the map opened.
  EXPECT_EQ(saved["passedLevel"].text(), "3");
  EXPECT_EQ(saved["locatedLevel"].text(), "4");
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), 3);
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), 4);
  std::vector<std::string> stages;
  for (const auto& item : server.Events("logicthink_intoandfinishgame")) stages.push_back(item["stagegame"]);
  EXPECT_THAT(stages, ElementsAre("进入游戏", "阶段1完成", "阶段2完成"));
  // Only the unpacked folder goes. The archive stays on the device.
  EXPECT_FALSE(std::filesystem::exists(data / "Download/themegame/3/"));
  EXPECT_TRUE(std::filesystem::exists(data / "Download/themegame/33_logicThinkRes_level3.zip"));
  // The next list knows the level that was posted.
  EXPECT_THAT(server.Progress(), HasSubstr(R"("locatedLevel":"4")"));
}

// The bars take taps while the opening plays, so its sign only greets the child and soon leaves the puzzle clear.
TEST_F(RoutePuzzles, TheOpeningsSignLeavesTheWaitingPuzzleWithinASecond) {
  const auto map = OpenMap();
  Tap(map->gamelevels[2]->node());
  ASSERT_TRUE(RunUntilScene("LogicalThinkingGame"));
  const auto game = demo::Visible<LogicalThinkingGame>().front();
  // What the opening draws that is as large as a sign, rather than one of its stars.
  const auto signs = [game] {
    DrawList list;
    game->Skeleton_openshow->Draw(list, {});
    const auto& drawn = list.vertices();
    int large = 0;
    for (size_t quad = 0; quad + 6 <= drawn.size(); quad += 6) {
      if (drawn[quad].color[3] < 8) continue;
      float low = INFINITY, high = -INFINITY;
      for (size_t corner = quad; corner < quad + 6; ++corner) {
        low = std::min(low, drawn[corner].x);
        high = std::max(high, drawn[corner].x);
      }
      large += high - low > 250;
    }
    return large;
  };
  ASSERT_TRUE(RunUntil([game, &signs] { return game->Skeleton_openshow->node().active() && signs() > 0; }, 5));
  // Measured from the first frame with a sign in it to the moment the bars can be tapped: the mask
  // is off and the row has stopped laying them out. The next measurement starts where this one
  // ends.
  const double shown =
      Time([&] { return !game->RayCastMask->active() && !game->optionbg->node().Get<Row>()->enabled(); });
  EXPECT_LT(shown, 0.5);
  EXPECT_LT(Time([&] { return signs() == 0; }), 1);
  // The show is still running when the sign is gone, so the sign left by itself and not because
  // the whole opening was switched off.
  EXPECT_TRUE(game->Skeleton_openshow->node().active());
}

// The tray of bars stands 40 px or more inside the screen's bottom edge, on a phone and on a pad, below the board.
TEST_F(RoutePuzzles, TheTrayOfBarsStandsClearOfTheBottomEdge) {
  constexpr float kMargin = 40;
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    settings.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    // The screen size is set before the app is reopened, so each pass goes through the map and the
    // level from the start at its own size.
    Reopen();
    const auto map = OpenMap();
    Tap(map->gamelevels[2]->node());
    ASSERT_TRUE(RunUntilScene("LogicalThinkingGame"));
    const auto game = demo::Visible<LogicalThinkingGame>().front();
    ASSERT_TRUE(RunUntil([game] { return !game->optionbg->node().Get<Row>()->enabled(); }, 10));
    const Rect tray = game->optionbg->node().worldBounds();
    // World y grows upwards from the bottom edge, so min.y is the tray's distance from that edge.
    // The next check compares the tray's top with the board's lower side.
    EXPECT_GE(tray.min.y, kMargin) << screen.x;
    EXPECT_LE(tray.max().y, game->routeParent->worldBounds().min.y) << screen.x << ": the tray is on the board";
  }
}

TEST_F(RoutePuzzles, AWrongBarShakesAndRightOnesFillTheGapCellByCellBeforeTheLeaderHopsAcross) {
  const auto map = OpenMap();
  Tap(map->gamelevels[2]->node());
  ASSERT_TRUE(RunUntilScene("LogicalThinkingGame"));
  const auto game = demo::Visible<LogicalThinkingGame>().front();
  // Takes the first button in the active tree whose name fits. Any name but "trueoption" counts as
  // wrong, so this may only be called once the buttons carry their names for the route.
  const auto bar = [&](bool right) -> Node& {
    for (const auto& button : game->choicelist) {
      if (button->node().activeInTree() && (button->node().name == "trueoption") == right) return button->node();
    }
    throw std::runtime_error("no such bar");
  };
  const auto ready = [&] {
    // The last condition waits for the first button to lose the name "option1", which bar would
    // otherwise take for a wrong answer. The two masks and the row cover the times when taps are
    // held back or the bars are still being placed.
    return !game->RayCastMask->active() && !game->routeendMask->active() &&
           !game->optionbg->node().Get<Row>()->enabled() && game->choicelist[0]->node().name != "option1";
  };
  ASSERT_TRUE(RunUntil(ready, 30));
  // Counts the visible cells whose fill has grown to full width. The limit just under 1 allows for
  // rounding at the end of the growth, while a cell still filling is left out.
  const auto filled = [] {
    return std::ranges::count_if(demo::Visible<LogicalThinkingRoute>(),
                                 [](const auto& cell) { return cell->routefill->node().scale.x > 0.999f; });
  };

  // The wrong bar swings sideways only, and is back in its place after 1 s.
  Node& wrong = bar(false);
  const Vec2 at = wrong.position;
  Tap(wrong);
  float widest = 0;
  // 55 frames at 60 a second are about 0.92 s, inside the swing; the 0.2 s after them lead past
  // its end at 1 s, where the bar must be exactly back.
  for (int frame = 0; frame < 55; ++frame) {
    RunFrames(1);
    widest = std::max(widest, std::abs(wrong.position.x - at.x));
    EXPECT_FLOAT_EQ(wrong.position.y, at.y);
  }
  EXPECT_GT(widest, 10);
  EXPECT_LE(widest, 30.01f);
  RunFor(0.2);
  EXPECT_EQ(wrong.position, at);
  EXPECT_EQ(filled(), 0);

  // Each right bar fills a cell every 0.2 s; the second sends the leader across, 1 s and one hop a cell.
  Node& first = bar(true);
  // Each child of the bar is one square and fills one cell, so a bar of two squares should take
  // 0.4 s. The number is read before the tap, while the bar is still whole.
  const int squares = static_cast<int>(first.children().size());
  Tap(first);
  EXPECT_NEAR(Time([&] { return filled() == squares; }), 0.2 * squares, 0.05);
  ASSERT_TRUE(RunUntil(ready));
  Node& second = bar(true);
  const int gap = squares + static_cast<int>(second.children().size());
  // A hop is a jump sound that was not there a frame before.
  size_t hops = 0;
  std::set<const SoundSource*> heard;
  // Compares the sources playing a jump in this frame with those of the frame before and adds only
  // the new ones. If a was heard and now a and b play, one hop is added, so a sound lasting many
  // frames counts once. It has to run on every frame.
  const auto listen = [&] {
    std::set<const SoundSource*> now;
    for (const auto& source : demo::Visible<SoundSource>()) {
      if (source->clip && Contains(source->clip->name, "leaderjump")) now.insert(source.get());
    }
    hops += std::ranges::count_if(now, [&](const SoundSource* source) { return !heard.contains(source); });
    heard = std::move(now);
  };
  Tap(second);
  // The comma operator calls listen for its effect on each check and then yields the comparison.
  // Listening starts already while the gap fills, so that no early hop is missed.
  ASSERT_TRUE(RunUntil([&] { return listen(), filled() == gap; }));
  const double walk = Time([&] { return listen(), !game->Skeleton_leader->node().active(); });
  // The route of level 3 that opens stage 1 has one cell before its gap of four and one after.
  EXPECT_EQ(gap, 4);
  // One cell before the gap, four in it and one after make six cells. The leader starts on the
  // first, so it needs five hops, at 1 s each.
  EXPECT_EQ(hops, 5u);
  EXPECT_NEAR(walk, 5, 0.1);
}

TEST_F(RoutePuzzles, TheGuideHandWaitsASecondOnceThenFlashesThreeTimesAndGoes) {
  const auto map = OpenMap();
  Tap(map->gamelevels[2]->node());
  ASSERT_TRUE(RunUntilScene("LogicalThinkingGame"));
  const auto game = demo::Visible<LogicalThinkingGame>().front();
  ASSERT_TRUE(RunUntil([game] { return game->handHandle->active(); }, 60));
  // The first drop of the alpha below full marks the start of the flashing. From there three
  // flashes take 3 s, one second each.
  const auto faded = [game] { return game->handSprite->color.a < 0.99f; };
  EXPECT_NEAR(Time(faded), 1, 0.05);
  EXPECT_NEAR(Time([game] { return !game->handHandle->active(); }), 3, 0.05);
}

TEST_F(RoutePuzzles, ALastFirstStageRouteWithoutItsAnimationDoesNotEndASingleRouteSecondStageEarly) {
  // Level 3's second route of stage 1 has no end animation; with one route in stage 2 the level ends only after it.
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left == "LoadScene") main().quesContents->routeNum2 = 1;
  });
  const auto map = OpenMap();
  Tap(map->gamelevels[2]->node());
  ASSERT_TRUE(RunUntilScene("LogicalThinkingGame"));
  const auto game = demo::Visible<LogicalThinkingGame>().front();
  StartChildren("r");
  ASSERT_TRUE(RunUntil([&] { return game->stage == 2; }, 200));
  // Leaves time for a level that ended too early to post its result. The count must still be zero
  // here and exactly one after the return to the map.
  RunFor(1);
  EXPECT_EQ(server.Count("*/saveLogicThink"), 0u);
  ASSERT_TRUE(RunUntilScene("LogicalThinkingList", 200));
  RunFrames(10);
  EXPECT_EQ(server.Count("*/saveLogicThink"), 1u);
  std::vector<std::string> stages;
  for (const auto& item : server.Events("logicthink_intoandfinishgame")) stages.push_back(item["stagegame"]);
  EXPECT_THAT(stages, ElementsAre("进入游戏", "阶段1完成", "阶段2完成"));
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), 4);
}

TEST_F(RoutePuzzles, LevelOneIsThreePictureTopicsOnAWhitePanelThatEndOnTheMap) {
  StartLesson("thinking-route-first");
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<LogicalThinkingList>().empty(); }));
  StartChildren("rrr");
  ASSERT_TRUE(RunUntilScene("ThinkingGame", 60));
  const demo::Request topics = server.Last("*/queryThinkGame");
  EXPECT_EQ(topics.query,
            (demo::Fields{{"version", "5"}, {"themeId1", "136"}, {"themeId2", "137"}, {"themeId3", "138"}}));
  const auto game = demo::Visible<ThinkingGame>().front();
  RunFrames(2);
  EXPECT_EQ(game->GameMainPanel->color, kWhite);
  // The second topic comes while the first is played, and opens without the loading scene.
  ASSERT_TRUE(RunUntil([] { return TinkingControl::Instance()->isdownloadThink; }));
  std::vector<std::string> opened;
  // Connected when the first topic is already open, so the list starts with the second. Two
  // ThinkingGame entries in a row are topics two and three; a loading scene between them would
  // appear in the list and fail the check.
  Get<Scenes>().onLoaded.Connect(owner, [&](const std::string& scene) { opened.push_back(scene); });
  ASSERT_TRUE(RunUntilScene("LogicalThinkingList", 200));
  EXPECT_THAT(opened, ElementsAre("ThinkingGame", "ThinkingGame", "LogicalThinkingList"));
  RunFrames(10);
  const demo::Request record = server.Last("*/commonGame/record");
  EXPECT_EQ(record.Field("themeId"), "136");
  EXPECT_EQ(record.Field("passedLevel"), "1");
  EXPECT_EQ(record.Field("locatedLevel"), "2");
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), 1);
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), 2);
}

// Where the service places the child nowhere on the map, or past its end, the map opens on the page of the last level
// passed; the child turns the pages to the level and plays it, or is told that it is not open yet, and can go home.
class RouteMapPlace : public RoutePuzzles, public WithParamInterface<int> {};

TEST_P(RouteMapPlace, TheChildTurnsToItsLevelAndCanGoHome) {
  server.Inject(
      {.kind = demo::Fault::Spoiled,
       .path = "/api/v2.0/commonGame/queryCommonGame",
       .spoil = {.way = GetParam() < 0 ? demo::Spoil::MinusOne : demo::Spoil::Huge, .place = "/data/locatedLevel"}});
  StartLesson("thinking-route");
  EXPECT_TRUE(Autoplay({}, 30));
  // The lesson must be handed back exactly once; a second hand-back fails as surely as none.
  EXPECT_THAT(handBacks, SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(Places, RouteMapPlace, Values(-1, 1'000'000));

}  // namespace
}  // namespace tumbo
