// Small components and measures that many screens share.
#pragma once

#include "engine/scene/node.h"

namespace tumbo {

class LittleStarAutoRotate : public Component {
 protected:
  void OnUpdate() override { node().rotation.z -= kDegreesPerFrame; }

 private:
  static constexpr float kDegreesPerFrame = 0.5f;
};

// Pins a node to that fraction of its parent, keeping its pivot and its offset.
inline void AnchorAt(Node& node, Vec2 anchor) { node.anchorMin = node.anchorMax = anchor; }

// How large a design is shown that fills the height of a phone and the width of a pad.
float DesignScale();
// How large a loading picture is shown on this screen.
float LoadingScale();

// Fits the child "Image" of an older children's loading screen to the screen.
class AdaptBigAgeLoading : public Component {
 protected:
  void OnCreate() override;
};

enum class UIButtonEvent { CLICK, DOWN, UP, EXIT, PRESS };

// Swells while it is pressed. Its node needs a graphic that is a hit target.
class ButtonScale : public Component {
 public:
  float scaleDuration = 0.1f;
  float clickTime = 0.2f;  // Seconds of game time; a press held longer is a long press and no click.

  // Of all the kinds, only clicks are ever reported.
  void AddListener(const Object& owner, std::function<void(ButtonScale&)> listener,
                   UIButtonEvent kind = UIButtonEvent::CLICK);
  void RemoveAllListeners() { onClick.Clear(); }

 protected:
  void OnCreate() override;

 private:
  void ScaleTo(Vec2 goal);
  Routine Scale(Vec2 goal);

  Signal<ButtonScale&> onClick;
  double pressTime = 0;
};

}  // namespace tumbo
