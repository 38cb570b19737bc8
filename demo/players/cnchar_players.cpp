// The child at the character tests and in the park. One who errs taps a wrong card on the first question and watches
// the cards turn and shuffle, and then finds the character every time.
#include <set>

#include "demo/players/players.h"
#include "games/cnchar/park/achievement.h"
#include "games/cnchar/park/select_level.h"
#include "games/cnchar/test/newer_test.h"
#include "games/cnchar/test/older_test.h"
#include "games/cnword/course_choice.h"
#include "ui/alert_panel.h"

namespace tumbo::demo {
namespace {

constexpr float kLooking = 0.4f;
constexpr double kLongestSetUp = 15;

bool Touchable(const auto& card) { return card && CanTouch(card->node()); }

// Cards whose front picture is far larger than a card's own stand partly off the screen, and some of them under
// others: the child taps what it can reach.
bool Clickable(const CharacterTest& game) {
  return game.built && !game.rayCastMask->active() &&
         std::ranges::any_of(game.optionlist, Touchable<Handle<ChineseCharacterOption>>);
}

Routine PlayTest(Turn turn) {
  const auto game = co_await See<CharacterTest>("the character test");
  for (int question = 0;; ++question) {
    co_await WaitFor("cards to tap", [game] { return Clickable(*game); });
    co_await RealSeconds(kLooking);
    if (!Clickable(*game)) continue;
    Snapshot("asked");
    const bool wrong = !turn.right && question == 0;
    auto card = std::ranges::find_if(game->optionlist, [wrong](const auto& option) {
      return Touchable(option) && (option->node().name == "trueoption") != wrong;
    });
    if (card == game->optionlist.end())
      card = std::ranges::find_if(game->optionlist, Touchable<Handle<ChineseCharacterOption>>);
    co_await Tap((*card)->node());
    co_await RealSeconds(1);
    Snapshot(wrong ? "missed" : "found");
  }
}

// The levels of a one-month park that the child has played in this run.
struct PlayedParkLevels {
  std::set<int> levels;
};

// The newest month leads to the achievements; the month that the details led back to has a level played, and is
// then looked at and left.
// The child looks at the month list, asks to go home and says yes.
Routine LeaveLevelList(Handle<ChineseCharacterSelectLevelManager> list) {
  co_await Tap(list->dropdown->node());
  co_await WaitFor("the month list", [list] { return list->dropdown->isOpen(); });
  co_await RealSeconds(0.5f);
  Snapshot("month list");
  list->dropdown->Close();
  co_await Tap(list->returnButton->node());
  co_await WaitFor("the quit question", [] {
    const auto panel = AlertPanel::Instance();
    return panel && panel->isShown() && CanTouch(panel->confirmBtn->node());
  });
  Snapshot("leaving");
  co_await Tap(AlertPanel::Instance()->confirmBtn->node());
}

Routine PlayLevelList(Turn turn) {
  const auto list = co_await See<ChineseCharacterSelectLevelManager>("the level list");
  const LevelProgress& progress = LevelProgress::Instance();
  const auto setUp = [list] {
    return list->Skeleton_lion && list->Skeleton_lion->data() && !list->rayCastMask->active() &&
           CanTouch(list->sliderbtn->node());
  };
  // A month that has no levels yet opens on its coming-soon window and nothing else.
  const auto comingSoon = [&progress] {
    const auto panel = AlertPanel::Instance();
    return !Main::Instance().monthCartoonList.contains(progress.ChineseCharacter_CurrMonth) && panel &&
           panel->isShown() && CanTouch(panel->confirmBtn->node());
  };
  Get<Script>().waitingFor = "the month set up";
  // A figure that the month's files lack leaves its set-up waiting for good; the buttons still lead home.
  const bool ready = co_await Until([&] { return setUp() || comingSoon(); }, kLongestSetUp);
  co_await RealSeconds(1);
  if (comingSoon()) {
    Snapshot("coming soon");
    co_await Tap(AlertPanel::Instance()->confirmBtn->node());
    co_await WaitFor("the window closed", [] { return !AlertPanel::Instance()->isShown(); });
    co_return co_await LeaveLevelList(list);
  }
  if (!ready) {
    Snapshot("no set-up");
    co_return co_await LeaveLevelList(list);
  }
  Snapshot("months");
  // A park of one month: each level as it opens, one after the other, and then home.
  if (progress.CurrMonthList.size() == 1) {
    const auto month = Main::Instance().monthCartoonList.find(progress.ChineseCharacter_CurrMonth);
    const int open = month == Main::Instance().monthCartoonList.end() ? 1 : month->second.stage;
    const Handle<Image> buttons[] = {list->btnlevel1, list->btnlevel2, list->btnlevel3};
    auto& played = Get<PlayedParkLevels>().levels;
    for (int level = 1; level <= 3; ++level) {
      if (played.contains(level) || level > std::max(open, 1)) continue;
      played.insert(level);
      Snapshot("a level");
      co_await Tap(buttons[level - 1]->node());
      co_return;
    }
  } else if (progress.ChineseCharacter_CurrMonth == progress.CurrMonthList.front()) {
    co_await Tap(list->sliderbtn->node());
    co_return;
  }
  // Back from the achievements, the child plays the month's first level once.
  if (progress.lockLevel == 0) {
    Snapshot("a level");
    co_await Tap(list->btnlevel1->node());
    co_return;
  }
  if (!turn.right) {
    co_await Tap(list->ruledescription->node());
    co_await RealSeconds(1);
    Snapshot("rules");
    co_await Tap(list->ruleclose->node());
  }
  co_await LeaveLevelList(list);
}

Routine PlayAchievements(Turn) {
  const auto screen = co_await See<ChineseCharacterAchievementManager>("the achievements");
  // The figure may be missing from its bundle; the screen works without it.
  co_await WaitFor("the badges", [screen] { return !screen->badges.empty(); });
  co_await RealSeconds(3);
  Snapshot("badges");
  if (CanTouch(screen->preBtn->node()) && screen->preBtn->interactable) {
    co_await Tap(screen->preBtn->node());
    co_await RealSeconds(0.6f);
  }
  co_await Tap(screen->detailBtn->node());
  const auto details = co_await See<MonthDetailsManager>("the month details");
  co_await WaitFor("the cards", [details] { return details->cards.size() == 12; });
  co_await RealSeconds(0.5f);
  Snapshot("details");
  const auto open = std::ranges::find_if(details->cards, [](const auto& card) {
    return card->isOpen && card->month != LevelProgress::Instance().CurrMonthList.front();
  });
  if (open != details->cards.end()) co_return co_await Tap((*open)->node());
  // Without the months' word counts every card is locked: the child closes the details and pages back to the oldest
  // month's badge, which the first open card would have led to.
  co_await Tap(details->close->node());
  while (screen->currPage > 0) {
    co_await Tap(screen->preBtn->node());
    co_await RealSeconds(0.6f);
  }
  Snapshot("oldest badge");
  co_await Tap(screen->badges.front()->bg->node());
}

// The course's choice: three questions in one scene, each answered as the run's answers say for its number.
Routine PlayCourseChoice(Turn turn) {
  const auto game = co_await See<ChinesecharacterChoice>("the character choice");
  for (int question = 0; question < game->questionCount(); ++question) {
    co_await WaitFor("the tiles", [game, question] {
      return game->progress.topicindex == question && !game->RayCastMask->active() && !game->option.empty() &&
             game->isResOption.size() == game->option.size() &&
             std::ranges::all_of(game->isResOption, [](bool ready) { return ready; });
    });
    co_await RealSeconds(kLooking);
    Snapshot("asked");
    const bool wrong = !turn.Right(static_cast<size_t>(LevelProgress::Instance().CurrQuesIndex - 1));
    auto tile = std::ranges::find_if(game->option, [wrong](const auto& option) { return option->isRight() != wrong; });
    // A question whose answer is none of its tiles judges every tap wrong: the child taps the first.
    if (tile == game->option.end()) tile = game->option.begin();
    co_await Tap((*tile)->node());
    co_await RealSeconds(1);
    Snapshot(wrong ? "missed" : "found");
  }
}

}  // namespace

void AddCharacterTestPlayers(Players& players) {
  players.push_back({"ChineseCharacterTestGame2", PlayTest});
  players.push_back({"ChineseCharacterTestGame", PlayTest});
  players.push_back({"ChineseCharacterSelectLevel", PlayLevelList});
  players.push_back({"ChineseCharacterAchievement_2409", PlayAchievements});
  players.push_back({"ChinesecharacterChoice", PlayCourseChoice});
}

}  // namespace tumbo::demo
