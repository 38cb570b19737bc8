// The child in the character park's word games, who names the picture with the right word, or a wrong one first.
#include <set>

#include "demo/players/players.h"
#include "engine/ui/button.h"
#include "games/cnword/cnword_list.h"
#include "games/cnword/trophy_gallery.h"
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

// The levels that the child has played in this run.
struct PlayedLevels {
  std::set<int> levels;
  bool sawTrophies = false;
};

// Plays each open level once, and then goes home.
Routine PickLevel(Turn) {
  const auto list = co_await See<CNWordListMain>("the level list");
  co_await WaitFor("the level buttons",
                   [list] { return list->LevelButton[0]->interactable && CanTouch(list->LevelButton[0]->node()); });
  co_await RealSeconds(1);
  Snapshot("the levels");
  auto& played = Get<PlayedLevels>().levels;
  for (int level = 0; level < CNWordListMain::EverydayLNum; ++level) {
    if (played.contains(level) || !list->LevelButton[level]->interactable) continue;
    played.insert(level);
    co_await Tap(list->LevelButton[level]->node());
    co_return;
  }
  if (!Get<PlayedLevels>().sawTrophies) {
    Get<PlayedLevels>().sawTrophies = true;
    co_await Tap(list->AchievementButton->node());
    co_return;
  }
  co_await Tap(list->ReturnButton->node());
}

// Leafs through every page of past trophies, one back, and returns to the list.
Routine LookAtTrophies(Turn) {
  const auto gallery = co_await See<CNWordCupMain>("the trophy gallery");
  co_await RealSeconds(1);
  Snapshot("the trophies");
  while (gallery->RightButton->node().active()) {
    co_await Tap(gallery->RightButton->node());
    co_await RealSeconds(0.6f);
  }
  Snapshot("the last page");
  if (gallery->LeftButton->node().active()) co_await Tap(gallery->LeftButton->node());
  co_await RealSeconds(0.6f);
  co_await Tap(gallery->ReturnButton->node());
}

}  // namespace

void AddCnwordPlayers(Players& players) {
  players.push_back({"CNWordList", PickLevel});
  players.push_back({"CNWordCup", LookAtTrophies});
  for (const auto& park : {cnword::kFirstPark, cnword::kRevampedPark}) {
    players.push_back({park.scene, PlayWordChoice});
  }
}

}  // namespace tumbo::demo
