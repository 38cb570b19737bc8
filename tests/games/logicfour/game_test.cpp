#include <functional>
#include <set>

#include "assets/load_resources.h"
#include "demo/players/hands.h"
#include "demo/server/lesson.h"
#include "engine/audio/sound_source.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "engine/skeleton/skeleton_view.h"
#include "games/logicfour/logic_four_game.h"
#include "games/logicfour/logic_four_list.h"
#include "tests/support/module/module_test.h"
#include "ui/alert_panel.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::Pair;

class LogicFourGameTest : public ModuleTest {
 protected:
  // The first demo lesson's map, for a child who has passed that far.
  bool OpenMap(const std::string& passed = "0", const std::string& located = "0",
               const std::string& lesson = "logicfour-first") {
    server.MergeProgress(fmt::format(R"({{"themes": {{"10001/6/14": {{"passedLevel": "{}", "locatedLevel": "{}"}}}}}})",
                                     passed, located));
    StartLesson(lesson);
    if (!RunUntilScene("LogicFourList", 30)) return false;
    return RunUntil([] {
      const auto map = LogicFourListManager::Instance();
      return map && map->storyEnd && map->levelList.back()->color.a > 0;
    });
  }

  // Levels 3 to 5 give the child the first move, on an empty board.
  bool OpenLevel(int index) {
    LogicFourListManager::Instance()->Click(index);
    if (!RunUntilScene("LogicFourGame", 30)) return false;
    return RunUntil([] { return LogicFourTurns::Instance().isMeHandleOne; }, 5);
  }

  // The first lesson, with a level (5 is a skin's) all but full: its last two cells end the game, and the child has
  // a run of four beside them, or not.
  void AddNearlyFullLevel(const std::string& name, bool childRun, int level = 5) {
    AddLevel(
        name,
        [childRun](int cell) {
          const bool run = childRun && cell >= 74 && cell <= 77;
          return cell >= 78 ? "0" : run ? "2" : "3";
        },
        "1", level);
  }
  // The first lesson, with a level of 80 cells that `piece` fills, first moves by `chessOrder`.
  void AddLevel(const std::string& name, const std::function<std::string(int)>& piece, const std::string& chessOrder,
                int level = 5) {
    Json::Array cells;
    for (int cell = 0; cell < 80; ++cell) cells.push_back(Json::Object{{"key", cell}, {"piece", piece(cell)}});
    AddChangedLevel(name, level, [&](Json& content) {
      content.Set("pieceList", Json(std::move(cells)));
      content.Set("chessOrder", chessOrder);
    });
  }
  // The first lesson, with the content of one level changed.
  void AddChangedLevel(const std::string& name, int level, const std::function<void(Json&)>& change) {
    Json lesson = *Json::Parse(*ReadFile(demo::GeneratedContent() / "lessons/logicfour-first.json"));
    Json::Array levels = lesson["modules"]["14"].items();
    Json content = levels[level]["quesContent"];
    change(content);
    levels[level].Set("quesContent", std::move(content));
    Json modules = lesson["modules"];
    modules.Set("14", Json(std::move(levels)));
    lesson.Set("modules", std::move(modules));
    server.AddLesson(name, lesson.Dump());
  }
  // The end's animation that is playing, if any.
  std::string EndAnimation() {
    for (SkeletonView* view : game().centerAnimationPosition->AllBelow<SkeletonView>()) {
      if (view->node().activeInTree() && view->Current()) return view->Current().name();
    }
    return "";
  }
  void LayLastPiece() {
    ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(78))));
    ASSERT_EQ(game().pieceCell(), 78);
    ASSERT_TRUE(Do(demo::Tap(game().myOkButton->node())));
  }

  // Each step of the guide as its hand shows it.
  void PlayGuide() {
    LogicFourTurns& turns = LogicFourTurns::Instance();
    while (turns.tutorial() && !game().isOver()) {
      const int step = turns.logicFourGuide;
      const logicfour::ChildStep* action = logicfour::ChildStepAt(step);
      if (action && turns.isMeHandleOne) {
        switch (action->action) {
          case logicfour::GuideAction::TapCell:
            ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(action->accepted.back()))));
            EXPECT_EQ(game().pieceCell(), action->cell);
            break;
          case logicfour::GuideAction::Confirm:
            ASSERT_TRUE(Do(demo::Tap(game().myOkButton->node())));
            break;
          case logicfour::GuideAction::TapPiece:
            ASSERT_TRUE(Do(demo::Tap(game().myItem->node())));
            break;
          case logicfour::GuideAction::TakeBack:
            ASSERT_TRUE(Do(demo::Tap(game().myTakeBackButton2->node())));
            break;
        }
      }
      ASSERT_TRUE(RunUntil([&] { return turns.logicFourGuide != step || game().isOver(); }, 30)) << step;
    }
  }

  LogicFourGameController& game() { return *LogicFourGameController::Instance(); }
  // The clips that sound now, by name.
  static std::vector<std::string> Playing() {
    std::vector<std::string> names;
    for (const auto& source : demo::Visible<SoundSource>()) {
      if (source->isPlaying() && source->clip) names.push_back(source->clip->name);
    }
    return names;
  }
  int Laid() const {
    const auto& cells = LogicFourGameController::Instance()->board().values();
    return static_cast<int>(std::ranges::count_if(cells, [](int cell) { return cell == 1 || cell == 2; }));
  }
};

TEST_F(LogicFourGameTest, OpeningALevelReportsItBeforeAnyMove) {
  ASSERT_TRUE(OpenMap("3", "4"));
  ASSERT_TRUE(OpenLevel(3));
  ASSERT_TRUE(server.WaitFor("*/commonGame/record"));
  EXPECT_THAT(server.Last("*/commonGame/record").form,
              ElementsAre(Pair("version", "6"), Pair("themeId", "14"), Pair("gameId", "503"), Pair("passedLevel", "4"),
                          Pair("locatedLevel", "5"), Pair("integral", "0")));
  EXPECT_EQ(Laid(), 0);
  ASSERT_TRUE(RunUntil([] { return Prefs().GetInt("Level_10001_6_14_202409_4") == 1; }, 5));
  ASSERT_TRUE(RunUntil([&] { return !server.Events("logicfour_start").empty(); }, 5));
  EXPECT_EQ(server.Events("logicfour_start").front()["level"], "4");
}

