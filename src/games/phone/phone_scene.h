// The upright scene "TumboPhone" of the mascot's phone calls, and the family's registration.
#pragma once

#include "core/screen.h"
#include "engine/ui/builder.h"

namespace tumbo {

// Fits a call's canvas, play area and background to the screen, upright phone or pad.
class GuessingAdapt : public Component {
 public:
  Handle<Node> canvas, panel, bg;

 protected:
  void OnCreate() override;
};
// The pick-n-of-six call's adapter is the same component.
using TumboMultipleAdapt = GuessingAdapt;

// Shows the canvas of the current call's kind.
class TumboManager final : public SingletonBaseUI<TumboManager> {
 public:
  Handle<Node> fingerGuess, choice;

 protected:
  void OnCreate() override;
};

void BuildTumboPhoneScene(Builder scene);
void RegisterPhoneGames();

}  // namespace tumbo
