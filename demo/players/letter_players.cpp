#include "core/theme_state.h"
#include "demo/players/players.h"
#include "games/letter/biscuit_game.h"
#include "games/letter/letter_theme.h"
#include "ui/alert_panel.h"
#include "ui/walking_map.h"

namespace tumbo::demo {
namespace {

constexpr float kLooking = 1.5f;

// Plays the level the mascot stands at, and leaves for the host once a level has been finished.
Routine PlayMap(Turn) {
  const auto map = co_await See<gamelevelistMain>("the level map");
  co_await WaitFor("the mascot", [map] { return map->tumbo->node().activeInTree(); });
  co_await RealSeconds(kLooking);
  co_await WaitFor("the end of the walk", [map] { return !map->RayCastMask->active(); });
  Snapshot("map");
  if (GlobalControlLetter::Instance().isglobalendgame || map->CurrentPosLevel > map_rules::kMaxLevel) {
    co_await Tap(map->btn_return->node());
    co_await WaitFor("the quit dialog", [] { return AlertPanel::Instance() && AlertPanel::Instance()->isShown(); });
    co_await RealSeconds(kLooking);
    co_await Tap(AlertPanel::Instance()->confirmBtn->node());
    co_return;
  }
  co_await Tap(map->levelViews.at(std::max(map->CurrentPosLevel, 1) - 1)->node());
}

// Presses while a biscuit stands under the stamp. A child who errs presses too early once, and twice on one biscuit.
Routine PlayBiscuits(Turn turn) {
  const auto game = co_await See<MainGame>("the biscuit factory");
  bool erred = false;
  while (game) {
    co_await WaitFor("a biscuit under the stamp", [game] {
      return !game || (game->TruePos->isTrigger && !game->istrue && game->Option->interactable);
    });
    if (!game) co_return;
    if (!turn.right && !erred) {
      co_await Tap(game->Option->node());
      co_await RealSeconds(0.1);
    }
    if (!game->istrue) co_await Tap(game->Option->node());
    Snapshot("stamped");
    if (!turn.right && !std::exchange(erred, true)) {
      co_await WaitFor("the button", [game] { return !game || game->Option->interactable; });
      if (game && game->TruePos->isTrigger) co_await Tap(game->Option->node());
    }
    co_await WaitFor("the biscuit to move on", [game] { return !game || !game->TruePos->isTrigger; });
    Snapshot("letter");
  }
}

}  // namespace

void AddLetterPlayers(Players& players) {
  players.push_back({kLetterMap.scene, PlayMap});
  players.push_back({kPinyinMap.scene, PlayMap});
  players.push_back({kLetters.gameScene, PlayBiscuits});
  players.push_back({kPinyin.gameScene, PlayBiscuits});
}

}  // namespace tumbo::demo
