/*
 * Loads the skeletons and clips of a question's bundle and puts them into a holder as a scene with
 * sound. GetABPack downloads and unpacks; its result goes to BuildAnimatedStage, or to AdaptSpine,
 * which builds the same stage, stretches it and connects the sounds through InitDragSpine. The
 * backgrounds loop from the start, while the caller has to start the main animation.
 */
#include "ui/animated_stage.h"

#include "core/audio_manager.h"
#include "core/event_bus.h"
#include "core/http_request.h"
#include "core/paths.h"
#include "engine/base/log.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/ui/builder.h"

namespace tumbo {
namespace {

constexpr char kAction[] = "action_SkeletonData", kLoop1[] = "loop1_SkeletonData", kLoop2[] = "loop2_SkeletonData";

Handle<SkeletonView> AddBackground(Node& holder, const char* name, const SkeletonRef& data) {
  // Missing scenery gives an empty handle, which ForEachLayer passes over.
  if (!data) return nullptr;
  const auto background = Builder(holder).With<SkeletonView>(name, {.size = holder.rect().size}, data);
  background->Loop(0);
  // Each background goes behind everything so far. As loop1 is built before loop2, the order from
  // the back is loop2, loop1, the holder's earlier children, the main animation.
  background.node().SendToBack();
  return background;
}

void ForEachLayer(const AnimatedStage& stage, const std::function<void(Node&)>& change) {
  for (const auto& layer : {stage.action, stage.loop1, stage.loop2}) {
    if (layer) change(layer->node());
  }
}

}  // namespace

std::optional<StageAssets> StageAssets::From(const Bundle& bundle) {
  SkeletonRef action = LoadSkeleton(bundle, kAction);
  if (!action) return std::nullopt;
  return StageAssets{std::move(action), LoadSkeleton(bundle, kLoop1), LoadSkeleton(bundle, kLoop2), LoadClips(bundle)};
}

// The strings are taken by value because the coroutine still needs them after its first
// suspension, when the caller's temporaries may be gone.
Task<std::optional<StageAssets>> GetABPack(std::string bundleName, std::string errorMessage, std::string logLabel) {
  const std::string url = Tools::ABSpinePath() + bundleName;
  const auto bundle = co_await HttpRequest::GetAssetBundle(url);
  auto assets = bundle ? StageAssets::From(*bundle) : std::nullopt;
  if (!assets) {
    LogError("{}\n{}AB包加载错误:  {}", url, logLabel, bundle ? "it has no main animation" : "it cannot be read");
    DispatchUIEvent(UIEventCode::NetErrorQuit, errorMessage);
  }
  co_return assets;
}

void AnimatedStage::SetScale(Vec2 scale) const {
  ForEachLayer(*this, [&](Node& layer) { layer.scale = scale; });
}

void AnimatedStage::SetPosition(Vec2 position) const {
  ForEachLayer(*this, [&](Node& layer) { layer.position = position; });
}

void AnimatedStage::Destroy() const { ForEachLayer(*this, &Node::Destroy); }

AnimatedStage BuildAnimatedStage(Node& holder, const StageAssets& assets, Vec2 actionSize) {
  return {.action = Builder(holder).With<SkeletonView>("default_SkeletonData", {.size = actionSize}, assets.action),
          .loop1 = AddBackground(holder, kLoop1, assets.loop1),
          .loop2 = AddBackground(holder, kLoop2, assets.loop2)};
}

AnimatedStage AdaptSpine(Node& holder, const StageAssets& assets, Vec2 designSize) {
  const AnimatedStage stage = BuildAnimatedStage(holder, assets, designSize);
  // Each axis has its own factor: a design of 550 x 380 in a holder of 1100 x 570 is scaled by 2
  // and 1.5.
  stage.SetScale(holder.rect().size / designSize);
  InitDragSpine(*stage.action, assets.audioClips);
  return stage;
}

void InitDragSpine(SkeletonView& spineAni, std::vector<ClipRef> audioClips) {
  auto& sounds = spineAni.node().GetOrAdd<EventSounds>();
  for (const SkeletonEvent& event : spineAni.data()->events) {
    sounds.eventNameList.push_back(event.name);
    Log("所有的事件: {}", event.name);
  }
  spineAni.eventFired.Connect(sounds, [&sounds, audioClips = std::move(audioClips)](const SkeletonEvent& event) {
    // Once a deactivation has emptied the list, the handler is still connected but plays nothing.
    if (std::ranges::find(sounds.eventNameList, event.name) == sounds.eventNameList.end()) return;
    Log("当前事件名字{}", event.name);
    // There is no break, so clips that share the event's name all play; an event without a clip is
    // silent.
    for (const ClipRef& clip : audioClips) {
      if (clip->name == event.name) AudioManager::Instance().PlayAssetBundleAudio(clip);
    }
  });
}

}  // namespace tumbo
