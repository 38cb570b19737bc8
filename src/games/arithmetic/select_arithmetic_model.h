// The controller of the arithmetic scene, which puts in the board that the question asks for.
#pragma once

#include "core/screen.h"

namespace tumbo {

inline constexpr char kKeypadBoard[] = "GreatageTapGame/Prefab/GameMainPanel";
inline constexpr char kFillInBoard[] = "GreatageTapGame/Prefab/P1/P1ArithmeticBoard";
// These two are followed by the question's pressMode, which picks the keypad.
inline constexpr char kEquationBoards[] = "GreatageTapGame/Prefab/P0/P0ArithmeticBoard";
inline constexpr char kStepBoards[] = "GreatageTapGame/Prefab/P2/P2ArithmeticBoard";

// The template of the question's board. Empty when none is made: a sub-type other than 1 to 4, or a keypad other than
// 1 to 3.
std::string FindArithmeticBoard(const TestDetails& question);

class SelectArithmeticModel : public SingletonBaseUI<SelectArithmeticModel> {
 public:
  Handle<Node> ArithmeticPanel;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void LoadBoard(const std::string& path);
};

}  // namespace tumbo
