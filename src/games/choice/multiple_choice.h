// Multiple choice: several of the tiles are right, and the child has to find them all.
#pragma once

#include "games/choice/main_picture.h"
#include "games/choice/multiple_controls.h"
#include "games/choice/multiple_rules.h"

namespace tumbo {

// Lays the question out, puts its age band's judge in charge, and opens it.
class MultipleChoiceManager : public SingletonBaseUI<MultipleChoiceManager> {
 public:
  Handle<Node> stage;    // Scaled to the screen; it holds the rest.
  Handle<Grid> content;  // The tiles.
  Handle<ConfirmButton> confirmBtn;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Play();
  Routine Ask();
  void OnAnimationReady();
  bool ReadAnswer();
  void LoadGameMould();
  void AddMainPicture();
  void AddTiles();
  void AddJudge();

  TileGrid grid;
  std::vector<int> answerList;
  Handle<MainPicture> mainPicture;  // Older children's first board only.
  bool firstPlay = false;
};

void RegisterMultipleChoice();

}  // namespace tumbo