// The take-back lifts both pieces off the board but gives neither side its piece back, so each count stays one down.
TEST_F(LogicFourGameTest, TheComputerAnswersTwoSecondsAfterAConfirmAndATakeBackUndoesBothButNotTheCounts) {
  ASSERT_TRUE(OpenMap());
  ASSERT_TRUE(OpenLevel(3));
  EXPECT_EQ(game().mySurplusNumbers->text, "20个");
  EXPECT_FALSE(game().myTakeBackButton2->interactable);
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(0))));
  ASSERT_EQ(game().pieceCell(), 0);
  ASSERT_TRUE(game().myOkButton->interactable);
  ASSERT_TRUE(Do(demo::Tap(game().myOkButton->node())));
  EXPECT_EQ(Laid(), 2);
  EXPECT_FALSE(game().myTakeBackButton2->interactable);
  RunFor(1.9);
  EXPECT_EQ(Laid(), 2);
  RunFor(0.2);
  EXPECT_EQ(Laid(), 4);
  EXPECT_EQ(game().mySurplusNumbers->text, "19个");
  EXPECT_EQ(game().yourSurplusNumbers->text, "19个");
  ASSERT_TRUE(RunUntil([&] { return game().myTakeBackButton2->interactable; }, 1));

  ASSERT_TRUE(Do(demo::Tap(game().myTakeBackButton2->node())));
  EXPECT_EQ(Laid(), 0);
  EXPECT_EQ(game().mySurplusNumbers->text, "19个");
  EXPECT_EQ(game().yourSurplusNumbers->text, "19个");
  EXPECT_FALSE(game().myOkButton->interactable);
  RunFor(0.5);
  EXPECT_FALSE(game().myTakeBackButton2->interactable);
}

TEST_F(LogicFourGameTest, TheBoardFillsItsShareOfTheScreen) {
  const struct {
    Vec2 screen, board;
  } kCases[] = {{{2340, 1080}, {972, 777.6f}}, {{2048, 1536}, {1228, 982.4f}}};
  for (const auto& row : kCases) {
    settings.screen = {static_cast<int>(row.screen.x), static_cast<int>(row.screen.y)};
    Reopen();
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(OpenLevel(3));
    const Vec2 size = game().boardImage->node().size;
    EXPECT_NEAR(size.x, row.board.x, 0.01f);
    EXPECT_NEAR(size.y, row.board.y, 0.01f);
    EXPECT_EQ(game().boardBG->node().size, size * 1.005f);
    // Each avatar's ring lies on its frame, as wide as the frame.
    const auto ring = [&](Node& holder) {
      const auto rings = holder.AllBelow<SkeletonView>();
      return rings.empty() ? nullptr : rings.front();
    };
    ASSERT_TRUE(RunUntil([&] { return ring(*game().myIconFrameTransform) && ring(*game().AIIconFrameTransform); }, 5));
    for (const auto& [holder, frame] : {std::pair{game().myIconFrameTransform, game().myIconFrame},
                                        std::pair{game().AIIconFrameTransform, game().yourIconFrame}}) {
      const Node& drawn = ring(*holder)->node();
      EXPECT_NEAR(drawn.worldBounds().size.x, frame->node().worldBounds().size.x, 1) << row.screen.x;
      EXPECT_NEAR(glm::distance(drawn.worldPosition(), frame->node().worldPosition()), 0, 1);
    }
    const Sprite& panel = LoadResources::ins().item_surplus_bg;
    EXPECT_EQ(game().whoFirst->Get<Image>()->sprite().texture, panel.texture);
    EXPECT_EQ(game().gameOverBG->sprite().texture, panel.texture);
  }
}

// The score stands in the sky with room above it, not pressed against the screen's top edge.
TEST_F(LogicFourGameTest, TheScoreStandsWellBelowTheScreensTopEdge) {
  constexpr float kMargin = 32;
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    settings.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Reopen();
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(OpenLevel(3));
    const Rect score = game().scorePanel->worldBounds();
    EXPECT_LE(score.max().y, screen.y - kMargin) << screen.x;
    EXPECT_GE(score.min.y, game().boardBG->node().worldBounds().max().y) << screen.x << ": the score is on the board";
  }
}

// The ground beside the board is not bare: in the bottom corners, from the screen's sides to the board's, flowers and
// small creatures show their strong colours on a phone and on a pad, the board's pieces and tiles untouched.
TEST_F(LogicFourGameTest, TheGroundBesideTheBoardHasFlowersOnAPhoneAndAPad) {
  constexpr float kLeastShare = 0.02f, kFoot = 0.12f;
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    settings.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Reopen();
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(OpenLevel(3));
    RunFor(0.5);
    const Rect board = game().boardBG->node().worldBounds();
    for (const Rect& corner : {Rect{{0, 0}, {board.min.x, screen.y * kFoot}},
                               Rect{{board.max().x, 0}, {screen.x - board.max().x, screen.y * kFoot}}}) {
      const Bitmap shown = Get<Renderer>().CaptureScreen(corner);
      ASSERT_GT(shown.width * shown.height, 0);
      int strong = 0;
      for (size_t at = 0; at < shown.rgba.size(); at += 4) {
        const auto [low, high] = std::minmax({shown.rgba[at], shown.rgba[at + 1], shown.rgba[at + 2]});
        const float light = (0.299f * shown.rgba[at] + 0.587f * shown.rgba[at + 1] + 0.114f * shown.rgba[at + 2]) / 255;
        strong += (high - low) / 255.f > 0.3f || light < 0.5f;
      }
      EXPECT_GE(float(strong) / float(shown.width * shown.height), kLeastShare)
          << screen.x << "x" << screen.y << ": the corner from x " << corner.min.x << " is bare ground";
    }
  }
}

