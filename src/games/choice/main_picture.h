// The framed picture that a choice question is about, or the animated scene that stands in for it.
#pragma once

#include "core/screen.h"
#include "ui/picture_card.h"

namespace tumbo {

class MainPicture : public ScreenBase {
 public:
  explicit MainPicture(std::string_view bundleError) : bundleError(bundleError) {}

  PictureCard card;
  // Just before the main animation starts.
  Signal<> onAnimationReady;

  bool isAnimated() const { return testDetail().quesContents->type != "0"; }
  // Whether the animation's bundle could not be had; false while it is on its way, and for a still picture.
  bool bundleFailed() const { return failed; }
  // Whether it is known that the bundle came or not.
  bool bundleSettled() const { return !isAnimated() || failed || ready; }
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Animate();

  std::string bundleError;
  bool failed = false, ready = false;
};

Built<MainPicture> BuildMainPicture(Builder parent, const Place& place, std::string_view bundleError);

}  // namespace tumbo
