// The entry list of the challenge, the scene "BigChallengeFiveList": the start button, the blind box with its badge of
// draws waiting, the way back to the host, and the hand that shows a first-timer where to start.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/button.h"

namespace tumbo {

class challengeGameList : public SingletonBaseUI<challengeGameList> {
 public:
  Handle<Node> GameCanvas, BlindboxTip, topmask, belowmask, leftmask, rightmask, handHandle, RayCastMask, gameparent,
      btnparents;
  Handle<Image> starbg, Blindboximg, handSprite, ReturnBtn;
  Handle<SkeletonView> Skeleton_staranim;
  Handle<Button> stargameBtn, BlindboxBtn, returnButton;

  std::string commonKey;
  float ratio = 1, ratioPhone = 1;

  void AdaptationPhoneAndPad();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void StarGameFun();
  Routine DrawNumberDataHandling();
  void NoviceGuidanceTip();
  Routine gamelistResDownload();
  void OnStartButton();
  void OnBlindBox();
  void OnReturn();
};

}  // namespace tumbo
