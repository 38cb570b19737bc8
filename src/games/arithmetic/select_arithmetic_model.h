// The controller of the arithmetic scene, which puts in the board that the question asks for.
#pragma once

#include "core/screen.h"

namespace tumbo {

inline constexpr char kKeypadBoard[] = "GreatageTapGame/Prefab/GameMainPanel";
inline constexpr char kFillInBoard[] = "GreatageTapGame/Prefab/P1/P1ArithmeticBoard";
// These two are followed by the question's pressMode, which picks the keypad.
inline constexpr char kEquationBoards[] = "GreatageTapGame/Prefab/P0/P0ArithmeticBoard";
inline constexpr char kStepBoards[] = "GreatageTapGame/Prefab/P2/P2ArithmeticBoard";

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
