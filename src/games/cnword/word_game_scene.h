// The word games' scenes of both parks, and the family's registration.
#pragma once

#include "core/screen.h"

namespace tumbo {

// Shows the canvas of the current question's game: "1" single choice, "2" multi-select, "3" driving.
class WordgameManager : public SingletonBaseUI<WordgameManager> {
 public:
  Handle<Node> GameCanvasGame1, GameCanvasGame2, GameCanvasGame3;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine AwaitArt();
  bool unknownType = false;
};

void RegisterCnwordGames();

}  // namespace tumbo
