// The child in the character park's word games, who names the picture with the right word, or a wrong one first.
#include "demo/players/players.h"
#include "games/cnword/word_choice.h"

namespace tumbo::demo {
namespace {

// The tiles once their words are on them and they take taps.
bool TilesReady(const WordChoiceGame& game) {
  return !game.loadpage->active() && !game.RayCastMask->active() && std::ssize(game.option) == cnword::kTiles &&
         std::ranges::all_of(game.option, [](const Handle<WordOptions>& tile) {
           return tile && !tile->wordtext->text.empty() && CanTouch(tile->node());
         });
}

Handle<Node> FindTile(const WordChoiceGame& game, bool right) {
  for (const Handle<WordOptions>& tile : game.option) {
    if (tile->isRight() == right) return tile->node();
  }
  throw std::runtime_error(right ? "no tile is the answer" : "every tile is the answer");
}

Routine PlayWordChoice(Turn turn) {
  co_await WaitFor("a word game", [] { return !Visible<WordChoiceGame>().empty(); });
  const Handle<WordChoiceGame> game = Visible<WordChoiceGame>().front();
  co_await WaitFor("the words", [game] { return TilesReady(*game); });
  co_await RealSeconds(0.5f);
  Snapshot("asked");
  co_await Tap(FindTile(*game, turn.right));
  co_await RealSeconds(1);
  Snapshot("answered");
  // The revamped park asks again until the answer is right.
  if (!turn.right && game->park.revamped) {
    co_await WaitFor("the words again", [game] { return TilesReady(*game); });
    co_await Tap(FindTile(*game, true));
  }
}

}  // namespace

void AddCnwordPlayers(Players& players) {
  for (const auto& park : {cnword::kFirstPark, cnword::kRevampedPark}) {
    players.push_back({park.scene, PlayWordChoice});
  }
}

}  // namespace tumbo::demo
