// What the click game and the long-press game share: a full-screen figure between two looping layers, seen through a
// dark frame. Playing it to its end is always the right answer.
#pragma once

#include "core/screen.h"
#include "engine/ui/builder.h"
#include "ui/animated_stage.h"

namespace tumbo {

class AnimationGame : public ScreenBase {
 public:
  // Adds the background and the frame to this component's node.
  void Build(Builder board);

 protected:
  struct Kind {
    SceneIndex scene;
    const char* bundle;
    const char* loadError;
  };

  explicit AnimationGame(Kind kind) : kind(kind) {}

  void OnStart() override { StartRoutine(Run()); }
  // Ends when the child has brought the figure to its end; false when that can never happen, after saying so.
  virtual Task<bool> Play(SkeletonView& figure, std::vector<ClipRef> audioClips) = 0;

 private:
  Routine Run();
  void FitFrame();
  Routine ShowLoading();
  AnimatedStage Init(const StageAssets& assets);
  void SpineIsOver();

  Kind kind;
  Handle<Image> bgImg, hollowedBg;
  Handle<Node> safeArea;
  Handle<SkeletonView> loading;
};

}  // namespace tumbo