TEST_F(LogicFourGameTest, TheMapSoundsItsTouchesAndAPageTurnKeepsTheChosenSkin) {
  ASSERT_TRUE(OpenMap("12", "13"));
  const auto playing = [] {
    std::vector<std::string> names;
    for (const auto& source : demo::Visible<SoundSource>()) {
      if (source->isPlaying() && source->clip) names.push_back(source->clip->name);
    }
    return names;
  };
  using testing::Contains;
  using testing::HasSubstr;
  Handle<LogicFourListManager> map = LogicFourListManager::Instance();
  for (const Handle<Button>& button : {map->story, map->skin}) {
    ASSERT_TRUE(Do(demo::Tap(button->node())));
    EXPECT_THAT(playing(), Contains(HasSubstr("clickSkinOrStory"))) << button->node().name;
    button->node().name == "story" ? map->storyList->SetActive(false) : map->skinList->SetActive(false);
  }
  // The child picks a skin that the service does not know of yet; the pages keep it.
  main().curr_skinID = 6;
  for (const bool forward : {false, true}) {
    const auto turn = [&map, forward] { return forward ? map->next : map->previous; };
    ASSERT_TRUE(RunUntil([&] { return map->storyEnd && turn()->node().activeInTree(); }, 30)) << forward;
    ASSERT_TRUE(Do(demo::Tap(turn()->node())));
    EXPECT_THAT(playing(), Contains(HasSubstr("TurnPage")));
    ASSERT_TRUE(RunUntil([&map] { return LogicFourListManager::Instance() && !map; }, 10));
    map = LogicFourListManager::Instance();
    ASSERT_TRUE(RunUntil([&map] { return map->levelList[0]->node().Get<Button>()->interactable; }, 30));
    EXPECT_EQ(LevelProgress::Instance().currSceneMaxLevel, forward ? 20 : 10);
    EXPECT_EQ(main().curr_skinID, 6);
  }
  ASSERT_TRUE(Do(demo::Tap(map->levelList[0]->node())));
  EXPECT_THAT(playing(), Contains(HasSubstr("clickLevel")));
  EXPECT_EQ(main().curr_skinID, 6);
}

TEST_F(LogicFourGameTest, TheMapScalesByTheScreenHeightAndKeepsEveryControlOnAPhoneAndAPad) {
  for (const Vec2& screen : {Vec2(2340, 1080), Vec2(2048, 1536)}) {
    settings.screen = {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    Reopen();
    ASSERT_TRUE(OpenMap("0", "0"));
    const LogicFourListManager& map = *LogicFourListManager::Instance();
    const float ratio = screen.y / 1284;
    const Rect shown{{0, 0}, screen};
    const auto inside = [&](const Node& node) {
      const Rect box = node.worldBounds();
      return shown.Contains(box.min) && shown.Contains(box.max());
    };
    std::vector<const Node*> controls = {&map.guideLevel->node(), &map.story->node(), &map.skin->node(),
                                         &map.returnBtn->node(),  &map.next->node(),  &map.previous->node(),
                                         &map.guideArrow->node()};
    for (const auto& icon : map.levelList) controls.push_back(&icon->node());
    for (const Node* control : controls) EXPECT_TRUE(inside(*control)) << control->name << " on " << screen.x;
    // Icons are sized by the height, and none covers another.
    EXPECT_NEAR(map.levelList[0]->node().worldBounds().size.y, 160 * ratio, 0.5f);
    for (size_t i = 1; i < map.levelList.size(); ++i) {
      const Rect a = map.levelList[i - 1]->node().worldBounds(), b = map.levelList[i]->node().worldBounds();
      EXPECT_TRUE(a.max().x <= b.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y) << i;
    }
    // The guide's arrow bobs 50 units of the reference height either way, above its icon.
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 150; ++frame) {
      RunFrames();
      low = std::min(low, map.guideArrow->node().position.y);
      high = std::max(high, map.guideArrow->node().position.y);
      EXPECT_GE(map.guideArrow->node().worldBounds().min.y, map.guideLevel->node().worldBounds().max().y);
    }
    EXPECT_NEAR(low, -50 * ratio, 1);
    EXPECT_NEAR(high, 50 * ratio, 1);
  }
}

TEST_F(LogicFourGameTest, TheGuideLeadsThroughItsScriptToAFourToOneWin) {
  ASSERT_TRUE(OpenMap());
  ASSERT_TRUE(OpenLevel(0));
  LogicFourTurns& turns = LogicFourTurns::Instance();
  ASSERT_TRUE(RunUntil([&] { return turns.logicFourGuide == 3; }, 20));
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(0))));
  EXPECT_EQ(turns.logicFourGuide, 3);
  EXPECT_EQ(game().pieceCell(), 5);
  PlayGuide();
  EXPECT_EQ(game().myScore(), 4);
  EXPECT_EQ(game().yourScore(), 1);
  EXPECT_EQ(game().board().EmptyCells(), 1);
  EXPECT_EQ(game().board().At(14), logicfour::kEmpty);
  ASSERT_TRUE(RunUntilScene("LoadScene", 20));
  EXPECT_TRUE(server.Events("logicfour_finish").empty());
}

TEST_F(LogicFourGameTest, AGuideWhoseResultIsLostPlaysOnAndIsOfferedAgain) {
  server.Inject({demo::Fault::Refuse, "*/commonGame/record"});
  ASSERT_TRUE(OpenMap());
  ASSERT_TRUE(OpenLevel(0));
  PlayGuide();
  EXPECT_EQ(game().myScore(), 4);
  ASSERT_TRUE(RunUntilScene("LoadScene", 20));
  EXPECT_EQ(Prefs().GetInt("Level_10001_6_14_202409_1"), 0);
  ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
  const auto map = LogicFourListManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return map->storyEnd && map->levelList.back()->color.a > 0; }));
  EXPECT_EQ(main().passedLevel, "0");
  EXPECT_TRUE(map->guideArrow->node().activeInTree());
  EXPECT_TRUE(demo::CanTouch(map->guideLevel->node()));
  EXPECT_FALSE(demo::CanTouch(map->levelList[0]->node()));
}

// The levels' content makes the service's reply as large as it is: the open map keeps it once, where the list and the
// level it opens read it, and neither the map's own request nor the list keeps a copy beside it.
TEST_F(LogicFourGameTest, TheOpenMapKeepsItsLevelsContentOnce) {
  ASSERT_TRUE(OpenMap());
  Main& main = Main::Instance();
  const auto& record = std::as_const(main.SpecialThemeTwodata).gameDetailsVOList;
  ASSERT_EQ(main.testDetails.size(), record.size());
  ASSERT_FALSE(record.empty());
  for (size_t level = 0; level < record.size(); ++level) {
    const TestDetails& listed = std::as_const(main.testDetails)[level];
    EXPECT_EQ(listed.id, record[level].id);
    EXPECT_EQ(&*listed.quesContents, &*record[level].quesContents) << level;
  }
  ASSERT_TRUE(OpenLevel(3));
}

