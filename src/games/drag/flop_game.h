// The flip-card game: six cards show their pictures for a moment, and the child then finds the three pairs.
#pragma once

#include "core/screen.h"
#include "ui/picture_card.h"

namespace tumbo {

class FlopCard : public Component {
 public:
  static Handle<FlopCard> Build(Builder parent);

  int key = 0;         // Equal on the two cards of a pair.
  bool taken = false;  // Turned by the child and not yet given back, or part of a found pair.
  PictureCard face;

  bool isFaceUp() const { return !back->active(); }
  // A found pair keeps its ticks even when the end of the preview turns it down.
  void Turn(bool faceUp);
  void ShowVerdict(bool right);
  void ClearVerdict();

 private:
  void ShowSide(bool faceUp);

  Handle<Node> back;
  Handle<Image> mark;
  Tween turning;
};

class FlopTapGameController : public SingletonBaseUI<FlopTapGameController> {
 public:
  static constexpr int kPairs = 3;

  static void BuildScene(Builder scene);

  std::vector<Handle<FlopCard>> cardBtns;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnStart() override;

 private:
  bool DealCards();
  Routine MoveToScene();
  void CardBtnOnClick(FlopCard& card);
  Routine CardCompare(Handle<FlopCard> first, Handle<FlopCard> second);
  Routine GameOver();

  Handle<Node> flopArea;
  Handle<FlopCard> lastClickCard;
  int trueNum = 0;
};

}  // namespace tumbo
