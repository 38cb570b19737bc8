// A horizontal swipe over the page on view turns it: to the left goes on, to the right goes back. One swipe is judged
// once it has travelled a tenth of the screen's width, and the next waits 1.5 s.
#pragma once

#include "core/screen.h"

namespace tumbo {

class NewPageControl;
class NewPictureManager;

enum class GestureState { Null = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

// What a swipe is, apart from the screen: a press that went `travel` pixels, on a screen `screenWidth` wide.
GestureState JudgeSwipe(Vec2 travel, float screenWidth);

class FingerCheck : public SingletonBaseUI<FingerCheck> {
 public:
  Vec2 mousePos;
  GestureState gestureStateBe = GestureState::Null;
  float minGestureDistance = 0;
  bool IsInvaild = false;
  bool wait = false;
  Handle<NewPageControl> newPageControl;
  Handle<NewPictureManager> pictureManager;
  // The older reader's page strip, which steps line by line before it turns; set instead of the page.
  std::function<void(bool forward)> stepStrip;
  std::function<bool()> stripLive;

  static constexpr float kLockSeconds = 1.5f;

 protected:
  void OnCreate() override;
  void OnEnable() override { wait = false; }
  void OnUpdate() override;

 private:
  void GestureOnClick();
  Routine SetPageTurnTime();
  bool Live() const;
};

}  // namespace tumbo
