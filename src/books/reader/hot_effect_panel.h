// The panel that a hot spot of the second kind opens over the book: its picture in a frame, its clip with a moving
// sound icon that replays it, and a hand that blinks when the child leaves it alone. The close button and the
// backdrop close it.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/button.h"

namespace tumbo {

class NewPictureManager;

class ShowHotEffectPanel : public SingletonBaseUI<ShowHotEffectPanel> {
 public:
  Handle<Button> close;
  Handle<SkeletonView> volume;
  Handle<Image> show;
  Handle<Node> frameRect, parent, mask, hand;
  bool noOperation = false, opera = false;
  Handle<NewPictureManager> newPictureManager;
  ClipRef audioClip;
  float time = 5;

  void Init(const Sprite& sprite, ClipRef clip);
  void Close();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine LoadSource();
  Routine VolumePlay(bool click);
  Routine Wait(bool click);
  Routine Wait5Seconds();
};

}  // namespace tumbo
