// The child on the phone with the mascot. A child who errs first hangs up and thinks better of it, toggles a tile
// on and off, picks the wrong tiles, and plays the whole call once more before leaving.
#include "demo/players/players.h"
#include "games/phone/finger_guessing.h"
#include "games/phone/multiple_options.h"
#include "games/phone/phone_rules.h"
#include "games/phone/tumbo_exit_panel.h"

namespace tumbo::demo {
namespace {

constexpr float kThinking = 0.6f;

bool PanelAsks(std::string_view question) {
  const auto panel = TumboExitPanel::Instance();
  return panel && panel->isShown() && panel->quitTtext->text == question && CanTouch(panel->rightBtn->node());
}

// Hangs up, and then goes back to the call.
Routine ThinkBetterOfIt(Handle<Button> returnBtn) {
  co_await Tap(returnBtn->node());
  co_await WaitFor("the quit question", [] {
    const auto panel = TumboExitPanel::Instance();
    return panel && panel->isShown() && CanTouch(panel->leftBtn->node());
  });
  Snapshot("hanging up");
  co_await Tap(TumboExitPanel::Instance()->rightBtn->node());
  co_await WaitFor("the call again", [] { return !TumboExitPanel::Instance()->isShown(); });
}

Routine ThrowAHand(Handle<FingerGuessingGameManager> game, Turn turn) {
  co_await WaitFor("the opening call", [game] { return !game->subPlay && !game->loadingPanel->active(); });
  if (!turn.right) co_await ThinkBetterOfIt(game->returnBtn);
  co_await Tap((turn.right ? game->shitou : game->bu)->node());
  co_await RealSeconds(1.2f);
  Snapshot("thrown");
}

Routine PickTiles(Handle<MutipleOptionsManager> game, Turn turn) {
  co_await WaitFor("the question", [game] { return game->maskImg && !game->subPlay; });
  const auto answers = game->testDetail().quesContents->answerChoiseList;
  const auto set = answers.empty() ? std::nullopt : phone::ReadAnswerSet(answers.front().theAnswerList);
  // An answer that names no tile on the screen cannot be picked: the child picks the first tile and is told so.
  std::vector<int> tiles = set.value_or(std::vector<int>{});
  std::erase_if(tiles, [&game](int tile) { return tile < 1 || tile > std::ssize(game->options); });
  if (tiles.empty()) tiles = {1};
  if (!turn.right) {
    co_await ThinkBetterOfIt(game->returnBtn);
    const int wrong = std::ranges::find(tiles, 1) == tiles.end() ? 1 : 2;
    co_await Tap(game->options.at(wrong - 1));
    co_await RealSeconds(kThinking);
    co_await Tap(game->options.at(wrong - 1));
    tiles.back() = wrong;
  }
  for (const int tile : tiles) {
    co_await Tap(game->options.at(tile - 1));
    co_await RealSeconds(kThinking);
  }
  Snapshot("chosen");
  co_await Tap(game->confirmBtn->node());
  co_await RealSeconds(1.5f);
  Snapshot("judged");
}

Routine PlayPhoneCall(Turn turn) {
  co_await WaitFor("a call", [] {
    return !Visible<FingerGuessingGameManager>().empty() || !Visible<MutipleOptionsManager>().empty();
  });
  if (const auto games = Visible<FingerGuessingGameManager>(); !games.empty()) {
    co_await ThrowAHand(games.front(), turn);
  } else {
    co_await PickTiles(Visible<MutipleOptionsManager>().front(), turn);
  }

  constexpr char kAgain[] = "还要再来一局吗？", kRest[] = "已经玩了5次了，休息一下吧！";
  co_await WaitFor("the end of the calls", [&] { return PanelAsks(kAgain) || PanelAsks(kRest); });
  // The panel slides in from the side.
  co_await RealSeconds(1.5f);
  Snapshot("asked");
  const auto panel = TumboExitPanel::Instance();
  const bool again = PanelAsks(kAgain) && !turn.right && Main::Instance().replayNums == 0;
  co_await Tap((again || PanelAsks(kRest) ? panel->rightBtn : panel->leftBtn)->node());
}

}  // namespace

void AddPhonePlayers(Players& players) { players.push_back({"TumboPhone", PlayPhoneCall}); }

}  // namespace tumbo::demo
