// The jigsaw's pieces, and the cells of its board.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "games/drag/draggable.h"

namespace tumbo {

inline constexpr char kCellTag[] = "target";
// A piece's rim lies this far outside its picture, all sides together.
inline constexpr float kPieceRim = 12;

class TargetItem;

// The payload of TriggerEvent.
struct PuzzleDrop {
  Handle<Node> cell, piece;
};

class DragItem : public Draggable {
 public:
  Handle<Image> bgImg, picture, frameImg, resultImg;
  Handle<TargetItem> targetGameObj;  // The hole that it rests in.

  // It can be dropped on the holes of `cells`.
  void Init(const FileRecord& file, Node& cells);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnDragBegin() override;
  void OnDragEnd() override;

 private:
  void HideOtherImage(bool active);
  void InitTarget();
  void BackOrigin();
  void GameOver(bool right);

  Handle<Node> board;
  Tween flight;
};

class TargetItem : public ScreenBase {
 public:
  Handle<BoxCollider> boxCollider;
  Handle<Image> frameImg, resultImg;

  int position = 0;         // The key of the piece that belongs here.
  Handle<DragItem> option;  // The piece that rests here.

  void OpenFor(int key);
  bool isHole() const { return boxCollider->enabled(); }
  bool answerRight() const { return option && option->key != 0 && option->key == position; }

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void Receive(DragItem& piece);
  void GameOver();
};

}  // namespace tumbo
