#include "core/theme_state.h"
#include "demo/players/players.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/letter/adventure_game.h"
#include "games/letter/airship_choice.h"
#include "games/letter/airship_hub.h"
#include "games/letter/balloon_game.h"
#include "games/letter/biscuit_game.h"
#include "games/letter/bridge_game.h"
#include "games/letter/letter_theme.h"
#include "games/letter/penalty_game.h"
#include "games/letter/song_game.h"
#include "ui/alert_panel.h"
#include "ui/pause_window.h"
#include "ui/walking_map.h"

namespace tumbo::demo {
namespace {

constexpr float kLooking = 1.5f;

Routine GoHome(Handle<gamelevelistMain> map) {
  co_await Tap(map->btn_return->node());
  co_await WaitFor("the quit dialog", [] { return AlertPanel::Instance() && AlertPanel::Instance()->isShown(); });
  co_await RealSeconds(kLooking);
  co_await Tap(AlertPanel::Instance()->confirmBtn->node());
}

// Plays the level the mascot stands at, and leaves for the host once a level has been finished, or once an error has
// led back to the map: a level whose file fails for good would fail again.
Routine PlayMap(Turn) {
  const auto map = co_await See<gamelevelistMain>("the level map");
  co_await WaitFor("the mascot", [map] { return map->tumbo->node().activeInTree(); });
  co_await RealSeconds(kLooking);
  co_await WaitFor("the end of the walk", [map] { return !map->RayCastMask->active(); });
  Snapshot("map");
  // The child plays on from level to level, and goes home once one is left unfinished or the box is reached.
  const auto& letters = GlobalControlLetter::Instance();
  const bool playedOne = letters.Globallevel != 0;
  const bool failed = Get<Script>().errorsAnswered > 0;
  // The box opens as the walk to it ends, and the child watches it open.
  if (map->CurrentPosLevel > map_rules::kMaxLevel) {
    co_await WaitFor("the box to open", [map] {
      return !map || map->treabox->Current().name() != "open" || map->treabox->Current().IsDone();
    });
    Snapshot("treasure");
  }
  if ((playedOne && !letters.isglobalendgame) || map->CurrentPosLevel > map_rules::kMaxLevel || failed) {
    co_return co_await GoHome(map);
  }
  // A finished level that opened no other leaves the mascot where it was: the child tries the next level then.
  const int played = LevelProgress::Instance().CurrQuesIndex;
  const bool stayed = playedOne && map->CurrentPosLevel == played && played < map_rules::kMaxLevel;
  const int level = stayed ? played + 1 : std::max(map->CurrentPosLevel, 1);
  const int errors = Get<Script>().errorsAnswered;
  co_await Tap(map->levelViews.at(level - 1)->node());
  // A level that is not open yet says so, and the child goes home.
  co_await WaitFor("the level to open", [map, errors] { return !map || Get<Script>().errorsAnswered > errors; });
  if (!map) co_return;
  co_await WaitFor("the window to close", [] { return !AlertPanel::Instance()->isShown(); });
  co_await GoHome(map);
}

// Presses while a biscuit stands under the stamp. A child who errs presses too early once, and twice on one biscuit.
Routine PlayBiscuits(Handle<MainGame> game, Turn turn) {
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

// A child who errs picks the first companion, the others the second.
Routine PlayAirshipChoice(Handle<AirshipChoice> choice, Turn turn) {
  co_await WaitFor("the professor's question", [choice] { return !choice || choice->arrowparent->active(); });
  if (!choice) co_return;
  Snapshot("companions");
  co_await Tap(choice->persons.at(turn.right ? 1 : 0)->node());
}

// Sings for a few seconds, listens to the take, and closes; a child who errs shares the song instead.
Routine PlaySong(Handle<MainGameLetterSong> song, Turn turn) {
  co_await WaitFor("the avatars", [song] { return !song || !song->titlemask->active(); });
  co_await RealSeconds(kLooking);
  if (!song) co_return;
  Snapshot("avatars");
  co_await Tap(song->icons.at(turn.right ? 1 : 0)->node());
  co_await WaitFor("the record button", [song] { return !song || CanTouch(song->recordButton->node()); });
  co_await RealSeconds(kLooking);
  Snapshot("record page");
  co_await Tap(song->recordButton->node());
  co_await RealSeconds(3);
  Snapshot("singing");
  // The record button has gone while the child sings: the take ends with the record page's close button.
  co_await Tap(song->btn_recordclose->node());
  co_await WaitFor("the end page", [song] { return !song || CanTouch(song->btn_backplay->node()); });
  co_await RealSeconds(kLooking);
  Snapshot("end page");
  co_await Tap(song->btn_backplay->node());
  co_await WaitFor("the replay", [song] { return !song || song->RecordPage->active(); });
  co_await WaitFor("the end page again", [song] { return !song || CanTouch(song->btn_close->node()); });
  if (turn.right) co_return co_await Tap(song->btn_close->node());
  co_await Tap(song->btn_share->node());
  co_await WaitFor("the share buttons", [song] { return !song || CanTouch(song->btn_sharefri->node()); });
  co_await RealSeconds(kLooking);
  Snapshot("share");
  co_await Tap(song->btn_sharefri->node());
}

// The game scene shows the canvas of the level's game.
Routine PlayLevel(Turn turn) {
  const auto shown = [] {
    return !Visible<MainGame>().empty() || !Visible<AirshipChoice>().empty() || !Visible<MainGameLetterSong>().empty();
  };
  // A level of a template that the scene does not know shows no game, only the way back to the map, where the child
  // goes home.
  co_await RealSeconds(kLooking);
  if (!shown()) {
    Snapshot("no game");
    co_await Tap("GameCanvas/UIControl/ReturnBtn");
    co_await WaitFor("the pause window", [] { return PauseWindow::Instance() && PauseWindow::Instance()->isShown(); });
    ++Get<Script>().errorsAnswered;
    co_return co_await Tap(PauseWindow::Instance()->confirmBtn->node());
  }
  if (const auto songs = Visible<MainGameLetterSong>(); !songs.empty()) co_await PlaySong(songs.front(), turn);
  if (const auto games = Visible<MainGame>(); !games.empty()) co_await PlayBiscuits(games.front(), turn);
  if (const auto choices = Visible<AirshipChoice>(); !choices.empty())
    co_await PlayAirshipChoice(choices.front(), turn);
}

// Flies to the landing, and goes back to the map from there while the game after the airship is still to come. A
// silent child lets every count run out: it follows each take, answer and flight, which come on their own.
Routine PlayAirshipHub(Turn) {
  const auto hub = co_await See<MainGameAirship>("the airship");
  const auto steps = [hub]() -> std::vector<int> {
    if (!hub) return {};
    return {hub->soundmask->active(), hub->isbgmove, hub->recordindex, hub->stageindex, hub->flyindex};
  };
  co_await WaitFor("the first letter", [hub] { return !hub || hub->soundmask->active(); });
  co_await RealSeconds(kLooking);
  Snapshot("letter");
  co_await FollowUntil("the flight", [hub] { return !hub || hub->isbgmove; }, steps);
  co_await RealSeconds(kLooking);
  Snapshot("flight");
  co_await FollowUntil("the landing", [hub] { return !hub || hub->personland->active(); }, steps);
  co_await RealSeconds(4);
  Snapshot("landed");
  // The game after the airship opens by itself.
  const int game = static_cast<int>(GlobalControlLetter::Instance().airtogame);
  if (Get<Scenes>().Has(CurrentLetterTheme().gamesAfterHub.at(game))) co_return;
  co_await Tap("GameCanvas/UIControl/ReturnBtn");
  co_await WaitFor("the pause window", [] { return PauseWindow::Instance() && PauseWindow::Instance()->isShown(); });
  co_await Tap(PauseWindow::Instance()->confirmBtn->node());
}

// Taps the plank that the voice names once the planks have grown. A child who errs taps a wrong plank first in each
// stage, and waits for it to shake and go.
Routine PlayBridge(Turn turn) {
  const auto game = co_await See<MainGameBirdge>("the bridge");
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    co_await WaitFor("the planks", [game, stage] {
      if (!game) return true;
      if (game->glabalindex != stage || !game->raycast || !game->optionAndtarget->active()) return false;
      if (game->raycast->active()) return false;
      if (game->optionlist.size() != bridge::kPlanks) return false;
      return std::ranges::all_of(game->optionlist, [](const Handle<Node>& plank) {
        return plank && plank->scale.x >= 1 && !tween::IsTweening(plank);
      });
    });
    if (!game) co_return;
    co_await RealSeconds(kLooking);
    Snapshot("planks");
    if (!turn.right) {
      for (const Handle<Node>& plank : game->optionlist) {
        if (plank->Get<OptionBirdge>()->right()) continue;
        co_await Tap(plank);
        co_await WaitFor("the wrong plank to go", [game] { return !game || !game->raycast->active(); });
        break;
      }
    }
    if (!game) co_return;
    const auto right = std::ranges::find_if(
        game->optionlist, [](const Handle<Node>& plank) { return plank->Get<OptionBirdge>()->right(); });
    co_await Tap(*right);
    co_await WaitFor("the plank in its gap", [game, stage] { return !game || game->targetfin[stage]->active(); });
  }
  co_await WaitFor("the drive home", [game] { return !game || game->endjia->active(); });
  // The car drives on until its house comes into view: the picture of the drive home shows the two.
  co_await WaitFor("the house", [game] {
    if (!game || game->jizhangmask->active()) return true;
    const Rect house = game->fangzi->node().worldBounds();
    return house.min.x >= 0 && house.max().x <= ScreenSize().x;
  });
  co_await RealSeconds(0.2);
  Snapshot("drive home");
  co_await WaitFor("the high five", [game] { return !game || game->jizhangmask->active(); });
  co_await RealSeconds(kLooking);
  Snapshot("high five");
}

// A child who errs picks the first goalkeeper, the others the third.
Routine PlayPenaltyChoice(Turn turn) {
  const auto choice = co_await See<PenaltyChoice>("the goalkeepers");
  co_await WaitFor("the mascot's question", [choice] { return !choice || !choice->RayCastMask->active(); });
  if (!choice) co_return;
  co_await RealSeconds(kLooking);
  Snapshot("goalkeepers");
  co_await Tap(choice->cards.at(turn.right ? 2 : 0)->node());
}

// Kicks at the letter that the voice names once the arrows have come; a child who errs kicks wide first in each round.
Routine PlayPenalty(Turn turn) {
  const auto game = co_await See<MainGamePenaltykick>("the pitch");
  for (int round = 0; round < penalty::kRounds; ++round) {
    for (bool missed = turn.right; game;) {
      co_await WaitFor("the arrows", [game, round] {
        return !game || (game->stageindex == round && !game->RayCastMask->active() &&
                         std::ranges::all_of(game->arrows, [](const Handle<Button>& arrow) {
                           return arrow->node().scale.x >= 0.9f && !tween::IsTweening(arrow->node());
                         }));
      });
      if (!game) co_return;
      co_await RealSeconds(kLooking);
      Snapshot("arrows");
      const int side = std::exchange(missed, true) ? game->trueindex : (game->trueindex + 1) % penalty::kOptions;
      const bool goal = side == game->trueindex;
      co_await Tap(game->arrows.at(side)->node());
      if (goal) break;
      co_await WaitFor("the save", [game] { return !game || !game->RayCastMask->active(); });
    }
    co_await WaitFor("the goal",
                     [game, round] { return !game || game->stageindex > round || game->gameendmask->active(); });
  }
  co_await RealSeconds(kLooking);
  Snapshot("prize");
}

// Pops the balloon of the letter that the voice names; a child who errs pops a wrong one first in each turn.
Routine PlayBalloons(Turn turn) {
  const auto game = co_await See<MainGameBallom>("the balloons");
  for (int round = 0; round < balloons::kTurns; ++round) {
    co_await WaitFor("the balloons to settle", [game, round] {
      return !game || (game->Trueindex == round && game->clickable && !game->RayCastMask->active() &&
                       game->selectballomList.size() == balloons::kBalloons);
    });
    if (!game) co_return;
    co_await RealSeconds(kLooking);
    Snapshot("balloons");
    if (!turn.right) {
      co_await Tap(game->selectballomList.at(1)->node());
      co_await WaitFor("the wrong balloon to go", [game] { return !game || !game->RayCastMask->active(); });
      if (!game) co_return;
    }
    co_await Tap(game->selectballomList.at(0)->node());
    co_await WaitFor("the gift", [game, round] { return !game || game->Trueindex > round; });
  }
  co_await WaitFor("the show", [game] { return !game || game->endbg->node().active(); });
  co_await RealSeconds(kLooking);
  Snapshot("show");
}

// Taps the bag of the letter that the voice names once the bags have grown; a child who errs taps a wrong one first.
Routine PlayAdventure(Turn turn) {
  const auto game = co_await See<MainGameAdventure>("the adventure");
  for (int stage = 0; stage < adventure::kStages; ++stage) {
    co_await WaitFor("the bags", [game, stage] {
      return !game || (game->trueindex == stage && std::ranges::all_of(game->bags, [](const auto& bag) {
                         return bag->node().scale.x >= 1 && !tween::IsTweening(bag->node()) && bag->hitTarget;
                       }));
    });
    if (!game) co_return;
    co_await RealSeconds(kLooking);
    Snapshot("bags");
    if (!turn.right) {
      co_await Tap(game->bags[1]->node());
      co_await WaitFor("the wrong bag to go", [game] { return !game || game->bags[1]->node().scale.x == 0; });
      if (!game) co_return;
    }
    co_await Tap(game->bags[0]->node());
    co_await WaitFor("the obstacle", [game, stage] { return !game || game->trueindex > stage; });
  }
  co_await RealSeconds(4);
  Snapshot("fireworks");
}

}  // namespace

void AddLetterPlayers(Players& players) {
  players.push_back({kLetterMap.scene, PlayMap});
  players.push_back({kPinyinMap.scene, PlayMap});
  players.push_back({kLetters.gameScene, PlayLevel});
  players.push_back({kPinyin.gameScene, PlayLevel});
  players.push_back({kLetters.hubScene, PlayAirshipHub});
  players.push_back({kPinyin.hubScene, PlayAirshipHub});
  players.push_back({kLetterBridge.scene, PlayBridge});
  players.push_back({kPinyinBridge.scene, PlayBridge});
  players.push_back({kCourseBridge.scene, PlayBridge});
  players.push_back({"PenaltykickChoice", PlayPenaltyChoice});
  players.push_back({kLetters.gamesAfterHub[3], PlayBalloons});
  players.push_back({kLetters.gamesAfterHub[4], PlayAdventure});
  players.push_back({kPinyin.gamesAfterHub[4], PlayAdventure});
  players.push_back({kPinyin.gamesAfterHub[3], PlayBalloons});
  players.push_back({"PenaltykickMain", PlayPenalty});
  players.push_back({"PhoneticPenaltykickGame", PlayPenalty});
}

}  // namespace tumbo::demo
