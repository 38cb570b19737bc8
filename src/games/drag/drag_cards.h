// The pieces of the older children's drag game: the choices, and the two cards that they are dropped on.
#pragma once

#include "games/drag/draggable.h"
#include "ui/picture_card.h"

namespace tumbo {

// The collider of an empty card, and the one that every card has.
inline constexpr char kSlotTag[] = "Elephants_Shoes_shoes", kCardTag[] = "Card";

// The payload of DragGame_dragEndWithTrigger.
struct DragDrop {
  Handle<Node> slot, choice;
};

class SelectAreaItem : public Draggable {
 public:
  PictureCard card;
  int index = 0;  // In the question's choice list.

  // It is dragged about in `parentContent`.
  void Init(int choiceIndex, Node& parentContent);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnDragBegin() override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd() override;

 private:
  void OfferTo(Node& slot);
  void BackReplace();
  void BackMove();

  Handle<Node> afterDragParent;
  bool gameOver_stopDrag = false;
};

class ShowCardNumItem : public ScreenBase {
 public:
  PictureCard topic, slot;
  Handle<BoxCollider> card_select_bg_Collider;
  Handle<Button> card_select_Btn, returnImg;
  Handle<Image> card_select_yesOrNo, card_select_yesOrNo_bg;

  int answer = 0;   // The key of the choice that belongs here.
  int haveNum = 0;  // The key of the one that is here; 0 for none.

  void Init(int cardIndex);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void TakeDrop(const DragDrop& drop);
  void beSelected(const SelectAreaItem& choice);
  void GiveBack();
  void CardBackMove();
  void ShowSlot(bool filled);
  Routine alreadyConfirm(bool selectCorrect);

  int index = 0;
  Tween wobble;
};

}  // namespace tumbo
