#include <algorithm>

#include "demo/players/players.h"
#include "engine/skeleton/skeleton_view.h"
#include "games/logicfour/logic_four_game.h"
#include "games/logicfour/logic_four_list.h"
#include "games/logicfour/map_rules.h"
#include "ui/pause_window.h"

namespace tumbo::demo {
namespace {

using namespace logicfour;

// What the child has done so far in this run, across the visits of the map.
struct LogicFourVisits {
  int maps = 0;
  bool choseSkin = false, turnedPage = false, playedGuide = false;
};

constexpr float kThinking = 0.6f;
// How long after the last piece the finished board shows its lines, and how far into the result the child looks.
constexpr float kEndLinesShown = 4, kResultShown = 1.5f;
// How long a child looks at a map that shows no levels before going home.
constexpr double kBlankMapPatience = 30;
// The child plays the guide and three levels, one of each difficulty, before it turns a page and leaves.
constexpr int kLevelsPlayed = 3;

Routine PlayTutorial(Handle<LogicFourGameController> game) {
  LogicFourTurns& turns = LogicFourTurns::Instance();
  while (turns.tutorial() && !game->isOver()) {
    const int step = turns.logicFourGuide;
    const ChildStep* action = ChildStepAt(step);
    if (!action || !turns.isMeHandleOne) {
      co_await WaitFor("the guide's next step", [&] { return turns.logicFourGuide != step || game->isOver(); });
      continue;
    }
    co_await RealSeconds(kThinking);
    switch (action->action) {
      case GuideAction::TapCell:
        // A first try off the mark, as a child makes, then the cell the hand shows.
        if (step == 3) co_await TapAt(game->CellOnScreen(0));
        co_await TapAt(game->CellOnScreen(action->accepted.back()));
        break;
      case GuideAction::Confirm:
        co_await Tap(game->myOkButton->node());
        break;
      case GuideAction::TapPiece:
        co_await Tap(game->myItem->node());
        break;
      case GuideAction::TakeBack:
        co_await Tap(game->myTakeBackButton2->node());
        break;
    }
    if (step == 3) Snapshot("guided");
    co_await WaitFor("the guide to take the step", [&] { return turns.logicFourGuide != step || game->isOver(); });
  }
}

// The cells where some piece still fits, in order.
std::vector<int> Candidates(const Board& board) {
  std::vector<int> cells;
  for (int cell = 0; cell < board.size(); ++cell) {
    if (std::ranges::any_of(kRotations, [&](int rotation) { return board.Fits(cell, rotation); }))
      cells.push_back(cell);
  }
  return cells;
}

// Puts the piece on `cell` and turns it until it fits, as far as turning at that cell allows. Gives whether it fits.
Task<bool> Place(Handle<LogicFourGameController> game, int cell) {
  const Board& board = game->board();
  co_await TapAt(game->CellOnScreen(cell));
  co_await WaitFor("the piece on the board", [&] { return game->pieceCell() == cell; });
  for (int turn = 0; turn < 4; ++turn) {
    if (board.Fits(cell, game->pieceRotation())) co_return true;
    const int before = game->pieceRotation();
    co_await Tap(game->myItem->node());
    co_await WaitFor("the piece to turn", [&] { return game->pieceRotation() != before || turn > 2; });
  }
  co_return board.Fits(cell, game->pieceRotation());
}

Routine PlayBoard(Handle<LogicFourGameController> game) {
  LogicFourTurns& turns = LogicFourTurns::Instance();
  bool tookBack = false;
  for (int move = 0; !game->isOver(); ++move) {
    co_await WaitFor("the child's turn", [&] { return (turns.isMeHandleOne && turns.isMeHandle) || game->isOver(); });
    if (game->isOver()) break;
    co_await RealSeconds(kThinking);
    if (!tookBack && game->myTakeBackButton2->interactable) {
      tookBack = true;
      co_await Tap(game->myTakeBackButton2->node());
      Snapshot("taken back");
      co_await RealSeconds(kThinking);
    }
    bool placed = false;
    for (const int cell : Candidates(game->board())) {
      // A tap on the piece's other half would turn it rather than move it.
      const auto anchor = game->pieceCell();
      if (anchor && game->myItem->node().active() && game->board().Partner(*anchor, game->pieceRotation()) == cell) {
        continue;
      }
      if ((placed = co_await Place(game, cell))) break;
    }
    if (!placed) {
      co_await WaitFor("the end of the game", [&] { return game->isOver(); });
      break;
    }
    if (move == 1) Snapshot("placed");
    co_await WaitFor("the confirm button", [&] { return game->myOkButton->interactable; });
    co_await Tap(game->myOkButton->node());
    co_await WaitFor("the computer's turn", [&] { return !turns.isMeHandleOne || game->isOver(); });
  }
  // The finished board draws its scored runs a while after the last piece, and the result follows them.
  co_await Seconds(kEndLinesShown);
  Snapshot("over");
  const auto resultShown = [&] {
    if (!game) return false;
    const auto views = game->centerAnimationPosition->AllBelow<SkeletonView>();
    return std::ranges::any_of(views, [](const SkeletonView* view) { return view->node().activeInTree(); });
  };
  co_await WaitFor("the result", [&] { return !game || resultShown(); });
  co_await Seconds(kResultShown);
  if (resultShown()) Snapshot("result");
}

Routine PlayLogicFourGame(Turn) {
  const auto game = co_await See<LogicFourGameController>("the board");
  co_await RealSeconds(1);
  if (LogicFourTurns::Instance().tutorial()) {
    co_await PlayTutorial(game);
  } else {
    co_await PlayBoard(game);
  }
}

Routine Leave() {
  co_await Tap("GameCanvas/GameMainPanel/returnBtn");
  const auto pause = PauseWindow::Instance();
  co_await WaitFor("the quit question", [&] { return pause && pause->isShown(); });
  co_await RealSeconds(kThinking);
  co_await Tap(pause->confirmBtn->node());
}

Routine ChooseSkin(Handle<LogicFourListManager> map) {
  co_await Tap(map->skin->node());
  co_await WaitFor("the skins", [&] { return map->skinList->activeInTree(); });
  co_await RealSeconds(kThinking);
  // Only won skins and those free from the start are shown: a list that the service gives neither leaves the sheet
  // empty, and the child closes it.
  if (Node* item = map->skinList->Find("Sheet/scrollRect/content/Item")) {
    co_await Tap(item->Find("Skin"));
    Snapshot("skins");
  }
  co_await Tap(map->skinList->Find("Sheet/close"));
}

Routine LookAtStories(Handle<LogicFourListManager> map) {
  co_await Tap(map->story->node());
  co_await RealSeconds(2);
  Snapshot("stories");
  co_await Tap(map->storyList->Find("Sheet/close"));
}

Routine PlayLogicFourMap(Turn) {
  LogicFourVisits& visits = Get<LogicFourVisits>();
  const int visit = ++visits.maps;
  const auto map = co_await See<LogicFourListManager>("the level map");
  // Without its level list the map draws nothing, and only its buttons are left.
  Get<Script>().waitingFor = "the level list";
  if (!co_await Until([map] { return map->mapProgress().levelNumber > 0; }, kBlankMapPatience)) {
    Snapshot("no levels");
    co_return co_await Leave();
  }
  // The fireworks over a finished page come before the page is drawn, while the icons still show the last visit. A
  // block of levels whose story the list does not reach yet plays none, and the map, which waits for a story's end
  // only to offer the next page, is drawn once its icons show.
  co_await WaitFor("the map to be drawn", [&] {
    const bool storyOver = map->storyEnd ? map->listDrawn : !map->storyPanel->active();
    return storyOver && map->levelList.back()->color.a > 0;
  });
  co_await RealSeconds(1.5);
  // Back on the map after an error, the level would fail again.
  if (Get<Script>().errorsAnswered > 0) co_return co_await Leave();
  Main& main = Main::Instance();
  // A child placed beyond the first page finds no guide there, whatever the service says of it.
  if (main.passedLevel == "0" && CanTouch(map->guideLevel->node())) {
    // The service that never heard of the guide offers it again, and a child who has played it goes home.
    if (std::exchange(visits.playedGuide, true)) co_return co_await Leave();
    co_return co_await Tap(map->guideLevel->node());
  }
  if (!visits.choseSkin) {
    visits.choseSkin = true;
    co_await LookAtStories(map);
    co_await ChooseSkin(map);
  }
  if (LevelProgress::Instance().previewMode) {
    Snapshot("preview");
    // A service that counts more levels passed than it has keeps the map previewing down to the first page, which has
    // no way back: the child goes home from there.
    if (!CanTouch(map->previous->node())) co_return co_await Leave();
    co_return co_await Tap(map->previous->node());
  }
  if (visit <= kLevelsPlayed + 1) {
    // The level under the arrow is the one to play next. A service that places the child on no level leaves no
    // arrow, and the child tries the first level that answers a touch, or goes home when none does.
    const int level = map->curr_Level() % kIconsPerPage;
    size_t index = level == 0 ? kIconsPerPage - 1 : static_cast<size_t>(level - 1);
    if (map->curr_Level() < 1 && !CanTouch(map->levelList.at(index)->node())) {
      const auto open = std::ranges::find_if(map->levelList, [](const auto& each) { return CanTouch(each->node()); });
      if (open == map->levelList.end()) co_return co_await Leave();
      index = static_cast<size_t>(open - map->levelList.begin());
    }
    // A level outside the service's list of levels does nothing when tapped, such as one counted from no page at all
    // when the service passes the child beyond its last level. Icon i is touch i + 1, since the guide is touch 0.
    const int touch = static_cast<int>(index) + 1;
    const int opened = LevelOfClick(map->curr_Level(), LevelProgress::Instance().currSceneMaxLevel, touch);
    if (opened < 1 || opened > std::ssize(Main::Instance().testDetails)) co_return co_await Leave();
    Handle<Node> icon = map->levelList.at(index)->node();
    co_return co_await Tap(icon);
  }
  if (!visits.turnedPage && map->next->node().active()) {
    visits.turnedPage = true;
    co_return co_await Tap(map->next->node());
  }
  co_await Leave();
}

}  // namespace

void AddLogicFourPlayers(Players& players) {
  players.push_back({"LogicFourList", PlayLogicFourMap});
  players.push_back({"LogicFourGame", PlayLogicFourGame});
}

}  // namespace tumbo::demo
