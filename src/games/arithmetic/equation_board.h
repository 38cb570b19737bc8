// The free-equation board: the child writes a whole equation for a picture, such as (3+5)×2=16, and has one try.
#pragma once

#include "games/arithmetic/arithmetic_board.h"
#include "games/arithmetic/judges.h"
#include "games/arithmetic/sum_field.h"

namespace tumbo {

class P0ArithmeticBoard : public ArithmeticBoard {
 public:
  SumField field;

 protected:
  bool SetUp() override;
  void Press(const KeyModule& key) override;

 private:
  void Calculate();

  LineEditor line{LineEditor::Kind::Equation};
  ExpectedEquation expected;
};

}  // namespace tumbo