TEST_F(LogicFourGameTest, AMapWithoutItsListShowsNoLevelsAndStillLetsTheChildLeave) {
  // The loader's list comes, and the map's own does not.
  server.Inject({.kind = demo::Fault::Refuse, .path = "*/commonGame/queryCommonGame", .after = 1});
  StartLesson("logicfour-first");
  ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
  ASSERT_TRUE(RunUntil([&] { return Logged("服务端请求异常"); }, 20));
  RunFor(5);
  const auto map = LogicFourListManager::Instance();
  for (const auto& icon : map->levelList) EXPECT_EQ(icon->color.a, 0);
  EXPECT_FALSE(map->guideLevel->node().activeInTree());
  ASSERT_TRUE(Do(demo::Tap(map->returnBtn->node())));
  ASSERT_TRUE(RunUntil([] { return PauseWindow::Instance() && PauseWindow::Instance()->isShown(); }, 5));
  ASSERT_TRUE(Do(demo::Tap(PauseWindow::Instance()->confirmBtn->node())));
  EXPECT_TRUE(RunUntilHandBack(5));
}

// A count of levels below zero counts no level, not even the guide: the loader's data dialog says so and leads out,
// where the map would open without a level and nothing would say why.
TEST_F(LogicFourGameTest, ALevelCountBelowZeroEndsInTheLoadersDataDialog) {
  Json lesson = *Json::Parse(*ReadFile(demo::GeneratedContent() / "lessons/logicfour-first.json"));
  Json data = lesson["data"];
  data.Set("levelNumber", "-1");
  lesson.Set("data", std::move(data));
  server.AddLesson("logicfour-no-count", lesson.Dump());
  StartLesson("logicfour-no-count");
  ASSERT_TRUE(RunUntil([] { return AlertPanel::Instance() && AlertPanel::Instance()->offersOnlyTheWayOut(); }, 30));
  const auto alert = AlertPanel::Instance();
  EXPECT_EQ(alert->quitTtext->text, "网络数据异常");
  ASSERT_TRUE(Do(demo::Tap(alert->confirmBtn->node())));
  EXPECT_TRUE(RunUntilHandBack(5));
}

// A passed or located level below zero names no level of the map: the map's dialog says so and leads out.
TEST_F(LogicFourGameTest, ALevelBelowZeroEndsInTheMapsDataDialog) {
  for (const auto& [passed, located] : {std::pair{"0", "-1"}, std::pair{"15", "-1"}, std::pair{"-1", "1"}}) {
    SCOPED_TRACE(fmt::format("{} {}", passed, located));
    Reopen();
    server.MergeProgress(fmt::format(R"({{"themes": {{"10001/6/14": {{"passedLevel": "{}", "locatedLevel": "{}"}}}}}})",
                                     passed, located));
    StartLesson("logicfour-first");
    ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
    const auto shown = [] { return PauseWindow::Instance() && PauseWindow::Instance()->offersOnlyTheWayOut(); };
    ASSERT_TRUE(RunUntil(shown, 30));
    EXPECT_EQ(PauseWindow::Instance()->quitTtext->text, "网络数据异常");
    EXPECT_THAT(engine().faults(), testing::IsEmpty());
    ASSERT_TRUE(Do(demo::Tap(PauseWindow::Instance()->confirmBtn->node())));
    EXPECT_TRUE(RunUntilHandBack(5));
  }
}

// Map pages are loaded only as far as the service's count of levels reaches. A list that places the child on a page
// beyond it ends in the map's data dialog, where the map would wait for that page's icons for ever.
TEST_F(LogicFourGameTest, APageBeyondTheCountOfLevelsEndsInTheMapsDataDialog) {
  for (const char* count : {"15", "0"}) {
    SCOPED_TRACE(count);
    Reopen();
    Json lesson = *Json::Parse(*ReadFile(demo::GeneratedContent() / "lessons/logicfour-first.json"));
    Json data = lesson["data"];
    data.Set("levelNumber", count);
    lesson.Set("data", std::move(data));
    server.AddLesson("logicfour-short-count", lesson.Dump());
    server.MergeProgress(R"({"themes": {"10001/6/14": {"passedLevel": "22", "locatedLevel": "23"}}})");
    StartLesson("logicfour-short-count");
    ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
    const auto shown = [] { return PauseWindow::Instance() && PauseWindow::Instance()->offersOnlyTheWayOut(); };
    ASSERT_TRUE(RunUntil(shown, 30));
    EXPECT_EQ(PauseWindow::Instance()->quitTtext->text, "网络数据异常");
    EXPECT_THAT(engine().faults(), testing::IsEmpty());
    ASSERT_TRUE(Do(demo::Tap(PauseWindow::Instance()->confirmBtn->node())));
    EXPECT_TRUE(RunUntilHandBack(5));
  }
}

