/*
 * Counts idle seconds frame by frame and reminds whenever the count passes audioDurationTime. Arm
 * lets the count run, a press holds it, a release starts it from 0, and Close ends it for good.
 * The prompts of the older band run apart from this count, as a routine with a cut flag of its
 * own.
 */
#include "ui/reminders.h"

#include "core/audio_manager.h"
#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/scene/clock.h"

namespace tumbo {
namespace {

constexpr int kFirstPromptSeconds = 15, kSecondPromptSeconds = 10;

// The same type can sound different by age: "2" gives ChoiceRemind to the small and ClickRemind to
// the older. A type that is not listed has no voice.
std::optional<SoundEnum> SpokenReminder(std::string_view quesType, bool isSmallAge) {
  if (quesType == "1" || (isSmallAge && quesType == "2")) return SoundEnum::ChoiceRemind;
  if (isSmallAge && quesType == "3") return SoundEnum::MultipleChoiceRemind;
  if (!isSmallAge && IsOneOf(quesType, "2", "3", "4", "6", "12")) return SoundEnum::ClickRemind;
  return std::nullopt;
}

// Not the same set as the spoken one: "9" gets a hand without a voice, and so does "4" for the
// small.
bool HasHandReminder(std::string_view quesType, bool isSmallAge) {
  return IsOneOf(quesType, "1", "4", "6", "9") || (!isSmallAge && IsOneOf(quesType, "2", "3", "12"));
}

}  // namespace

Task<float> StartVoice(std::string path) {
  constexpr float kLongestLoad = 3;
  // The callback writes into a local, so it is registered with a listener that lives in the same
  // coroutine frame.
  const Object listener;
  std::optional<float> length;
  AudioManager::Instance().PlayAudio(std::move(path),
                                     {listener, [&](const ClipRef& clip) { length = LengthOf(clip); }});
  co_await Until([&] { return length.has_value(); }, kLongestLoad);
  co_return length.value_or(0);
}

void Reminders::OnCreate() {
  GetMainInfo();
  // Also read outside this class: TapStory waits this long between its reminders.
  Defines::RemindTime() = isSmallAge ? main.SmallPeriod_RemindTime : main.OldPeriod_RemindTime;
  Defines::FirstShowTime() = isSmallAge ? main.SmallPeriod_FirstShowTime : main.OldPeriod_FirstShowTime;
  ChangeRemindTime();
  Log("循环间隔为{}", audioDurationTime);
}

// The last point is where the hand starts and, of two, the first is the drag's target. A single
// point clears an earlier target. After Close this does nothing.
void Reminders::Arm(const std::vector<Vec2>& points) {
  if (closeHandle) return;
  if (points.size() == 1 || points.size() == 2) {
    ClickStartPos = points.back();
    DragTargetPos = points.size() == 2 ? std::optional(points.front()) : std::nullopt;
  }
  allowRemind = true;
  Resume();
}

void Reminders::Close() {
  Hold();
  closeHandle = true;
  allowRemind = false;
  handHandle->Hide();
}

// With audioDurationTime - 2 the next reminder is about two seconds off. Hold and Resume both
// discard the value.
void Reminders::SetRemindTime(float seconds) {
  remindTime = seconds;
  Log("刷新提醒时间{}", audioDurationTime - seconds);
}

void Reminders::Hold() {
  startRemindLoop = false;
  remindTime = 0;
}

void Reminders::Resume() {
  startRemindLoop = true;
  remindTime = 0;
}

void Reminders::OnUpdate() {
  if (gameEnd || !allowRemind) return;
  const Input& input = Get<Input>();
  if (input.pointerWentDown()) {
    handHandle->Hide();
    Hold();
  }
  // Comes after the press, so that a tap which begins and ends within one frame leaves the count
  // running.
  if (input.pointerWentUp()) Resume();
  // The time is added only while the loop runs, because the test before it short-circuits.
  if (!startRemindLoop || (remindTime += DeltaTime()) <= audioDurationTime) return;

  remindTime = 0;
  Log("音频提醒一次");
  if (MaySpeak()) Speak();
  if (!main.UseHandRemidng) return;
  Log("小手提醒一次");
  // A zero start point stands for no path.
  const bool hasPath = ClickStartPos != Vec2{};
  if (showHand && hasPath && HasHandReminder(testDetail().quesType, isSmallAge)) RestartRoutine(ShowHand(), "hand");
}

// Silences the voice only; the hand has its own conditions.
bool Reminders::MaySpeak() const {
  using enum NoOperationRemindType;
  return main.noOperationRemindType == OldAgeAndSmallAge ||
         main.noOperationRemindType == (isSmallAge ? SmallAge : OldAge);
}

void Reminders::Speak() {
  const auto sound = SpokenReminder(testDetail().quesType, isSmallAge);
  // Leaves before the clips are stopped, so a type without a voice interrupts nothing.
  if (!sound) return;
  AudioManager::Instance().StopClipsWithoutBGM();
  AudioManager::Instance().PlayAudio(*sound);
}

Routine Reminders::ShowHand() {
  handHandle->Hide();
  co_await NextFrame();
  if (closeHandle) Log("小手被切断了");
  // Close or the game's end may have come during the frame's wait.
  if (gameEnd || closeHandle) co_return;
  const bool drags = DragTargetPos.has_value();
  co_await (drags ? handHandle->HandMove(ClickStartPos, *DragTargetPos) : handHandle->HandTwinkle(ClickStartPos));
  // Drops what was counted during the gesture, so that the next reminder is a full interval away.
  remindTime = 0;
  if (drags) DispatchUIEvent(UIEventCode::HandRemindEnd);
}

// The second count starts when the first prompt has played out. A cut during that prompt lets it
// finish, and stops the second.
Routine Reminders::OldAgePrompts() {
  Log("15秒后第一次提示");
  if (!co_await CountDown(kFirstPromptSeconds)) co_return;
  co_await PlayPrompt();
  Log("10秒后第二次提示");
  if (co_await CountDown(kSecondPromptSeconds)) co_await PlayPrompt();
}

Task<bool> Reminders::CountDown(int seconds) {
  co_await Until([this] { return cutOldAgeRemind; }, seconds);
  if (cutOldAgeRemind) Log("中断提示");
  co_return !cutOldAgeRemind;
}

// The question's own tip goes before the general sounds. Waits for as long as the sound lasts,
// which is 0 for a tip that did not start.
Routine Reminders::PlayPrompt() {
  auto& audio = AudioManager::Instance();
  audio.StopClipsWithoutBGM();
  if (const std::string tip = testDetail().quesContents->tipsAudio.localPath; !tip.empty()) {
    co_await Seconds(co_await StartVoice(tip));
    co_return;
  }
  const SoundEnum sound = IsOneOf(main.curr_quesType, "1", "17") ? SoundEnum::ChoiceRemind : SoundEnum::ClickRemind;
  audio.PlayAudio(sound);
  co_await Seconds(audio.GetAudioPlayTime(sound));
}

}  // namespace tumbo
