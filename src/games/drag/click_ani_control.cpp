#include "games/drag/click_ani_control.h"

#include "core/audio_manager.h"
#include "ui/tap_story.h"

namespace tumbo {

Routine ClickAniControl::Play(SkeletonView& figure, std::vector<ClipRef> audioClips) {
  auto& story = figure.node().Add<TapStory>(figure, std::move(audioClips));
  story.onTap.Connect(*this, [this] { audioManager.StopClipsWithoutBGM(); });
  co_await story.Play();
  Log("kiv 单击动画结束");
}

}  // namespace tumbo
