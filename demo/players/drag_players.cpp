// The children who play the drag games and the jigsaw.
#include "demo/players/players.h"
#include "games/drag/drag_game.h"
#include "games/drag/drag_small_game.h"
#include "games/drag/puzzle_manager.h"

namespace tumbo::demo {
namespace {

template <class Piece>
Handle<Piece> FirstWhere(const std::function<bool(int key)>& test) {
  for (const auto& piece : Visible<Piece>()) {
    if (test(piece->key)) return piece;
  }
  return {};
}

// The first piece on show whose key passes the test. Where none does, a child still makes a move: the first piece on
// show, so that the question is judged on what the child could do.
template <class Piece>
Handle<Node> PieceWhere(const std::function<bool(int key)>& test) {
  if (const auto fits = FirstWhere<Piece>(test)) return fits->node();
  const auto pieces = Visible<Piece>();
  if (pieces.empty()) throw std::runtime_error("no piece is left to drag");
  return pieces.front()->node();
}

template <class Piece>
Handle<Node> PieceWithKey(int wanted) {
  return PieceWhere<Piece>([=](int key) { return key == wanted; });
}

Routine PlayOlderDrag(Turn turn) {
  const auto [first, second] = DragGameController::Instance()->cards;
  co_await Drag(PieceWithKey<SelectAreaItem>(first->answer), first->node());
  co_await Drag(PieceWhere<SelectAreaItem>([&](int key) { return (key == second->answer) == turn.right; }),
                second->node());
}

Routine FillCells(Handle<SmallAgeDragGame> game, Turn turn) {
  const auto& answers = game->testDetail().quesContents->answerList;
  const auto cellOf = [&](int key) { return game->mainGroupTransform->Find(fmt::format("mask/ImageGroup/{}", key)); };
  if (!turn.right) co_await Drag(PieceWithKey<SmallAgeDragGameItem>(answers.front().key), cellOf(answers.back().key));
  for (const auto& answer : answers) co_await Drag(PieceWithKey<SmallAgeDragGameItem>(answer.key), cellOf(answer.key));
}

Routine PlayYoungerDrag(Turn turn) {
  const auto game = SmallAgeDragGame::Instance();
  co_await WaitFor("the question to be asked", [game] { return game->wasAsked(); });
  if (game->rule() == DropRule::EachToItsCell) co_return co_await FillCells(game, turn);

  const auto wrongOne = FirstWhere<SmallAgeDragGameItem>([&](int key) { return game->isWrongOption(key); });
  if (!turn.right && wrongOne) co_await Drag(wrongOne->node(), game->mainGroupTransform);
  co_await Drag(PieceWhere<SmallAgeDragGameItem>([&](int key) { return !game->isWrongOption(key); }),
                game->mainGroupTransform);
}

Routine PlayDrag(Turn turn) {
  const auto piece = co_await See<Draggable>("something to drag");
  // A board of a kind that the game does not have shows its options at no size.
  if (piece->isSmallAge && SmallAgeDragGame::Instance()->rule() == DropRule::None) {
    co_return co_await LeaveTheEmptyQuestion();
  }
  co_await WaitFor("the game to begin", [piece] { return CanTouch(piece->node()); });
  co_await (piece->isSmallAge ? PlayYoungerDrag(turn) : PlayOlderDrag(turn));
}

Routine PlayPuzzle(Turn turn) {
  co_await See<DragItem>("the pieces");
  const auto puzzle = PuzzlesManager::Instance();
  bool leaveOneOut = !turn.right;
  for (const auto& cell : puzzle->targetItems) {
    if (!cell->isHole() || std::exchange(leaveOneOut, false)) continue;
    // Then the child confirms what there is.
    if (Visible<DragItem>().empty()) break;
    co_await Drag(PieceWithKey<DragItem>(cell->position), cell->node());
  }
  co_await Tap(puzzle->submitBtn->node());
}

}  // namespace

void AddDragPlayers(Players& players) {
  players.push_back({"DragGame", PlayDrag});
  players.push_back({"PuzzleGame", PlayPuzzle});
}

}  // namespace tumbo::demo
