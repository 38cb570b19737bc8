/*
 * Handles one answer option from its picture to its verdict. Init ties it to an entry of
 * choiceList, and a tap runs ClickEvent, which compares keys and starts Celebrate or Refuse. All
 * options share main.isSingleclickfeek, which lets one verdict run at a time.
 */
#include "games/choice/single_option.h"

#include "core/audio_manager.h"
#include "core/texture_cache.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

constexpr int kShakeSwings = 6;

}  // namespace

void SingleOption::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::FollowAudioShow});
  main.isSingleclickfeek = false;
  node().GetOrAdd<Button>().onClick.Connect(*this, [this] { ClickEvent(); });
}

void SingleOption::Init(int choiceIndex) {
  index = choiceIndex;
  const auto& choice = testDetail().quesContents->choiceList.at(index);
  key = choice.key;
  node().name = std::to_string(key);
  ShowPicture(card.mainImg, choice, true);
}

void SingleOption::ExecuteUIEvent(UIEventCode, const EventData& data) {
  // The event carries a position in choiceList, not a key.
  if (data.As<int>() == index) card.Pulse();
}

void SingleOption::ClickEvent() {
  raycast->SetActive(true);
  // The exchange sets the flag and returns its old value, so a tap during a running verdict ends
  // here.
  if (std::exchange(main.isSingleclickfeek, true)) return;

  // An answer that is no option's key makes every pick wrong.
  const bool right = ParseInt(testDetail().quesContents->answer) == key;
  audioManager.StopClipsWithoutBGM();
  PlayVerdictSound(right);
  card.ShowVerdict(right);
  StartRoutine(right ? Celebrate() : Refuse());
}

Routine SingleOption::Celebrate() {
  const bool isChallenge = main.gameType == "3", isSoundQuiz = testDetail().quesType == "4";
  // Small ages get stars for every right pick, others only outside game type "3" and question type
  // "4".
  if (isSmallAge || (!isChallenge && !isSoundQuiz)) card.BurstStars();
  node().BringToFront();
  DispatchUIEvent(UIEventCode::ChangeMainImg);
  co_await card.Bounce();
  DispatchUIEvent(UIEventCode::OptionSelected, true);
  main.isSingleclickfeek = false;
}

Routine SingleOption::Refuse() {
  // A wrong pick is reported before its animation, a right one after it.
  DispatchUIEvent(UIEventCode::OptionSelected, false);
  co_await card.Shake(kShakeSwings);
  main.isSingleclickfeek = false;
  raycast->SetActive(main.period == "2");
  if (isSmallAge) card.ClearVerdict();
}

}  // namespace tumbo
