// The jigsaw question: the child fills the holes of a picture from a panel of pieces and decoys, and then submits.
// There is one try.
#pragma once

#include "games/drag/puzzle_pieces.h"
#include "games/drag/puzzle_rules.h"

namespace tumbo {

class PuzzlesManager : public SingletonBaseUI<PuzzlesManager> {
 public:
  std::array<Handle<TargetItem>, kPuzzleCells> targetItems;
  Handle<Button> submitBtn;
  Handle<Node> mainImgRect, OptionsParent;
  Handle<Image> mainImg;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void AddPieces();
  Routine GameStartGetTween();
  Routine GameOverGetTween();
  void Calculation();
  // Moves the board to the left and the panel to the right, by that much.
  Tween Part(float distance, float seconds);

  PuzzlePlan plan;
};

void BuildPuzzleScene(Builder scene);
// Adds a piece that fits a cell.
Handle<DragItem> BuildPuzzlePiece(Builder panel, int index);

}  // namespace tumbo
