// The keypads of the arithmetic boards, and the two kinds of key that go on them.
#pragma once

#include <array>

#include "engine/ui/builder.h"
#include "games/arithmetic/key_module.h"

namespace tumbo {

// Rows of labels with blanks between. A label that is repeated makes one wider key.
using KeypadRows = std::array<std::string_view, 4>;

// Adds a panel of buttons, each named by its label, and lets `wire` give each one its behaviour.
Builder BuildKeypad(Builder parent, std::string name, const Place& place, const KeypadRows& rows,
                    const std::function<void(Built<Button> key, const std::string& label)>& wire);

// Clicks, and sends ArithmeticSendMessage.
class ArithmeticBtnItem : public Component {
 public:
  explicit ArithmeticBtnItem(KeyModule key) : key(std::move(key)) {}

 protected:
  void OnCreate() override;

 private:
  void Press();

  KeyModule key;
  bool pressedBefore = false;
};

// A key of the keypad board: it swells, silently.
class ArithmeticGameItem : public Component {
 public:
  explicit ArithmeticGameItem(std::string numtText) : numtText(std::move(numtText)) {}

  Signal<const std::string&> onPress;

 protected:
  void OnCreate() override;

 private:
  std::string numtText;
};

}  // namespace tumbo
