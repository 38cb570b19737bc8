// What the child sees while the loading scene works: an animation, a progress bar and a way back.
#pragma once

#include "core/screen.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"

namespace tumbo {

class LoadingView : public ScreenBase {
 public:
  Handle<Image> background, track, fill;
  Handle<Button> btn;
  Handle<Node> slider;
  Handle<Text> muteHintText;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnMessage(std::string_view method, const std::string& text) override;

 private:
  Routine CreatSpine();
  // Null when the blind boxes' bundle is missing.
  Task<SkeletonView*> MakeAnimation();
  // These scale and place the bar, and give the scale for the animation.
  float FitPortrait();
  float FitLandscape();
  void ShowMuteHintText(const std::string& text);
};

// Registers "LoadScene".
void RegisterLoadingScene();

}  // namespace tumbo