// A board that cannot be read whole is refused: the game's dialog says so, and its confirm leads back to the host.
TEST_F(LogicFourGameTest, ABoardThatCannotBeReadEndsInTheDataDialog) {
  const struct {
    const char* name;
    std::function<void(Json&)> change;
  } cases[] = {{"no cells", [](Json& content) { content.Set("pieceList", Json(Json::Array{})); }},
               {"no rows", [](Json& content) { content.Set("lineSize", "-1"); }},
               {"no columns", [](Json& content) { content.Set("columnSize", "-1"); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    AddChangedLevel("logicfour-bad-board", 5, c.change);
    ASSERT_TRUE(OpenMap("5", "6", "logicfour-bad-board"));
    LogicFourListManager::Instance()->Click(5);
    ASSERT_TRUE(RunUntilScene("LogicFourGame", 30));
    const auto shown = [] { return PauseWindow::Instance() && PauseWindow::Instance()->offersOnlyTheWayOut(); };
    ASSERT_TRUE(RunUntil(shown, 5));
    EXPECT_EQ(PauseWindow::Instance()->quitTtext->text, "网络数据异常");
    ASSERT_TRUE(Do(demo::Tap(PauseWindow::Instance()->confirmBtn->node())));
    EXPECT_TRUE(RunUntilHandBack(5));
  }
}

TEST_F(LogicFourGameTest, AWinPlaysSixSecondsAfterTheLastPieceRecordsItsSkinAndLeavesFourSecondsAfter) {
  AddNearlyFullLevel("logicfour-nearly-won", true);
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-nearly-won"));
  ASSERT_TRUE(OpenLevel(5));
  LayLastPiece();
  EXPECT_GT(game().myScore(), game().yourScore());
  RunFor(5.8);
  EXPECT_EQ(EndAnimation(), "");
  RunFor(0.4);
  EXPECT_EQ(EndAnimation(), "open");
  // The trophy stands bright over the darkened screen, not dimmed under it with the board.
  EXPECT_EQ(game().gameOverBG->color, kBlack.WithAlpha(0.7f));
  EXPECT_EQ(game().gameOverBG->node().parent(), game().centerAnimationPosition->parent());
  EXPECT_GT(game().centerAnimationPosition->siblingIndex(), game().gameOverBG->node().siblingIndex());
  EXPECT_EQ(server.Count("*/commonGame/guideSkinRecord"), 0u);
  ASSERT_TRUE(RunUntil([&] { return server.Count("*/commonGame/guideSkinRecord") == 1; }, 10));
  EXPECT_THAT(
      server.Last("*/commonGame/guideSkinRecord").form,
      ElementsAre(Pair("version", "6"), Pair("themeId", "14"), Pair("dataFlag", "2"), Pair("unlockLevel", "6")));
  RunFor(3.8);
  EXPECT_EQ(scene(), "LogicFourGame");
  ASSERT_TRUE(RunUntilScene("LoadScene", 1));

  // Back on the map, the skin's panel shows once, while its voice speaks.
  ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
  const auto map = [] { return LogicFourListManager::Instance(); };
  ASSERT_TRUE(RunUntil([&] { return map() && map()->skinShowPanel->active(); }, 20));
  EXPECT_EQ(main().curr_skinID, 6);
  ASSERT_TRUE(RunUntil([&] { return !map()->skinShowPanel->active(); }, 10));
  LoadScene("LogicFourList");
  ASSERT_TRUE(RunUntil([&] { return map() && map()->storyEnd; }, 20));
  RunFor(3);
  EXPECT_FALSE(map()->skinShowPanel->active());
}

TEST_F(LogicFourGameTest, EqualScoresCheerTheChildOnAndRecordNoSkin) {
  AddNearlyFullLevel("logicfour-nearly-drawn", false);
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-nearly-drawn"));
  ASSERT_TRUE(OpenLevel(5));
  LayLastPiece();
  EXPECT_EQ(game().myScore(), game().yourScore());
  RunFor(6.2);
  EXPECT_EQ(EndAnimation(), "guli");
  ASSERT_TRUE(RunUntilScene("LoadScene", 15));
  EXPECT_EQ(server.Count("*/commonGame/guideSkinRecord"), 0u);
}

TEST_F(LogicFourGameTest, WinningTheFirstLevelOfAPageSetsOffTheFireworksOnce) {
  AddNearlyFullLevel("logicfour-page-won", true, 20);
  ASSERT_TRUE(OpenMap("20", "21", "logicfour-page-won"));
  // The last icon of the second page; the guide's icon counts first.
  LogicFourListManager::Instance()->Click(10);
  ASSERT_TRUE(RunUntilScene("LogicFourGame", 30));
  ASSERT_EQ(LevelProgress::Instance().CurrQuesIndex, 21);
  ASSERT_TRUE(RunUntil([] { return LogicFourTurns::Instance().isMeHandleOne; }, 5));
  LayLastPiece();
  ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
  const auto map = [] { return LogicFourListManager::Instance(); };
  ASSERT_TRUE(RunUntil([&] { return map() && map()->yanhua->Current().name() == "animation"; }, 20));
  const std::string fired = Prefs().GetString("yanhua");
  EXPECT_THAT(fired, testing::StartsWith("Yanhua_10001_6_14_"));
  EXPECT_THAT(fired, testing::EndsWith("_21"));
  // The completed second page is redrawn passed, its way shown from its first icon on, and its end arrow bobs.
  ASSERT_TRUE(RunUntil([&] { return map()->arrowList.back()->node().active(); }, 2));
  EXPECT_FALSE(map()->progress[0]->node().active());
  EXPECT_TRUE(map()->progress[1]->node().active() && map()->progress[9]->node().active());
  EXPECT_EQ(map()->progress[1]->sprite().texture, LoadResources::ins().path12_21.texture);
  EXPECT_EQ(map()->levelList[0]->sprite().texture, LoadResources::ins().cmp_levelList_12_21.at(0).texture);

  LoadScene("LogicFourList");
  ASSERT_TRUE(RunUntil([&] { return map() && map()->storyEnd; }, 20));
  RunFor(1);
  EXPECT_NE(map()->yanhua->Current().name(), "animation");
  EXPECT_EQ(Prefs().GetString("yanhua"), fired);
}

TEST_F(LogicFourGameTest, ACompletedFirstPageIsRedrawnWithItsPassedGuideAndAllItsWay) {
  AddNearlyFullLevel("logicfour-first-page-won", true, 10);
  ASSERT_TRUE(OpenMap("10", "11", "logicfour-first-page-won"));
  LogicFourListManager::Instance()->Click(10);
  ASSERT_TRUE(RunUntilScene("LogicFourGame", 30));
  ASSERT_EQ(LevelProgress::Instance().CurrQuesIndex, 11);
  ASSERT_TRUE(RunUntil([] { return LogicFourTurns::Instance().isMeHandleOne; }, 5));
  LayLastPiece();
  ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
  const auto map = [] { return LogicFourListManager::Instance(); };
  ASSERT_TRUE(RunUntil([&] { return map() && map()->yanhua->Current().name() == "animation"; }, 20));
  ASSERT_TRUE(RunUntil([&] { return map()->arrowList.back()->node().active(); }, 2));
  EXPECT_TRUE(map()->progress[0]->node().active());
  EXPECT_EQ(map()->progress[0]->sprite().texture, LoadResources::ins().path1_11.texture);
  EXPECT_TRUE(map()->guideLevel->node().active());
  EXPECT_EQ(map()->guideLevel->sprite().texture, LoadResources::ins().guideComplete.texture);
}

// The sixth page has no arrow picture of its own and keeps the one the map was given when it was made: the edition's
// first arrow picture.
TEST_F(LogicFourGameTest, TheArrowOverTheNextLevelOfTheLastPageIsDrawn) {
  server.MergeProgress(R"({"themes": {"10001/7/17": {"passedLevel": "55", "locatedLevel": "56"}}})");
  StartLesson("logicfour-later");
  ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
  const auto map = [] { return LogicFourListManager::Instance(); };
  ASSERT_TRUE(RunUntil([&] { return map() && map()->storyEnd && map()->levelList.back()->color.a > 0; }, 30));
  ASSERT_EQ(LevelProgress::Instance().currSceneMaxLevel, 60);
  RunFor(1);
  const auto shown = std::ranges::find_if(map()->arrowList, [](const auto& arrow) { return arrow->node().active(); });
  ASSERT_NE(shown, map()->arrowList.end());
  EXPECT_EQ((*shown)->node().name, "arrow4");
  ASSERT_TRUE((*shown)->sprite());
  EXPECT_EQ((*shown)->sprite().texture, LoadResources::ins().perarrow_Month4.texture);
  // The month family has no sixth page: its pictures are the level-range family's, and the page does not wait for a
  // set of the month family that never comes.
  EXPECT_EQ(map()->bg->sprite().texture, LoadResources::ins().BG52_61.texture);
}

// The story that the map plays by itself is recorded as seen; only a reply whose code is "200" counts as done.
TEST_F(LogicFourGameTest, AStorySeenRecordCountsAsDoneOnlyWithCode200) {
  const struct {
    const char* body;
    bool failed;
  } kCases[] = {{R"({"code":"200","msg":"success"})", false}, {R"({"code":"500","msg":"busy"})", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    Reopen();
    server.Override("/commonGame/guideSkinRecord", demo::Reply{.body = c.body});
    ASSERT_TRUE(OpenMap());
    ASSERT_TRUE(RunUntil([&] { return server.Count("*/commonGame/guideSkinRecord") > 0; }, 10));
    EXPECT_EQ(server.Last("*/commonGame/guideSkinRecord").Field("dataFlag"), "1");
    RunFor(0.5);
    EXPECT_EQ(Logged("故事上报失败"), c.failed);
  }
}

// In the lesson about a failing story list the map opens, since the loader's list came; the map's own list fails, so
// the row stays empty and closes, and no dialog comes of it.
TEST_F(LogicFourGameTest, AStoryListThatFailsOnceTheMapIsOpenLeavesTheRowEmpty) {
  StartLesson("logicfour-error-story");
  ASSERT_TRUE(RunUntilScene("LogicFourList", 30));
  const auto map = LogicFourListManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return map->storyEnd && map->levelList.back()->color.a > 0; }, 30));
  const size_t asked = server.Count("*/commonGame/queryGuideAndSkinNewest");
  ASSERT_TRUE(Do(demo::Tap(map->story->node())));
  ASSERT_TRUE(RunUntil([&] { return server.Count("*/commonGame/queryGuideAndSkinNewest") > asked; }, 5));
  RunFor(2);
  EXPECT_EQ(map->storyList->Find("Sheet/scrollRect/content")->childCount(), 0);
  EXPECT_TRUE(Texts(UIEventCode::NetErrorQuit).empty());
  ASSERT_TRUE(Do(demo::Tap(map->storyList->Find("Sheet/close"))));
  EXPECT_FALSE(map->storyList->active());
}

