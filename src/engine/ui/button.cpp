/*
 * Passes taps on as onClick while the control takes input, and shades the picture during a press.
 */
#include "engine/ui/button.h"

#include "engine/graphics/graphic.h"

namespace tumbo {
namespace {

constexpr float kPressedShade = 0.85f;

}  // namespace

void Button::OnCreate() {
  pointable().onDown.Connect(*this, [this] { ShowPressed(TakesInput()); });
  // Unshades without asking TakesInput(), so a button switched off mid-press does not stay dark.
  pointable().onUp.Connect(*this, [this] { ShowPressed(false); });
  pointable().onClick.Connect(*this, [this] {
    if (TakesInput()) onClick.Emit();
  });
}

void Button::ShowPressed(bool pressed) {
  if (auto* graphic = node().Get<Graphic>()) graphic->shade = pressed && shadesWhenPressed ? kPressedShade : 1;
}

}  // namespace tumbo
