// The younger children's drag game: an option goes onto the main picture or animation, or each option into its cell.
// A wrong try costs a star, and the question goes on until it is solved.
#pragma once

#include "games/drag/drag_small_rules.h"
#include "games/drag/draggable.h"
#include "ui/picture_card.h"

namespace tumbo {

class SmallAgeDragGame;

// The picture of one option. It leaves its card behind, with an outline on it.
class SmallAgeDragGameItem : public Draggable {
 public:
  SmallAgeDragGameItem(SmallAgeDragGame& game, Node& card);

 protected:
  void OnCreate() override;
  void OnDragBegin() override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd() override;

 private:
  Routine Shake();

  Handle<SmallAgeDragGame> smallAgeDragGame;
  Handle<Node> DragCardTrans;
  Vec2 pressedAt;
  int doCount = 0;
  bool isFrist = true;  // Nothing reported of this option yet.
};

class SmallAgeDragGame : public SingletonBaseUI<SmallAgeDragGame> {
 public:
  // Both stand in the middle until the layout is known. Options are dragged about in SafeArea.
  Handle<Node> mainGroupTransform, choseGroupTrans, SafeArea;
  bool isRandom = false;

  DropRule rule() const { return variant.rule; }
  bool wasAsked() const { return asked; }
  bool isWrongOption(int key) const;
  // Judges a drop on the main area or on one of its cells. True when the option stays there.
  // On the main area, each option reports only its first drop, and none once it has slipped from the hand.
  bool TakeDrop(int key, Node& target, bool isFrist);
  void CountMistake();

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  const QuesContent& content() const { return testDetail().quesContents; }
  // Below the cell layouts, even in a sub-type that the game does not have.
  bool isAnimated() const { return subType < kFirstCellType && content().type != "0"; }
  bool CanBeSolved() const;

  // See drag_small_board.cpp.
  void AdaptBySubType();
  void AddTargetCells();
  void AddOption(int index);
  const FileRecord* OutlineOf(int index) const;

  Routine Open();
  Routine Animate();
  void PlayAudio();
  Routine WaitTime(float waitTime);
  void HandRemind();

  bool FillCell(int key, Node& cell);
  Routine React(int key);
  Routine Reward(float delay);

  static constexpr int kFirstCellType = 13, kFirstFreeType = 7;
  int subType = 0;
  SmallDragVariant variant;
  PictureCard mainCard;
  Handle<SkeletonView> action;
  bool hasOpening = false, asked = false, solved = false;
  int rightAnswerInt = 0, currentAnswer = 0;
};

inline constexpr char kDropTargetTag[] = "DropTarget";

// The first entry with that key, or null.
const FileRecord* GetRightImageObj(const JsonList<model::ChoiceObj>& list, int key);

}  // namespace tumbo