// With four stories seen the row has two windows, and turning to the second sounds the map's own page turn.
TEST_F(LogicFourGameTest, TurningTheStoryRowSoundsThePageTurn) {
  Json lesson = *Json::Parse(*ReadFile(demo::GeneratedContent() / "lessons/logicfour-first.json"));
  Json theme = lesson["theme"];
  Json::Array stories = theme["stories"].items();
  ASSERT_EQ(stories.size(), 3u);
  Json fourth = stories.back();
  fourth.Set("guideSort", 4);
  fourth.Set("id", 4);
  stories.push_back(std::move(fourth));
  theme.Set("stories", Json(std::move(stories)));
  lesson.Set("theme", std::move(theme));
  server.AddLesson("logicfour-four-stories", lesson.Dump());
  server.MergeProgress(R"({"themes": {"10001/6/14": {"stories": {"1": 701, "2": 702, "3": 703, "4": 704}}}})");
  ASSERT_TRUE(OpenMap("3", "4", "logicfour-four-stories"));
  const auto map = LogicFourListManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return map->storyEnd; }, 60));
  ASSERT_TRUE(Do(demo::Tap(map->story->node())));
  Node& next = *map->storyList->Find("Sheet/next");
  ASSERT_TRUE(RunUntil([&] { return next.active(); }, 5));
  ASSERT_TRUE(Do(demo::Tap(next)));
  EXPECT_THAT(Playing(), testing::Contains(testing::HasSubstr("TurnPage")));
}

// The page arrows of the map, the story row and the skin row all wear the shared return picture, the next one mirrored.
TEST_F(LogicFourGameTest, EveryPageArrowWearsTheSharedReturnPicture) {
  ASSERT_TRUE(OpenMap("3", "4"));
  const auto map = LogicFourListManager::Instance();
  const Sprite& shared = LoadResources::ins().returnBtn;
  ASSERT_TRUE(shared);
  const auto wears = [&](Node& arrow, float angle) {
    SCOPED_TRACE(arrow.parent()->name + "/" + arrow.name);
    EXPECT_TRUE(RunUntil([&] { return arrow.Get<Image>()->sprite() == shared; }, 5));
    EXPECT_EQ(arrow.rotation.y, angle);
  };
  wears(map->previous->node(), 0);
  wears(map->next->node(), 180);
  for (const auto& [button, row] : {std::pair{map->story, map->storyList}, std::pair{map->skin, map->skinList}}) {
    ASSERT_TRUE(Do(demo::Tap(button->node())));
    ASSERT_TRUE(RunUntil([&] { return row->activeInTree(); }, 5));
    wears(*row->Find("Sheet/pre"), 0);
    wears(*row->Find("Sheet/next"), 180);
    RunFor(1.5);
    ASSERT_TRUE(Do(demo::Tap(*row->Find("Sheet/close"))));
    ASSERT_TRUE(RunUntil([&] { return !row->activeInTree(); }, 5));
  }
}

TEST_F(LogicFourGameTest, TheHiddenLayButtonLaysTheComputersPieceAndOnlyTriesTheChilds) {
  ASSERT_TRUE(OpenMap("3", "4"));
  ASSERT_TRUE(OpenLevel(3));
  // The computer's piece object over cell 44, the child's over cell 22, both lying right.
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(44))));
  game().yourItem->node().position = game().myItem->node().position;
  game().yourItem->node().rotation.z = 0;
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(22))));
  ASSERT_EQ(game().pieceCell(), 22);
  game().yourOkButton->node().SetActive(true);
  ASSERT_TRUE(Do(demo::Tap(game().yourOkButton->node())));
  EXPECT_EQ(game().board().At(44), logicfour::kComputer);
  EXPECT_EQ(game().board().At(45), logicfour::kComputer);
  EXPECT_EQ(game().board().At(22), logicfour::kEmpty);
  EXPECT_EQ(std::string(game().yourSurplusNumbers->text), "19个");
  EXPECT_EQ(std::string(game().mySurplusNumbers->text), "20个");
  // The child's piece fitted, so the turn went over.
  EXPECT_FALSE(LogicFourTurns::Instance().isMeHandleOne);
  EXPECT_FALSE(game().myItem->node().active());
}

