// One page of the picture-book reader: it shows the tap hints of its hot spots, reads its narration clip by clip, turns
// on by itself while the child lets it, plays a tapped hot spot's sound, and hints at a swipe when the child is idle.
#pragma once

#include <map>

#include "books/reader/page_sources.h"
#include "core/screen.h"
#include "engine/skeleton/skeleton_view.h"

namespace tumbo {

class NewPictureManager;

// The swipe and tap hints that both readers' pages show: the hand that swipes after `Main.bookTime` idle seconds, and
// the hand picture that twinkles on the first page.
namespace page_hints {
inline constexpr float kDefaultIdleSeconds = 15;
inline constexpr char kTwinkleId[] = "0";
// The seconds before the swipe hint, from "15"; empty means 15, anything else that is no number means none.
std::optional<float> IdleSeconds(std::string_view bookTime);
// Whether the hand rests before each blink, as the pages' hands do, or only before its first, as the effect panel's.
enum class Rest { BeforeEachBlink, BeforeFirstBlink };
// A rest of 1 s, then out and in over 0.5 s each, for ever.
void Twinkle(const Object& owner, Handle<Graphic> picture, Rest rest = Rest::BeforeEachBlink);
}  // namespace page_hints

class NewPageControl : public SingletonBaseUI<NewPageControl> {
 public:
  int index = 0;
  Handle<NewPictureManager> pictureManager;
  PageSource everyPageSource;
  std::map<int, ClipRef> narrations;
  Handle<Node> raycast, handObj;
  std::map<int, Handle<SkeletonView>> fingers;
  Handle<SkeletonView> moveHand;  // Its parent is the swipe hint's group.

  void Init(int number, NewPictureManager& manager);
  void PlayHotSke(int indexOfSke, ClipRef audioClip, Handle<SkeletonView> ske);
  void CloseFinger(int key);
  void ManualSwitchPreviousPage();
  void ManualSwitchNextPage(bool replay);
  void ChangeRaycast(bool openRaycast);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  // The key of a tap hint, from its name "Finger_c_action_animationN_SkeletonData": N − 1.
  static std::optional<int> HintKey(std::string_view name);

 protected:
  void OnCreate() override;

 private:
  // The hot-spot images from the last child to the first, each with its number: all of them, or only those of one
  // animation.
  std::vector<std::pair<int, SkeletonView*>> Animations(bool singleOnly) const;
  Routine CreatSpine();
  Routine Initialize();
  void AutoPlay();
  Routine NarrationAutoPlay();
  Routine PlayHeadSpineAni(int indexOfSke, ClipRef audioClip, Handle<SkeletonView> ske);
  Routine WaitAudioEnd(float seconds);
  Routine HandMove();
  void OpenFinger();
  void HandTwinkle();
  void SetInit(bool turnPage);
  void IdleSpine();
  void InitializeSke();
  void CloseTips();
  void StopPageRoutines();
  bool Transition(int key) const { return everyPageSource && everyPageSource->Transition(key); }
  bool AutoPlays(int key) const { return everyPageSource && everyPageSource->AutoPlays(key); }
};

}  // namespace tumbo
