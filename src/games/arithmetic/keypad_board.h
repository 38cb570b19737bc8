// The keypad board: the child types the one-digit sum that a picture shows, such as 3+4=7.
#pragma once

#include "games/arithmetic/arithmetic_board.h"
#include "games/arithmetic/sum_field.h"

namespace tumbo {

class ArithmeticOldManager : public ArithmeticBoard {
 public:
  SumField field;
  std::vector<Handle<Button>> btns;
  Handle<Button> returnBtn;  // The delete key.
  Handle<Button> confirmBtn;

  void Press(const KeyModule& key) override;

 protected:
  bool SetUp() override;
  Entrance entrance() const override;
  Routine Ask() override;

 private:
  void SetText(std::string text);
  void SetConfirmable(bool confirmable);
  void SetBtnActive(bool active);
  void SetImageResult(bool right);
  void SetBtnTr();
  void ResetText();

  bool flag = true;     // Keys are taken.
  std::string formula;  // As typed.
};

// Fits that board to the screen.
class GameAdapterScript : public Component {
 public:
  Handle<Node> gametypes;  // Around the picture and the field.
  Handle<Node> gameObjs;   // Around the keypad.

 protected:
  void OnCreate() override;
};

}  // namespace tumbo
