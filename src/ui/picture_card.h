// The framed white card on which games show a picture, and the verdict that such a card can wear.
#pragma once

#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"

namespace tumbo {

struct PictureCard {
  Handle<Node> maskRect;
  Handle<Image> mainImg;
  Handle<Image> checkmarkImg;  // The rim over the picture.
};

// The preloaded rim that suits the screen's width.
const Sprite& CardRim();
// Makes the node a card. `rim` is the preloaded frame that lies over the picture.
PictureCard BuildPictureCard(Builder card, const Sprite& rim);

// Shows a tick or a cross on `mark`, and gives `rim` the matching colour.
void ShowVerdict(Image& mark, Image& rim, bool right);

// A card that can be picked: it takes taps, and shows whether it was right.
struct OptionCard : PictureCard {
  Handle<Image> resultImg;
  Handle<SkeletonView> rightStar;

  void ShowVerdict(bool right) const;
  void ClearVerdict() const;
  void BurstStars() const;

  // Swells while its own sound is played.
  void Pulse();
  // Each takes a second, and cuts a pulse short.
  Tween Bounce() const;
  Tween Shake(int swings) const;

  Handle<Node> root;
  Tween pulse;
};

// The star animation has to be preloaded by now.
OptionCard BuildOptionCard(Builder card);

void PlayVerdictSound(bool right, float volume = 0.7f);
// Ends the lesson in the error dialog, because the question's answer makes no sense.
void RefuseQuestion();

}  // namespace tumbo