// The computer's search on demand lays only while no piece is down since the computer's turn began; the child's piece
// counts, so a press between the child's piece and the computer's turn lays nothing, though a placement beside the
// computer's two pieces would make it a run, and the turn still lays one piece.
TEST_F(LogicFourGameTest, TheComputersSearchOnDemandLaysNothingOnceTheChildHasLaid) {
  AddLevel("logicfour-computer-pair", [](int cell) { return cell == 33 || cell == 34 ? "1" : "0"; }, "1");
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-computer-pair"));
  ASSERT_TRUE(OpenLevel(5));
  ASSERT_EQ(Laid(), 2);
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(0))));
  ASSERT_TRUE(Do(demo::Tap(game().myOkButton->node())));
  ASSERT_EQ(Laid(), 4);
  game().AIButton->node().SetActive(true);
  ASSERT_TRUE(Do(demo::Tap(game().AIButton->node())));
  EXPECT_EQ(Laid(), 4);
  const std::string before = game().yourSurplusNumbers->text;
  RunFor(2.1);
  EXPECT_EQ(Laid(), 6);
  EXPECT_NE(std::string(game().yourSurplusNumbers->text), before);
  ASSERT_TRUE(Do(demo::Tap(game().AIButton->node())));
  EXPECT_EQ(Laid(), 6);
}

TEST_F(LogicFourGameTest, AChildsNewRunGetsAFrameOnEachCellAndAStarAtItsMiddleOnce) {
  // Two child cells at the bottom left; the child's piece on the next two makes a run of four.
  AddLevel(
      "logicfour-first-run",
      [](int cell) {
        return cell == 70 || cell == 71 ? "2" : cell >= 72 && cell < 76 ? "0" : cell >= 60 && cell < 66 ? "0" : "3";
      },
      "1");
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-first-run"));
  ASSERT_TRUE(OpenLevel(5));
  const auto shown = [](const std::vector<Handle<SkeletonView>>& pool) {
    std::vector<Vec2> at;
    for (const auto& mark : pool) {
      if (mark->node().activeInTree()) at.push_back(demo::CenterOf(mark->node()));
    }
    return at;
  };
  ASSERT_TRUE(RunUntil([this] { return game().scoreFrames().size() == 64 && game().scoreStars().size() == 16; }, 10));
  EXPECT_TRUE(shown(game().scoreFrames()).empty());
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(72))));
  ASSERT_EQ(game().pieceCell(), 72);
  ASSERT_TRUE(Do(demo::Tap(game().myOkButton->node())));
  EXPECT_EQ(game().myScore(), 1);
  const std::vector<Vec2> frames = shown(game().scoreFrames()), stars = shown(game().scoreStars());
  ASSERT_EQ(frames.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(frames[static_cast<size_t>(k)].x, game().CellOnScreen(70 + k).x, 1) << k;
    EXPECT_NEAR(frames[static_cast<size_t>(k)].y, game().CellOnScreen(70 + k).y, 1) << k;
  }
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_NEAR(stars[0].x, (game().CellOnScreen(71).x + game().CellOnScreen(72).x) / 2, 1);
  EXPECT_NEAR(stars[0].y, game().CellOnScreen(71).y, 1);

  // The computer's reply and the child's next move do not show the run again.
  ASSERT_TRUE(RunUntil([] { return LogicFourTurns::Instance().isMeHandleOne; }, 10));
  RunFor(3);
  ASSERT_TRUE(shown(game().scoreFrames()).empty());
  const int free = game().board().At(74) == logicfour::kEmpty && game().board().At(75) == logicfour::kEmpty ? 74 : 60;
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(free))));
  ASSERT_TRUE(Do(demo::Tap(game().myOkButton->node())));
  EXPECT_TRUE(shown(game().scoreFrames()).empty());
  EXPECT_TRUE(shown(game().scoreStars()).empty());
}

TEST_F(LogicFourGameTest, EachMoveSoundsTheLevelsOwnClip) {
  using testing::Contains;
  using testing::HasSubstr;
  using testing::Not;
  ASSERT_TRUE(OpenMap("3", "4"));
  ASSERT_TRUE(OpenLevel(3));
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(22))));
  EXPECT_THAT(Playing(), Contains(HasSubstr("_putPieceAudio_")));
  RunFrames(2);
  ASSERT_TRUE(Do(demo::Tap(game().myItem->node())));
  EXPECT_THAT(Playing(), Contains(HasSubstr("_rotateAudio_")));
  EXPECT_EQ(game().pieceRotation(), 270);
  ASSERT_TRUE(Do(demo::Tap(game().myOkButton->node())));
  RunFor(0.4);
  EXPECT_THAT(Playing(), Not(Contains(HasSubstr("_aiPlayAudio_"))));
  RunFor(0.2);
  EXPECT_THAT(Playing(), Contains(HasSubstr("_aiPlayAudio_")));
  RunFor(1.45);
  EXPECT_THAT(Playing(), Contains(HasSubstr("_userPlayAudio_")));
  ASSERT_TRUE(RunUntil([this] { return game().myTakeBackButton2->interactable; }, 1));
  ASSERT_TRUE(Do(demo::Tap(game().myTakeBackButton2->node())));
  EXPECT_THAT(Playing(), Contains(HasSubstr("_regretAudio_")));
}

TEST_F(LogicFourGameTest, AConfirmThatEndsTheGameIsFollowedByNoTurnVoice) {
  AddNearlyFullLevel("logicfour-nearly-over", false);
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-nearly-over"));
  ASSERT_TRUE(OpenLevel(5));
  LayLastPiece();
  ASSERT_TRUE(game().isOver());
  for (int frame = 0; frame < 60; ++frame) {
    RunFor(1.0 / 60);
    ASSERT_THAT(Playing(), testing::Not(testing::Contains(testing::HasSubstr("_aiPlayAudio_")))) << frame;
  }
}

