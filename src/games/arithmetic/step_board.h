// The step-line board: the child works a sum out line by line. A wrong line is typed again, and only the last counts.
#pragma once

#include "games/arithmetic/arithmetic_board.h"
#include "games/arithmetic/judges.h"
#include "games/arithmetic/sum_field.h"

namespace tumbo {

inline constexpr char kInputAreaTemplate[] = "GreatageTapGame/Prefab/P2/InputArea";

class P2InputArea : public Component {
 public:
  SumField field;
  LineEditor line{LineEditor::Kind::Step};
  ExpectedStep expected;
};

class P2ArithmeticBoard : public ArithmeticBoard {
 public:
  Handle<Text> subjectText;
  Handle<Column> textGroup;
  std::vector<Handle<P2InputArea>> inputAreas;
  size_t curr_InputID = 0;

 protected:
  bool SetUp() override;
  void Press(const KeyModule& key) override;

 private:
  void SpreadLines();
  void OpenLine(size_t id);
  Routine Calculate(Handle<P2InputArea> area);
};

}  // namespace tumbo
