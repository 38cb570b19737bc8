// The animated scene that comes with a question: a main animation, whose events play the sounds of its bundle, in front
// of two looping backgrounds.
//
//   if (const auto assets = co_await GetABPack("click", "资源加载错误018")) {
//     AdaptSpine(*holder, *assets, {550, 380}).action->Loop(0);
//   }
#pragma once

#include <optional>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/skeleton/skeleton_view.h"

namespace tumbo {

class Bundle;

struct StageAssets {
  SkeletonRef action;
  SkeletonRef loop1, loop2;  // Only scenery, so either may be missing.
  std::vector<ClipRef> audioClips;

  // Empty when the bundle has no main animation.
  static std::optional<StageAssets> From(const Bundle& bundle);
};

// Reads that bundle of the current question. A failure is logged and raises NetErrorQuit with `errorMessage`.
Task<std::optional<StageAssets>> GetABPack(std::string bundleName, std::string errorMessage, std::string logLabel = {});

struct AnimatedStage {
  Handle<SkeletonView> action;        // Not playing yet.
  Handle<SkeletonView> loop1, loop2;  // Empty where the asset is.

  // These treat all three alike.
  void SetScale(Vec2 scale) const;
  void SetPosition(Vec2 position) const;
  void Destroy() const;
};

// The backgrounds go behind what `holder` has already and start looping; the main animation goes in front.
AnimatedStage BuildAnimatedStage(Node& holder, const StageAssets& assets, Vec2 actionSize);
// The same, stretched from `designSize` to fill the holder and with its sounds connected.
AnimatedStage AdaptSpine(Node& holder, const StageAssets& assets, Vec2 designSize);

// The events whose clips a skeleton plays. Deactivating the skeleton forgets them, and with them its sounds, until
// the next set-up.
class EventSounds : public Component {
 public:
  std::vector<std::string> eventNameList;

 private:
  void OnDisable() override { eventNameList.clear(); }
};

// From now on, each event of the animation plays the clips that have its name.
void InitDragSpine(SkeletonView& spineAni, std::vector<ClipRef> audioClips);

}  // namespace tumbo
