// The child in the character park's word games, who names the picture with the right word or a wrong one, as the
// run's answers say for each question of the level.
#include <set>

#include "demo/players/players.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "games/cnword/cnword_list.h"
#include "games/cnword/trophy_gallery.h"
#include "games/cnword/word_choice.h"
#include "games/cnword/word_drive.h"
#include "games/cnword/word_multi.h"

namespace tumbo::demo {
namespace {

// The tiles once their words are on them and they take taps.
// Each tile has been given its word, and shows it: a word that the lesson left empty leaves its tile blank, and the
// child may tap it all the same.
bool TilesReady(const WordChoiceGame& game) {
  if (game.loadpage->active() || game.RayCastMask->active() || std::ssize(game.option) != cnword::kTiles ||
      game.choiceList.size() != game.option.size()) {
    return false;
  }
  for (size_t i = 0; i < game.option.size(); ++i) {
    const Handle<WordOptions>& tile = game.option[i];
    const std::string& word = game.choiceList[i];
    if (!tile || (tile->node().name != word && !tile->isRight()) || tile->wordtext->text != word ||
        !CanTouch(tile->node())) {
      return false;
    }
  }
  return true;
}

// A check that names none of the words leaves no tile right: the child taps one all the same, which is judged wrong.
Handle<Node> FindTile(const WordChoiceGame& game, bool right) {
  for (const Handle<WordOptions>& tile : game.option) {
    if (tile->isRight() == right) return tile->node();
  }
  if (right && !game.option.empty()) return game.option.front()->node();
  throw std::runtime_error(right ? "no tile is the answer" : "every tile is the answer");
}

bool MultiReady(const MainGameWordMulti& game) {
  return !game.loadpage->active() && !game.initialpage->active() && !game.RayCastMask->active() &&
         !game.option.empty() && game.option.size() == game.choiceList.size() &&
         std::abs(game.optionParent->position.x) < 1 &&
         std::ranges::all_of(game.option, [](const auto& tile) { return CanTouch(tile->node()); });
}

// Five turns, each as the answers say for its number.
Routine PlayWordMulti(Handle<MainGameWordMulti> game, Turn turn) {
  co_await WaitFor("the go button", [game] { return !game->loadpage->active() && CanTouch(game->btn_letgo->node()); });
  Snapshot("the story");
  co_await Tap(game->btn_letgo->node());
  for (int played = 0; played < cnword::kMultiTurns; ++played) {
    const int turnNumber = game->Progress().topicindex;
    co_await WaitFor("the tiles", [game] { return MultiReady(*game); });
    co_await RealSeconds(0.4f);
    Snapshot("asked");
    const bool right = turn.Right(static_cast<size_t>(turnNumber));
    std::vector<Handle<Node>> picks;
    for (const auto& tile : game->option) {
      if (tile->rightKey) picks.push_back(tile->node());
    }
    if (!right) {
      for (const auto& tile : game->option) {
        if (!tile->rightKey) picks.back() = tile->node();
      }
    }
    for (const Handle<Node>& pick : picks) {
      co_await Tap(pick);
      co_await RealSeconds(0.3f);
    }
    co_await RealSeconds(0.6f);
    Snapshot("judged");
    if (played + 1 < cnword::kMultiTurns) {
      co_await WaitFor("the next turn", [game, turnNumber] { return game->Progress().topicindex != turnNumber; });
    }
  }
}

// The cards of the word, a row each, in the order that the road brings them.
std::vector<Handle<TriggerCarDrive>> WordCards(const MainGameWordDrive& game) {
  std::vector<Handle<TriggerCarDrive>> cards;
  for (const Handle<TriggerCarDrive>& card : game.option) {
    if (card->key == std::string_view(game.target.key)) cards.push_back(card);
  }
  std::ranges::sort(cards, {}, [](const auto& card) { return card->node().position.x; });
  return cards;
}

// Another word of the word's row, in the car's own lane when there is one there, so that the car crosses no lane of
// the word on its way; else the nearest lane's. A card belongs to the row of the word card nearest it on the road.
Handle<TriggerCarDrive> WrongCard(const MainGameWordDrive& game, const std::vector<Handle<TriggerCarDrive>>& words,
                                  const Handle<TriggerCarDrive>& word) {
  const auto along = [](const Handle<TriggerCarDrive>& card) { return card->node().position.x; };
  const auto lane = [&](const Handle<TriggerCarDrive>& card) {
    return std::abs(card->node().position.y * game.ratio - game.laneTarget);
  };
  Handle<TriggerCarDrive> best;
  for (const Handle<TriggerCarDrive>& card : game.option) {
    if (card->key == std::string_view(game.target.key)) continue;
    const auto row =
        std::ranges::min_element(words, {}, [&](const auto& w) { return std::abs(along(w) - along(card)); });
    if (*row != word) continue;
    if (!best || lane(card) < lane(best)) best = card;
  }
  return best;
}

// A card is behind once the car has gone by it whole, so that a change of lane no longer touches it: half a car and
// half a card, in design units, past the car's middle.
constexpr float kClearOfCar = 300;

bool Behind(const MainGameWordDrive& game, const Handle<TriggerCarDrive>& card) {
  return !card || !card->wordtxt->node().active() ||
         card->node().worldPosition().x + kClearOfCar * game.ratio < game.Skeleton_feedback->node().worldPosition().x;
}

// Steers, row by row, into the card of the word or into another word, as the answers say for the row.
Routine PlayWordDrive(Handle<MainGameWordDrive> game, Turn turn) {
  co_await WaitFor("the intro", [game] { return game->initialpage && game->initialpage->active(); });
  co_await RealSeconds(1.5f);
  Snapshot("the story");
  co_await WaitFor("the word card", [game] { return !game->initialpage && game->mainpage->active(); });
  co_await RealSeconds(0.8f);
  Snapshot("the word");
  co_await WaitFor("the road", [game] { return !game->RayCastMask->active(); });
  const auto words = WordCards(*game);
  // A slow road is the game going on by itself, however long it takes; one that stops is a game that stopped.
  const auto road = [game]() -> std::vector<int> {
    if (!game || !game->bgparent) return {};
    return {static_cast<int>(game->bgparent->position.x)};
  };
  bool shown = false;
  for (size_t row = 0; row < words.size() && game->mainpage; ++row) {
    const Handle<TriggerCarDrive> word = words[row];
    const Handle<TriggerCarDrive> aim = turn.Right(row) ? word : WrongCard(*game, words, word);
    while (game->mainpage && aim && !Behind(*game, aim)) {
      const float wanted = aim->node().position.y * game->ratio;
      if (std::abs(wanted - game->laneTarget) <= 1) break;
      co_await Tap(wanted > game->laneTarget ? game->btn_Upward->node() : game->btn_down->node());
      co_await RealSeconds(game->Lanetime + 0.1f);
    }
    if (!shown && game->ismove) {
      shown = true;
      Snapshot("driving");
    }
    // On to the next row once this one's cards are hit, or have gone by.
    co_await FollowUntil("the card", [game, word, aim] { return Behind(*game, word) && Behind(*game, aim); }, road);
  }
  co_await FollowUntil("the finish", [game] { return !game->mainpage; }, road);
  co_await RealSeconds(1);
  Snapshot("the finish");
}

Routine PlayWordChoice(Turn turn) {
  co_await WaitFor("a word game", [] {
    return !Visible<WordChoiceGame>().empty() || !Visible<MainGameWordMulti>().empty() ||
           !Visible<MainGameWordDrive>().empty();
  });
  if (const auto multi = Visible<MainGameWordMulti>(); !multi.empty()) {
    co_await PlayWordMulti(multi.front(), turn);
    co_return;
  }
  if (const auto drive = Visible<MainGameWordDrive>(); !drive.empty()) {
    co_await PlayWordDrive(drive.front(), turn);
    co_return;
  }
  const Handle<WordChoiceGame> game = Visible<WordChoiceGame>().front();
  co_await WaitFor("the words", [game] { return TilesReady(*game); });
  co_await RealSeconds(0.5f);
  Snapshot("asked");
  const bool right = turn.Right(static_cast<size_t>(game->park.Progress().topicindex));
  co_await Tap(FindTile(*game, right));
  co_await RealSeconds(1);
  Snapshot("answered");
  // The revamped park asks again until the answer is right.
  if (!right && game->park.revamped) {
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
  // On a first visit the calendar shows a placeholder day, is cleared and then types today in; the picture waits for
  // today.
  const std::string today = fmt::format("{}月{}日", list->month, list->day);
  co_await WaitFor("today on the calendar", [list, today] { return list->DateText->text == today; });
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
