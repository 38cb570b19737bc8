// The fill-in board: the child types the numbers that a formula lacks, and each box gets its own tick or cross.
#pragma once

#include "games/arithmetic/arithmetic_board.h"
#include "games/arithmetic/blanks.h"
#include "games/arithmetic/sum_field.h"

namespace tumbo {

inline constexpr char kInputItemTemplate[] = "GreatageTapGame/Prefab/P1/InputItem";

// One token of the formula: a box, or a fixed number or sign.
class P1InputItem : public Component {
 public:
  SumField field;  // Empty in a fixed item.
  Signal<> onTap;

  void Init(const std::string& token);
  void Show(const Blank& box, bool selected) const;
  void AnswerOver(bool right) const;

 private:
  Handle<Image> item_InnerFrame;
};

class P1ArithmeticBoard : public ArithmeticBoard {
 public:
  Handle<Row> input_BG;
  std::vector<Handle<P1InputItem>> boxItems;
  Blanks blanks;

 protected:
  bool SetUp() override;
  void Press(const KeyModule& key) override;

 private:
  void GetInputItem(const std::vector<std::string>& tokens);
  void Select(size_t box);
  void ShowBoxes();
  void Calculate();
};

}  // namespace tumbo
