#include "games/drag/puzzle_pieces.h"

#include "core/texture_cache.h"
#include "ui/picture_card.h"

namespace tumbo {
namespace {

using enum UIEventCode;

constexpr float kFlightSeconds = 0.5f;
// The panel leaves to the right, so a placed piece needs twice the way to leave with the board.
constexpr float kLeaveWithBoard = -3600, kLeaveSeconds = 0.75f;
// A mark lies this far inside its corner.
constexpr float kMarkInset = 6;

// The middle of the board holds the animal that the child has just put together, so a mark goes to the corner of its
// piece or hole that faces away from it; to the upper or the right one where the piece faces neither way.
void TurnMarkOutward(Node& mark, const Node& board) {
  const Node& holder = *mark.parent();
  const Vec2 away = holder.worldBounds().center() - board.worldBounds().center();
  const float straight = holder.worldBounds().size.x / 4;
  const Vec2 corner{away.x < -straight ? 0.f : 1.f, away.y < -straight ? 0.f : 1.f};
  mark.anchorMin = mark.anchorMax = mark.pivot = corner;
  mark.position = (Vec2(1) - corner * 2.f) * kMarkInset;
}

}  // namespace

void DragItem::OnCreate() {
  Draggable::OnCreate();
  BindUIEvent({UIEventCode::BackOrigin, CurrentGameEndAni, NoticeOption});
}

void DragItem::Init(const FileRecord& file, Node& cells) {
  key = file.key;
  board = cells;
  collider->size = node().size / 2.f;
  ShowPicture(picture, file);
  SettleHere();
}

void DragItem::ExecuteUIEvent(UIEventCode eventCode, const EventData& data) {
  if (eventCode == CurrentGameEndAni && targetGameObj) tween::MoveBy(node(), {kLeaveWithBoard, 0}, kLeaveSeconds);
  if (data.If<Node>() != &node()) return;
  if (eventCode == NoticeOption) return GameOver(targetGameObj->answerRight());
  Log("{}被返回了", node().name);
  BackOrigin();
}

void DragItem::OnDragBegin() {
  StopPrompts();
  flight.Kill();
  InitTarget();
  node().BringToFront();
  HideOtherImage(false);
}

void DragItem::OnDragEnd() {
  if (Node* cell = TargetIn(*board, kCellTag)) return DispatchUIEvent(TriggerEvent, PuzzleDrop{cell, node()});
  Log("不在触发器范围内被返回");
  GoHome();
  HideOtherImage(true);
}

void DragItem::HideOtherImage(bool active) {
  bgImg->color = active ? kWhite : kClear;
  frameImg->SetEnabled(active);
}

void DragItem::InitTarget() {
  if (const auto hole = std::exchange(targetGameObj, nullptr)) hole->option = nullptr;
}

void DragItem::BackOrigin() {
  InitTarget();
  HideOtherImage(true);
  flight = tween::Move(node(), startPos, kFlightSeconds);
}

void DragItem::GameOver(bool right) {
  node().size = picture->node().size;
  HideOtherImage(true);
  TurnMarkOutward(resultImg->node(), *board);
  ShowVerdict(*resultImg, *frameImg, right);
  if (!right) ShakeAsWrong(node());
}

void TargetItem::OnCreate() {
  BindUIEvent({TriggerEvent, PuzzleGameOver});
  boxCollider->SetEnabled(false);
}

void TargetItem::OpenFor(int key) {
  position = key;
  boxCollider->SetEnabled(true);
}

void TargetItem::ExecuteUIEvent(UIEventCode, const EventData& data) {
  if (const auto* drop = data.If<PuzzleDrop>(); drop && drop->cell == &node()) Receive(*drop->piece->Get<DragItem>());
  if (data.If<Node>() == &node()) GameOver();
}

void TargetItem::Receive(DragItem& piece) {
  if (option) DispatchUIEvent(BackOrigin, option->node());
  // A piece that only grazes the hole stays lying where it was let go.
  if (!node().worldBounds().Contains(piece.node().worldPosition())) return;
  option = piece;
  piece.targetGameObj = *this;
  piece.node().SetWorldPosition(node().worldPosition());
  Log("{}", answerRight());
}

void TargetItem::GameOver() {
  if (option) return DispatchUIEvent(NoticeOption, option->node());
  if (!isHole()) return;
  frameImg->node().SetActive(true);
  TurnMarkOutward(resultImg->node(), *node().parent());
  ShowVerdict(*resultImg, *frameImg, false);
  ShakeAsWrong(node());
}

}  // namespace tumbo
