// The click game: a toddler moves a story on by tapping anywhere.
#pragma once

#include "games/drag/animation_game.h"

namespace tumbo {

class ClickAniControl : public AnimationGame {
 public:
  ClickAniControl() : AnimationGame({SceneIndex::ClickGame, "click", "资源加载错误001"}) {}

 protected:
  Task<bool> Play(SkeletonView& figure, std::vector<ClipRef> audioClips) override;
};

}  // namespace tumbo
