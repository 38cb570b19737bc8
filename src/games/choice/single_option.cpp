#include "games/choice/single_option.h"

#include "core/audio_manager.h"
#include "core/texture_cache.h"
#include "engine/base/strings.h"
#include "engine/tween/tween.h"

namespace tumbo {
namespace {

constexpr float kVerdictVolume = 0.7f;
constexpr float kSwollen = 1.1f;
constexpr float kBounceSeconds = 0.5f;
constexpr Vec2 kShakeReach{30, 0};
constexpr float kShakeSeconds = 1;
constexpr int kShakeSwings = 6;
constexpr float kSwellSeconds = 0.75f, kSwollenSeconds = 1, kShrinkSeconds = 0.5f;
constexpr char kPulse[] = "pulse";

}  // namespace

void SingleOption::OnCreate() {
  GetMainInfo();
  BindUIEvent({UIEventCode::FollowAudioShow});
  main.isSingleclickfeek = false;
  node().GetOrAdd<Button>().onClick.Connect(*this, [this] { ClickEvent(); });
}

void SingleOption::Init(int choiceIndex) {
  index = choiceIndex;
  const auto& choice = testDetail().quesContents.choiceList.at(index);
  key = choice.key;
  node().name = std::to_string(key);
  ShowPicture(card.mainImg, choice, true);
}

void SingleOption::ExecuteUIEvent(UIEventCode, const EventData& data) {
  if (data.As<int>() == index) RestartRoutine(FollowAudioShow(), kPulse);
}

void SingleOption::ClickEvent() {
  raycast->SetActive(true);
  if (std::exchange(main.isSingleclickfeek, true)) return;

  const auto answer = ParseInt(testDetail().quesContents.answer);
  if (!answer) {
    LogError("the question's answer is not a number");
    return DispatchUIEvent(UIEventCode::NetErrorQuit, "网络数据异常");
  }
  const bool right = *answer == key;
  audioManager.StopClipsWithoutBGM();
  audioManager.PlayAudio(right ? SoundEnum::AnswerCorrect : SoundEnum::AnswerWrong, false, kVerdictVolume);
  StopRoutine(kPulse);
  tween::Kill(node());
  node().scale = {1, 1};
  card.ShowVerdict(right);
  StartRoutine(right ? Celebrate() : Refuse());
}

Routine SingleOption::Celebrate() {
  const bool isChallenge = main.gameType == "3", isSoundQuiz = testDetail().quesType == "4";
  if (isSmallAge || (!isChallenge && !isSoundQuiz)) card.BurstStars();
  node().BringToFront();
  DispatchUIEvent(UIEventCode::ChangeMainImg);
  co_await tween::Scale(node(), kSwollen, kBounceSeconds).Loops(2, Yoyo).Ease(Ease::InOutQuad);
  DispatchUIEvent(UIEventCode::OptionSelected, true);
  main.isSingleclickfeek = false;
}

Routine SingleOption::Refuse() {
  DispatchUIEvent(UIEventCode::OptionSelected, false);
  co_await tween::PunchPosition(node(), kShakeReach, kShakeSeconds, kShakeSwings);
  main.isSingleclickfeek = false;
  raycast->SetActive(main.period == "2");
  if (isSmallAge) card.ClearVerdict();
}

Routine SingleOption::FollowAudioShow() {
  tween::Scale(node(), kSwollen, kSwellSeconds);
  co_await Seconds(kSwollenSeconds);
  tween::Scale(node(), 1, kShrinkSeconds);
}

}  // namespace tumbo
