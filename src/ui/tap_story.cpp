/*
 * Plays a skeleton's animations by index, pausing at each guide for a tap. The figure's hitTarget
 * doubles as the waiting flag: AwaitTap raises it, the click handler lowers it, and the waits end
 * when they see it down.
 */
#include "ui/tap_story.h"

#include "core/defines.h"
#include "engine/base/log.h"
#include "engine/input/pointable.h"
#include "ui/animated_stage.h"

namespace tumbo {
namespace {

constexpr int kAnimationsPerStage = 3;

}  // namespace

TapStory::TapStory(SkeletonView& figure, std::vector<ClipRef> audioClips) : spineAni(figure) {
  InitDragSpine(figure, std::move(audioClips));
  // Each animation starts from the pose in which the one before ended.
  figure.defaultMix = 0;
  // No tap counts during the opening.
  figure.hitTarget = false;
}

void TapStory::OnCreate() {
  node().GetOrAdd<Pointable>().onClick.Connect(*this, [this] {
    // Only the first tap of each wait gets through.
    if (!std::exchange(spineAni->hitTarget, false)) return;
    Log("点击");
    onTap.Emit();
  });
}

Task<bool> TapStory::Play() {
  const auto& animations = spineAni->data()->animations;
  const int last = static_cast<int>(animations.size()) - 1;
  for (const auto& animation : animations) Log("动画片段:  {}", animation.name);
  Log("共有动画个数:  {}", last + 1);
  if (animations.empty()) {
    LogError("{} 动画不存在", 0);
    co_return false;
  }
  const Playback opening = spineAni->Play(0);
  Log("开场动画持续时间: {}", opening.duration());
  Log("当前动画: {}", animations.front().name);
  co_await opening;
  // Seven animations make an opening and the stages 1-3 and 4-6. With six, the last stage is guide
  // 4 and interaction 5, without an idle loop. With five, number 4 plays straight away, with no
  // tap asked for.
  for (int guide = 1; guide <= last; guide += kAnimationsPerStage) {
    if (guide < last) co_await AwaitTap(guide, last);
    co_await Interact(std::min(guide + 2, last));
  }
  Log("结束了");
  co_return true;
}

Routine TapStory::AwaitTap(int guide, int last) {
  const auto tapped = [this] { return !awaitsTap(); };
  // Raised before the guide plays, so a tap can cut it short.
  spineAni->hitTarget = true;
  const Playback invitation = spineAni->Play(guide);
  co_await Until([&] { return tapped() || invitation.IsDone(); });
  if (tapped()) co_return Log("引导动画点击");

  if (const int idle = guide + 1; idle < last) {
    Log("循环动画进入");
    spineAni->Loop(idle);
    while (!co_await Until(tapped, Defines::RemindTime())) {
      Log("提醒一次");
      onReminder.Emit();
    }
  }
  // Matters when there was no idle loop: the story goes on untapped, and later taps must not
  // count.
  spineAni->hitTarget = false;
}

Routine TapStory::Interact(int position) {
  const Playback interaction = spineAni->Play(position);
  Log("这段动画持续时间: {}", interaction.duration());
  co_await interaction;
}

}  // namespace tumbo
