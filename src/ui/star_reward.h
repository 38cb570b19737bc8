// The younger children's reward. Each question starts with three stars, a wrong answer costs one but never the last,
// and after the right answer those that are left fly into a treasure box.
#pragma once

#include <array>

#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"

namespace tumbo {

class StarReward : public Component {
 public:
  static constexpr int kStars = 3;

  static Handle<StarReward> Build(Builder parent);

  // The box has closed on the stars, and the lesson may go on.
  Signal<> onDone;

  void Answer(bool right) { StartRoutine(Judge(right)); }
  // A quit or error dialog takes the box away; the next right answer brings it back.
  void HideBox() { box->node().SetActive(false); }
  int starsKept() const { return kept; }

 private:
  struct Star {
    Handle<Image> picture, twinkle;
    Handle<SkeletonView> sparkle;
  };

  Routine Judge(bool right);
  Routine Reward();
  void Light(const Star& star);
  Tween Fly(const Star& star, bool isKept);

  Handle<Node> starMask;
  Handle<Image> box;
  std::array<Star, kStars> stars;
  int kept = kStars;
  bool rewarding = false;
};

}  // namespace tumbo
