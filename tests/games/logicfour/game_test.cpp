#include "demo/players/hands.h"
#include "engine/io/store.h"
#include "games/logicfour/logic_four_game.h"
#include "games/logicfour/logic_four_list.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::Pair;

class LogicFourGameTest : public ModuleTest {
 protected:
  // The first demo lesson's map, for a child who has passed that far.
  bool OpenMap(const std::string& passed = "0", const std::string& located = "0") {
    server.MergeProgress(fmt::format(R"({{"themes": {{"10001/6/14": {{"passedLevel": "{}", "locatedLevel": "{}"}}}}}})",
                                     passed, located));
    StartLesson("logicfour-first");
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

  LogicFourGameController& game() { return *LogicFourGameController::Instance(); }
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

TEST_F(LogicFourGameTest, TheComputerAnswersTwoSecondsAfterAConfirmAndATakeBackUndoesBoth) {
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
  EXPECT_EQ(game().mySurplusNumbers->text, "20个");
  EXPECT_EQ(game().yourSurplusNumbers->text, "20个");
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
  EXPECT_EQ(game().myScore(), 4);
  EXPECT_EQ(game().yourScore(), 1);
  EXPECT_EQ(game().board().EmptyCells(), 1);
  EXPECT_EQ(game().board().At(14), logicfour::kEmpty);
  ASSERT_TRUE(RunUntilScene("LoadScene", 20));
  EXPECT_TRUE(server.Events("logicfour_finish").empty());
}

}  // namespace
}  // namespace tumbo