// The confirm that ends the game leaves the board as it is: the take-back is not lit over the end, and a tap on it
// after the computer's empty turn takes nothing back.
TEST_F(LogicFourGameTest, ATakeBackAfterTheConfirmThatEndedTheGameTakesNothingBack) {
  AddNearlyFullLevel("logicfour-over-then-back", true);
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-over-then-back"));
  ASSERT_TRUE(OpenLevel(5));
  LayLastPiece();
  ASSERT_TRUE(game().isOver());
  const logicfour::Board over = game().board();
  const int mine = game().myScore(), yours = game().yourScore();
  EXPECT_FALSE(game().myTakeBackButton2->interactable);
  RunFor(2.2);
  ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(game().myTakeBackButton2->node()))));
  EXPECT_EQ(game().board().values(), over.values());
  EXPECT_EQ(game().myScore(), mine);
  EXPECT_EQ(game().yourScore(), yours);
  EXPECT_EQ(std::string(game().textMyScore->text), std::to_string(mine));
  EXPECT_FALSE(game().myTakeBackButton2->interactable);
  // Nor does the finished board take the child's piece again.
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(40))));
  EXPECT_FALSE(game().myItem->node().active());
  EXPECT_FALSE(game().redFrame->node().active());
}

// The computer's move that fills the board puts the take-back out too: it was lit by the child's confirm before it,
// and over a finished board it would promise a move that can no longer be taken back.
TEST_F(LogicFourGameTest, TheComputersMoveThatEndsTheGamePutsTheTakeBackOut) {
  AddLevel("logicfour-computer-ends", [](int cell) { return cell >= 76 ? "0" : "3"; }, "1");
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-computer-ends"));
  ASSERT_TRUE(OpenLevel(5));
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(76))));
  ASSERT_EQ(game().pieceCell(), 76);
  ASSERT_TRUE(Do(demo::Tap(game().myOkButton->node())));
  RunFor(0.5);
  ASSERT_FALSE(game().isOver());
  ASSERT_TRUE(RunUntil([&] { return game().isOver(); }, 5));
  EXPECT_FALSE(game().myTakeBackButton2->interactable);
  RunFrames(2);
  EXPECT_TRUE(game().myTakeBackButton2->node().Get<Image>()->sprite() == LoadResources::ins().spriteTakeBackGray);
}

// The finished board draws every run that scored, the child's and the computer's, as a line on its cells, and
// keeps them up until the scene is left.
TEST_F(LogicFourGameTest, TheFinishedBoardDrawsALineOnEveryCellOfEveryScoredRun) {
  AddNearlyFullLevel("logicfour-over-lines", true);
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-over-lines"));
  ASSERT_TRUE(OpenLevel(5));
  LayLastPiece();
  ASSERT_TRUE(game().isOver());
  const auto shownLines = [&] {
    std::set<std::string> shown;
    for (Image* line : game().lineLayer->AllBelow<Image>()) {
      if (line->node().activeInTree() && line->color.a > 0.99f && line->sprite().texture) {
        shown.insert(line->node().name);
      }
    }
    return shown;
  };
  std::set<std::string> scored;
  int childCells = 0;
  for (int cell = 0; cell < game().board().size(); ++cell) {
    for (const logicfour::Direction direction : logicfour::kDirections) {
      const bool child = game().marks().IsNew(logicfour::kChildOver, direction, cell);
      childCells += child;
      if (child || game().marks().IsNew(logicfour::kComputerOver, direction, cell)) {
        scored.insert(fmt::format("Line{}_{}", static_cast<int>(direction), cell));
      }
    }
  }
  EXPECT_GE(childCells, 4);
  RunFor(3.6);
  EXPECT_EQ(shownLines(), scored);
  RunFor(4);
  EXPECT_EQ(shownLines(), scored);
}

TEST_F(LogicFourGameTest, APieceDroppedOffTheBoardGoesBackToTheCellItLastSnappedTo) {
  ASSERT_TRUE(OpenMap("3", "4"));
  ASSERT_TRUE(OpenLevel(3));
  ASSERT_TRUE(Do(demo::TapAt(game().CellOnScreen(22))));
  ASSERT_EQ(game().pieceCell(), 22);
  RunFrames(2);
  // Three rows above the top row.
  const Vec2 top = game().CellOnScreen(2), off = top + 3.f * (top - game().CellOnScreen(12));
  ASSERT_TRUE(Do(demo::DragBy(game().myItem->node(), off - game().CellOnScreen(22))));
  EXPECT_EQ(game().pieceCell(), 22);
  EXPECT_TRUE(game().myItem->node().active());
  EXPECT_TRUE(game().myOkButton->interactable);

  // Dropped on a cell, it stays there.
  ASSERT_TRUE(Do(demo::DragBy(game().myItem->node(), game().CellOnScreen(44) - game().CellOnScreen(22))));
  EXPECT_EQ(game().pieceCell(), 44);
  EXPECT_TRUE(game().myItem->node().active());
}
// Who moves first by the level's order, and what both sides see before the first move: the first mover holds the odd
// piece, and lines of four already on the board score.
struct FirstMove {
  const char* name;
  const char* chessOrder;
  bool childFirst;
  const char *mine, *yours;
};
const FirstMove kFirstMoves[] = {
    {"Child", "1", true, "4个", "3个"},
    {"Computer", "2", false, "3个", "4个"},
};

class EachFirstMove : public LogicFourGameTest, public testing::WithParamInterface<FirstMove> {};

TEST_P(EachFirstMove, TheFirstMoverHoldsTheOddPieceAndPresetLinesScoreAtOnce) {
  const FirstMove& c = GetParam();
  // A computer line in the top row, a child line in the second, and 14 empty cells: 7 pieces.
  AddLevel(
      "logicfour-first-move",
      [](int cell) {
        return cell < 4 ? "1" : cell >= 10 && cell < 14 ? "2" : cell >= 60 && cell < 74 ? "0" : "3";
      },
      c.chessOrder);
  ASSERT_TRUE(OpenMap("5", "6", "logicfour-first-move"));
  LogicFourListManager::Instance()->Click(5);
  ASSERT_TRUE(RunUntilScene("LogicFourGame", 30));
  RunFrames(2);
  EXPECT_EQ(std::string(game().mySurplusNumbers->text), c.mine);
  EXPECT_EQ(std::string(game().yourSurplusNumbers->text), c.yours);
  EXPECT_EQ(std::string(game().textMyScore->text), "1");
  EXPECT_EQ(std::string(game().textYourScore->text), "1");
  ASSERT_TRUE(RunUntil([] { return LogicFourTurns::Instance().isMeHandleOne; }, 10));
  EXPECT_EQ(Laid(), c.childFirst ? 8 : 10);
}

INSTANTIATE_TEST_SUITE_P(Orders, EachFirstMove, testing::ValuesIn(kFirstMoves),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tumbo
