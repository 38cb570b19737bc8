#include "games/drag/click_ani_control.h"

#include "core/audio_manager.h"
#include "ui/tap_story.h"

namespace tumbo {

Task<bool> ClickAniControl::Play(SkeletonView& figure, std::vector<ClipRef> audioClips) {
  auto& story = figure.node().Add<TapStory>(figure, std::move(audioClips));
  story.onTap.Connect(*this, [this] { audioManager.StopClipsWithoutBGM(); });
  // A figure without animations never starts its story; the child still has the return button.
  if (!co_await story.Play()) co_return false;
  Log("kiv 单击动画结束");
  co_return true;
}

}  // namespace tumbo
