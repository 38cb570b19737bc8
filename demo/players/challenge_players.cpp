// The older child racing the mascot. A child who errs first asks to leave and thinks better of it, then answers a
// question of every three wrong; one who does not errs only now and then.
#include "demo/players/players.h"
#include "games/challenge/challenge_game.h"
#include "games/challenge/challenge_list.h"
#include "ui/pause_window.h"

namespace tumbo::demo {
namespace {

constexpr float kThinking = 0.7f;

Routine StartRace(Turn) {
  const auto list = co_await See<challengeGameList>("the challenge list");
  co_await RealSeconds(1.5f);
  Snapshot("the challenge list");
  co_await Tap(list->stargameBtn->node());
}

// Asks to leave, and stays.
Routine ThinkBetterOfIt(Handle<challengeGame> race) {
  // The cancel button must be both touchable and interactable before the tap, and the race resumes
  // only once the window is hidden.
  co_await Tap(race->returnButton->node());
  co_await WaitFor("the quit question", [] {
    const auto window = PauseWindow::Instance();
    return window && window->isShown() && CanTouch(window->cancelBtn->node()) && window->cancelBtn->interactable;
  });
  Snapshot("asked to leave");
  co_await Tap(PauseWindow::Instance()->cancelBtn->node());
  co_await WaitFor("the race again", [] { return !PauseWindow::Instance()->isShown(); });
}

// Tells whether a tap would count as an answer now: the game is loaded, no feedback runs, and
// neither mask is up. The check for a negative shownTemplate must come before it indexes panels.
bool Open(const challengeGame& race) {
  if (!race.isgameload || race.isclickfeek || race.RayCastMask->active() || race.transitionMask->active()) return false;
  if (race.option.empty() || race.shownTemplate < 0) return false;
  return race.panels[race.shownTemplate].optionParent->active();
}

Routine Race(Turn turn) {
  const auto race = co_await See<challengeGame>("the race");
  bool askedToLeave = false, sawReward = false;
  // The counter grows on every pass, including those that continue without answering, so the
  // pattern of wrong answers follows passes, not questions.
  for (int tap = 0;; ++tap) {
    // Also ends when the race is gone, its area is hidden or a reward covers it; otherwise the
    // child would wait for a question that never opens.
    co_await WaitFor("an open question", [race] {
      return !race || Open(*race) || !race->gameArea->active() || race->transitionMask->active();
    });
    if (!race || !race->gameArea->active()) break;
    if (race->transitionMask->active()) {
      // Only the first reward is pictured; later ones are just waited out.
      if (!std::exchange(sawReward, true)) {
        co_await RealSeconds(0.8f);
        Snapshot("a reward");
      }
      co_await WaitFor("the reward to end", [race] { return !race || !race->transitionMask->active(); });
      continue;
    }
    co_await RealSeconds(kThinking);
    // The question may have closed during the thinking pause, so it is checked again before
    // anything is tapped.
    if (!Open(*race)) continue;
    if (!turn.right && !askedToLeave && race->QuesNumindex == 1) {
      askedToLeave = true;
      co_await ThinkBetterOfIt(race);
      continue;
    }
    // A child who is right errs on passes 3, 7, 11; one who is not errs on passes 0, 3, 6.
    const bool wrong = turn.right ? tap % 4 == 3 : tap % 3 == 0;
    const auto right = [](const Handle<Node>& option) { return option && option->name == "trueanswer"; };
    // Takes the first option named "trueanswer" when the answer is to be right, and the first of
    // any other name when it is to be wrong.
    const auto chosen =
        std::ranges::find_if(race->option, [&](const Handle<Node>& option) { return wrong != right(option); });
    // With no such option the pass is skipped, and the next count may ask for the other kind.
    if (chosen == race->option.end()) continue;
    if (tap < 2) Snapshot(wrong ? "a wrong answer" : "a right answer");
    co_await Tap(*chosen);
  }
  co_await RealSeconds(2);
  Snapshot("the race is over");
  // The race may be destroyed while this waits, so its handle is tested first here and again
  // before the last snapshot.
  co_await WaitFor("the closing scene", [race] { return !race || race->Skeleton_gameend->node().active(); });
  co_await RealSeconds(1.5f);
  if (race) Snapshot("the closing scene");
}

}  // namespace

void AddChallengePlayers(Players& players) {
  players.push_back({"BigChallengeFiveList", StartRace});
  players.push_back({"BigChallengeFive", Race});
}

}  // namespace tumbo::demo
