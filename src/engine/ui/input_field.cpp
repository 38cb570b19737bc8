/*
 * Gathers typed letters while editing and shows them with a trailing bar as the cursor. Typing
 * goes through SetText() as well, so the limit and onChange hold for both.
 */
#include "engine/ui/input_field.h"

#include "engine/base/strings.h"
#include "engine/graphics/hit_test.h"
#include "engine/input/input.h"

namespace tumbo {

void InputField::OnCreate() {
  // A tap while input is not taken ends any editing.
  pointable().onClick.Connect(*this, [this] { SetEditing(TakesInput()); });
  Show();
}

void InputField::OnUpdate() {
  if (!editing) return;
  const Input& input = Get<Input>();
  auto letters = Letters(content + input.typed());
  if (input.KeyWentDown(Key::Backspace) && !letters.empty()) letters.pop_back();
  SetText(Join(letters, ""));

  const bool tappedElsewhere =
      input.pointerWentDown() && !node().rect().Contains(ScreenToLocal(node(), input.pointer()));
  // Checked after the text is stored, so letters typed in the same frame as Enter reach onEndEdit.
  if (tappedElsewhere || input.KeyWentDown(Key::Enter)) SetEditing(false);
}

void InputField::SetText(std::string_view text) {
  auto letters = Letters(text);
  if (characterLimit > 0 && std::ssize(letters) > characterLimit) letters.resize(characterLimit);
  const std::string next = Join(letters, "");
  // OnUpdate() comes here every frame while editing, so unchanged text must stop here.
  if (std::exchange(content, next) == next) return;
  Show();
  onChange.Emit(next);
}

void InputField::SetEditing(bool now) {
  if (std::exchange(editing, now) == now) return;
  Show();
  // Listeners get a copy, which stays the same even if one of them calls SetText().
  if (!editing) onEndEdit.Emit(std::string(content));
}

void InputField::Show() {
  if (label) label->text = editing ? content + "|" : content;
  if (placeholder) placeholder->SetActive(content.empty() && !editing);
}

}  // namespace tumbo
