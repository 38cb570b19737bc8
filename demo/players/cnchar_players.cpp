// The child at the character tests. One who errs taps a wrong card on the first question and watches the cards turn
// and shuffle, and then finds the character every time.
#include "demo/players/players.h"
#include "games/cnchar/test/newer_test.h"
#include "games/cnchar/test/older_test.h"

namespace tumbo::demo {
namespace {

constexpr float kLooking = 0.4f;

bool Clickable(const CharacterTest& game) {
  return game.built && !game.rayCastMask->active() && !game.optionlist.empty() &&
         std::ranges::all_of(game.optionlist, [](const auto& card) { return card && CanTouch(card->node()); });
}

Routine PlayTest(Turn turn) {
  const auto game = co_await See<CharacterTest>("the character test");
  for (int question = 0;; ++question) {
    co_await WaitFor("cards to tap", [game] { return Clickable(*game); });
    co_await RealSeconds(kLooking);
    if (!Clickable(*game)) continue;
    Snapshot("asked");
    const bool wrong = !turn.right && question == 0;
    const auto card = std::ranges::find_if(
        game->optionlist, [wrong](const auto& option) { return (option->node().name == "trueoption") != wrong; });
    co_await Tap((*card)->node());
    co_await RealSeconds(1);
    Snapshot(wrong ? "missed" : "found");
  }
}

}  // namespace

void AddCharacterTestPlayers(Players& players) {
  players.push_back({"ChineseCharacterTestGame2", PlayTest});
  players.push_back({"ChineseCharacterTestGame", PlayTest});
}

}  // namespace tumbo::demo
