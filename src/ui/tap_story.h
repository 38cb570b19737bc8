// A story that a skeleton tells in steps. Its animations count by position: an opening, and then for each stage a guide
// that invites a tap, an idle loop that waits for it, and the interaction that the tap starts.
//
//   co_await stage.action->node().Add<TapStory>(*stage.action, assets.audioClips).Play();
#pragma once

#include "engine/audio/clip.h"
#include "engine/skeleton/skeleton_view.h"

namespace tumbo {

// Goes on the skeleton's own node, whose rectangle is what can be tapped.
class TapStory : public Component {
 public:
  TapStory(SkeletonView& spineAni, std::vector<ClipRef> audioClips);

  // A tap was taken, and its interaction is about to start.
  Signal<> onTap;
  // Every Defines::RemindTime seconds for which an idle loop waits.
  Signal<> onReminder;

  // Ends when the last animation has played, whether that completes a stage or not; false at once, with nothing
  // played, for a skeleton without animations.
  Task<bool> Play();
  bool awaitsTap() const { return spineAni->hitTarget; }

 protected:
  void OnCreate() override;

 private:
  Routine AwaitTap(int guide, int last);
  Routine Interact(int position);

  Handle<SkeletonView> spineAni;
};

}  // namespace tumbo
