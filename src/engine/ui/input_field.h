// One line of typed text. A tap starts the typing, and Enter or a tap elsewhere ends it.
#pragma once

#include <string>

#include "engine/graphics/text.h"
#include "engine/ui/control.h"

namespace tumbo {

class InputField : public Control {
 public:
  Handle<Text> label;
  Handle<Node> placeholder;  // Shown while the field is empty and idle.
  int characterLimit = 0;    // 0 for none.
  // Fires from inside SetText too, and only on a change.
  Signal<const std::string&> onChange;
  Signal<const std::string&> onEndEdit;

  const std::string& text() const { return content; }
  void SetText(std::string_view text);
  bool isEditing() const { return editing; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDisable() override { SetEditing(false); }

 private:
  void SetEditing(bool now);
  void Show();

  std::string content;
  bool editing = false;
};

}  // namespace tumbo
