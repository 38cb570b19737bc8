/*
 * Drives a figure whose interaction animation moves on only while a finger is down. Play starts
 * Invite, which runs the opening, the guide and the idle loop, and then waits for the
 * interaction's outcome. The first press that lasts long enough stops the invitation and starts
 * the interaction; later ones only ramp the figure's timeScale up, and releases ramp it down. Once
 * spineEnd is set, presses, releases and updates are ignored.
 */
#include "games/drag/long_press.h"

#include "core/audio_manager.h"
#include "core/host.h"
#include "engine/input/pointable.h"
#include "engine/scene/clock.h"

namespace tumbo {
namespace {

// The figure's animations, by position.
constexpr int kOpening = 0, kGuide = 1, kIdle = 2, kInteraction = 3;

constexpr float kPressTime = 0.051f;
constexpr float kRampSeconds = 0.5f;
// A child who comes back this close to the end has earned the rest.
constexpr float kFinalStretch = 4;
constexpr float kRemindAfterRelease = 1, kRemindAgain = 9;

}  // namespace

Task<bool> LongPressAniControl::Play(SkeletonView& figure, std::vector<ClipRef> audioClips) {
  co_await figure.node().Add<LongPressHandle>(figure, std::move(audioClips)).Play();
  Log("游戏结束处理事件");
  co_return true;
}

void LongPressHandle::OnCreate() {
  GetMainInfo();
  audioSource = node().Add<SoundSource>();
  auto& pointer = node().GetOrAdd<Pointable>();
  pointer.onDown.Connect(*this, [this] { PointerDown(); });
  pointer.onUp.Connect(*this, [this] { PointerUp(); });
  spineAni->eventFired.Connect(*this, [this](const SkeletonEvent& event) { HandleAnimationStateEvent(event); });
}

Routine LongPressHandle::Play() {
  invitation = StartRoutine(Invite());
  co_await Until([this] { return interaction.Outcome(); });
  spineEnd = true;
}

Routine LongPressHandle::Invite() {
  co_await spineAni->Play(kOpening);
  Log("当前动画引导动画1");
  // Set only after the opening. A press during the guide can already start the interaction, which
  // stops this routine.
  spineAni->hitTarget = true;
  co_await spineAni->Play(kGuide);
  Log("当前动画待机动画1");
  spineAni->Loop(kIdle).OnComplete(*this, [this] {
    Log("循环");
    startTiming = true;
  });
}

void LongPressHandle::PointerDown() {
  if (spineEnd) return;
  Log("按下");
  isPointerDown = true;
  // PointerUp stops this call, so a touch shorter than kPressTime never reaches startPress.
  pressing = After(kPressTime, [this] { startPress(); });
}

void LongPressHandle::PointerUp() {
  if (spineEnd) return;
  Log("抬起");
  isPointerDown = false;
  pressing.Stop();
  stopPress();
}

void LongPressHandle::OnUpdate() {
  if (spineEnd) return;
  if (isPointerDown && testDetail().quesContents->isShock == "1") host::Vibrate();
  // The reminder needs both startTiming and more than LocalRemindTime seconds since the last
  // reset: 5 at first, 1 after a release, then 9 between repeats.
  if ((time += DeltaTime()) <= LocalRemindTime || !startTiming) return;
  RemindAfter(kRemindAgain);
  Log("长按游戏提醒音频");
  using enum NoOperationRemindType;
  if (main.noOperationRemindType == SmallAge || main.noOperationRemindType == OldAgeAndSmallAge) {
    audioManager.PlayAudio(SoundEnum::LongPressRemind);
  }
}

void LongPressHandle::RemindAfter(float seconds) {
  time = 0;
  LocalRemindTime = seconds;
  startTiming = true;
}

void LongPressHandle::startPress() {
  Log("长按");
  startTiming = false;
  audioManager.StopRemind();
  AudioControl(false);
  RampSpeed(0, 1);
  if (interaction) {
    Log("恢复动画");
    // In an interaction of 20 seconds, a press resumed at 16 or later sets spineEnd. The release
    // is then ignored, so the rest plays on without the finger.
    spineEnd = interaction.time() >= interaction.duration() - kFinalStretch;
  } else {
    Log("切换动画交互动画1");
    // Otherwise the invitation could go on to play its guide or idle animation over the
    // interaction.
    invitation.Stop();
    interaction = spineAni->Play(kInteraction);
  }
}

void LongPressHandle::stopPress() {
  RemindAfter(kRemindAfterRelease);
  // Starts from the present speed, because the release may come before the ramp up has reached 1.
  RampSpeed(spineAni->timeScale, 0);
  AudioControl(true);
}

void LongPressHandle::RampSpeed(float from, float to) {
  // Two live ramps would both write timeScale.
  ramp.Kill();
  ramp = tween::Value(*this, from, to, kRampSeconds, [this](float speed) { spineAni->timeScale = speed; });
  ramp.Ease(Ease::Linear);
}

// Reaches all sources below the scene root, not just this figure's, and leaves the looping ones
// alone.
void LongPressHandle::AudioControl(bool pause) const {
  for (SoundSource* source : SceneRoot().AllBelow<SoundSource>()) {
    if (!source->loop) pause ? source->Pause() : source->Resume();
  }
}

void LongPressHandle::HandleAnimationStateEvent(const SkeletonEvent& event) {
  Log("当前事件名字{}", event.name);
  for (const ClipRef& clip : audioClips) {
    if (clip->name == event.name) interaction ? audioSource->Play(clip) : audioManager.PlayAssetBundleAudio(clip);
  }
}

}  // namespace tumbo
