// The line-matching game: the child joins each picture of the top row to the one below that belongs with it.
#pragma once

#include "core/screen.h"
#include "engine/graphics/polyline.h"
#include "games/drag/line_rules.h"
#include "ui/confirm_button.h"
#include "ui/picture_card.h"

namespace tumbo {

class LineGameController : public SingletonBaseUI<LineGameController> {
 public:
  struct Item {
    int key;
    Handle<Node> root;  // Its pivot is where its line ends.
    PictureCard card;
    Handle<Image> dot, mark;
  };

  static void BuildScene(Builder scene);

  // Settings of the scene, which count until it starts.
  GameRule gameRule = GameRule::FreedomChioce;
  JudgeRule judgeRule = JudgeRule::ConfirmButtonJudge;
  Color rightColorStart = Color::Hex(0x55dbcb), rightColorEnd = rightColorStart;
  Color wrongColorStart = Color::Hex(0xff8c82), wrongColorEnd = wrongColorStart;

  std::array<std::vector<Item>, 2> items;  // By LineRow.
  Handle<ConfirmButton> confirmButton;

  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

  static float adaptSizeX();
  static float adaptSizeY();

 protected:
  void OnStart() override;

 private:
  bool BuildItems();
  Item BuildItem(LineRow row, int index, int count, const FileRecord& choice);
  Routine StartAnimation();
  void Tap(LineRow row, int index);
  void ShowBoard();
  bool JudgePair(int up);
  Routine JudgeAnswer();
  Routine EndAnimation();
  Tween ScaleItems(float scale, float seconds);

  Handle<Node> LineGameBG, lineLayer;
  std::vector<Handle<Polyline>> lines;  // One from each top item.
  LineBoard board;
  bool judged = false;
};

}  // namespace tumbo
