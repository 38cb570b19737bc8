// The child who plays the single choice and the sound quiz.
#include "demo/players/players.h"
#include "engine/scene/clock.h"
#include "games/choice/choice_layout.h"
#include "games/choice/quiz_sound.h"
#include "games/choice/single_option.h"

namespace tumbo::demo {
namespace {

// The option the turn asks for. Where the service names an answer that no option carries (or every option is the
// answer), the child cannot choose as told and, like any child, takes the first one: the game must judge it and go on.
Handle<Node> FindOption(const ChoiceLayout& layout, bool right) {
  const auto options = Visible<SingleOption>();
  if (options.empty()) throw std::runtime_error("the question shows no option");
  for (const auto& option : options) {
    const bool isAnswer = std::to_string(option->key) == layout.testDetail().quesContents->answer;
    if (isAnswer == right) return option->node();
  }
  return options.front()->node();
}

// The child waits a while for a speaker that is still playing; one that stays busy, because its sound could not be
// played, is left alone, and the child answers without hearing it.
Routine HearTheSound(Handle<Node> speaker) {
  constexpr double kPatience = 10;
  const double until = Get<Clock>().realTime() + kPatience;
  while (speaker && !CanTouch(speaker) && Get<Clock>().realTime() < until) co_await NextFrame();
  if (CanTouch(speaker)) co_await Tap(speaker);
}

Routine PlaySingleChoice(Turn turn) {
  const auto layout = co_await See<ChoiceLayout>("a layout");
  co_await WaitFor("the question to be asked", [layout] { return layout->wasAsked(); });
  co_await See<SingleOption>("the options");
  // A sound cannot be guessed, so the child hears it out, and then asks for it once more.
  if (const QuizSound* quiz = layout->node().GetBelow<QuizSound>()) co_await HearTheSound(quiz->soundBtn->node());
  co_await Tap(FindOption(*layout, turn.right));
  if (!turn.right && layout->givesRetries()) co_await Tap(FindOption(*layout, true));
}

}  // namespace

void AddSingleChoicePlayers(Players& players) {
  players.push_back({"SingleChoice", PlaySingleChoice});
  players.push_back({"SoundGame", PlaySingleChoice});
}

}  // namespace tumbo::demo
