// The drag question. Older children put one of three choices on each of two cards, and are judged as soon as both are
// full; younger ones get SmallAgeDragGame.
#pragma once

#include <array>
#include <map>

#include "games/drag/drag_cards.h"

namespace tumbo {

// Chooses the age band's game, and judges the older one.
class EntranceManager : public SingletonBaseUI<EntranceManager> {
 public:
  Handle<Node> GameArea, GameAreaSmallAgeSingleDrag;
  int beSelectNum = 2;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;

 private:
  void CheckSelection();

  // By card: whether the choice on it is right.
  std::map<int, bool> cardBeSelectedDic;
};

// Brings the older children's board in and out, and asks the question.
class DragGameController : public SingletonBaseUI<DragGameController> {
 public:
  Handle<Node> dragArea;
  Handle<Column> verticalLayoutGroup;
  std::array<Handle<SelectAreaItem>, 3> items;
  std::array<Handle<ShowCardNumItem>, 2> cards;
  bool isRandom = true;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Open();
  // The second card and the list follow the first card after that many seconds.
  Routine StartAni(float stagger);
  Routine EndAni();
};

void BuildDragScene(Builder scene);

}  // namespace tumbo
