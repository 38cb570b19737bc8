/*
 * Waits for the question audio to end, reads out the options if the style asks for it, and then
 * gives the first reminder. StartVolumeOver with true starts this chain and with false cuts the
 * reading off. CutFirstRemind replaces the waiting time and starts the chain anew. Older
 * children's reminder is only announced by an event, while younger ones' is timed here.
 */
#include "games/choice/option_prompter.h"

#include "core/audio_manager.h"
#include "engine/base/strings.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr float kPause = 1;
// The common controls speak their reminder this long after the first one is due.
constexpr float kReminderLead = 1;
constexpr float kReplayRemindTime = 100;
constexpr char kReadOut[] = "readOut";

}  // namespace

void OptionPrompter::OnCreate() {
  GetMainInfo();
  BindUIEvent(style.younger ? std::vector{CutFirstRemind, StartVolumeOver} : std::vector{StartVolumeOver});
  audioSource = node().Add<SoundSource>();
  if (style.loadsSounds) LoadOptionSounds();
}

void OptionPrompter::LoadOptionSounds() {
  // The list opens with the question audio.
  const auto& audioList = testDetail().quesContents->audioList;
  openOptionShow = style.readsOut && !audioList.empty();
  // The slot is added before its clip is requested, so clips may arrive in any order and still
  // match their option: audioList[1] goes to slot 0.
  for (size_t option = 0; option + 1 < audioList.size(); ++option) {
    audioClips.emplace_back();
    audioManager.GetAudioClip(audioList[option + 1].localPath,
                              {*this, [this, option](const ClipRef& clip) { audioClips[option] = clip; }});
  }
}

void OptionPrompter::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == CutFirstRemind) {
    waitTime = data.seconds();
    Log("计时切断==>{}秒后第一次提醒出现", waitTime);
    firstReminder.Stop();
  } else if (!data.As<bool>()) {
    return Cut();
  } else if (style.younger) {
    waitTime = Defines::FirstShowTime();
    Log("{}秒后第一次提醒出现", waitTime);
  }
  firstReminder = StartRoutine(WaitTime());
}

void OptionPrompter::Hush(bool forGood) {
  audioSource->Stop();
  gameEnd |= forGood;
}

void OptionPrompter::Cut() {
  if (style.younger && style.remindsOnReplay) DispatchUIEvent(UpdateRemindTime, kReplayRemindTime);
  StopRoutine(kReadOut);
  audioSource->Stop();
}

Routine OptionPrompter::WaitTime() {
  if (openOptionShow) {
    // Reading runs under its own name so that Cut can stop it, and a new start replaces a reading
    // still under way.
    RestartRoutine(OptionsShow(), kReadOut);
  } else {
    co_await Remind();
  }
}

Routine OptionPrompter::OptionsShow() {
  co_await Seconds(kPause);
  for (int option = 0; option < std::ssize(audioClips); ++option) {
    if (gameEnd) co_return Log("切断");
    // A clip that has not arrived by its turn is skipped, without a pause or a pulse.
    if (!audioClips[option]) continue;
    audioSource->Play(audioClips[option]);
    DispatchUIEvent(FollowAudioShow, option);
    co_await Seconds(audioClips[option]->length() + kPause);
  }
  co_await Remind();
}

Routine OptionPrompter::Remind() {
  if (!style.younger) co_return DispatchUIEvent(OldAgeRemind);
  co_await Seconds(waitTime);
  HandRemind();
  Log("{}1秒开始播放音频", audioDurationTime);
  DispatchUIEvent(UpdateRemindTime, audioDurationTime - kReminderLead);
}

void OptionPrompter::HandRemind() {
  ChangeRemindTime();
  if (!main.UseHandRemidng || optionParent->childCount() == 0) return;
  const auto& options = optionParent->children();
  // Nodes are named by key, so the pieces of the answer are compared as text. For "2,5" the result
  // is whichever of the two comes first among the children; if neither is there, the first child
  // is pointed at.
  const auto found =
      std::ranges::find_first_of(options, Split(testDetail().quesContents->answer, ','), {}, &Node::name);
  const Node* right = found == options.end() ? nullptr : found->get();
  if (right) Log("正确答案={}", right->name);
  DispatchUIEvent(UseAudioRemind, std::vector{(right ? *right : optionParent->child(0)).worldPosition()});
}

}  // namespace tumbo
