// The judge of the classification game, which sits on its confirm button.
#pragma once

#include "games/choice/sc_game_controller.h"
#include "ui/confirm_button.h"

namespace tumbo {

// The first of two phases allows a second try, and shows the answer after that. Otherwise one confirmation decides.
class SCOKButton : public SingletonBaseUI<SCOKButton> {
 public:
  Handle<ConfirmButton> OkButton;
  Handle<SCGameController> game;

  int MistakeNumber = 0;  // In this phase.
  int RightNumber = 0;

  // Of the current phase.
  const TileGroups& answer() const { return game->Phase == 1 ? answers.phase1 : *answers.phase2; }
  bool isDeciding() const { return deciding; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Decide();
  // Marks both areas, and says whether both are right.
  bool MarkAreas() const;
  void EndQuestion();
  void OkSwitch();

  SortingAnswer answers;
  bool deciding = false;  // Stays set once the question is over.
  bool refused = false;   // The answer could never be confirmed or shown.
};

}  // namespace tumbo
