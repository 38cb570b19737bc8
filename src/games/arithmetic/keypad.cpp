/*
 * Lays out a keypad from rows of labels and gives its keys two ways to answer a press. BuildKeypad
 * sizes the panel, walks the rows and hands each finished key with its label to the caller's
 * `wire`, so the layout knows nothing of what a press does. ArithmeticBtnItem turns a click into
 * UI events that carry its KeyModule, while ArithmeticGameItem animates its node and emits its
 * text to whoever connected to onPress.
 */
#include "games/arithmetic/keypad.h"

#include <algorithm>

#include "assets/load_resources.h"
#include "engine/tween/tween.h"
#include "games/arithmetic/sum_field.h"
#include "ui/palette.h"

namespace tumbo {
namespace {

constexpr float kKeySize = 170, kKeyGap = 20, kPadding = 50, kPitch = kKeySize + kKeyGap;
constexpr float kBorder = 40;
constexpr int kLabelSize = 104;
constexpr Color kSignColor = Color::Hex(0xf07f2d);
// A key has a lip below its face.
constexpr Vec2 kFaceCenter{0, 6};

constexpr float kClickVolume = 0.5f;
constexpr float kSwollen = 1.2f, kSwellSeconds = 0.2f;

// The built-in pictures stay where the preloaded ones never come, as in a lesson for younger children.
Built<Button> BuildKey(Builder panel, const std::string& label, const Place& place) {
  const auto& art = LoadResources::ins();
  if (label == kConfirmKey) return panel.Button(label, place, {.art = "arithmetic/ok", .mode = ImageMode::Fit});

  const auto key = panel.Button(label, place, {.art = "ui/panel", .border = kBorder});
  ShowWhenLoaded(key.node().Get<Image>(), art.numbg);
  if (label == kDeleteKey) {
    ShowWhenLoaded(key.Image("Image", {.at = kFaceCenter, .size = {110, 110}}, {.art = "arithmetic/delete"}),
                   art.Arrow);
  } else {
    const Color color = KeyModule::Of(label).toolType == ToolType::Numbers ? palette::kInk : kSignColor;
    key.Text("Text", {.anchor = Anchor::Fill, .at = kFaceCenter},
             {.text = AsShown(label), .size = kLabelSize, .color = color, .outline = 2, .outlineColor = color});
  }
  return key;
}

}  // namespace

Builder BuildKeypad(Builder parent, std::string name, const Place& place, const KeypadRows& rows,
                    const std::function<void(Built<Button> key, const std::string& label)>& wire) {
  const auto panel = parent.Image(std::move(name), place, {.art = "ui/panel", .border = kBorder});
  // The first row alone sets the width, so no other row may hold more labels. Four labels in four
  // rows give 4 * 190 - 20 + 2 * 50 = 840 each way.
  panel.node().size = Vec2(Split(rows[0], ' ').size(), rows.size()) * kPitch - kKeyGap + 2 * kPadding;
  ShowWhenLoaded(panel, LoadResources::ins().Board);

  for (size_t row = 0; row < rows.size(); ++row) {
    const auto labels = Split(rows[row], ' ');
    for (size_t column = 0; column < labels.size();) {
      const std::string& label = labels[column];
      // Counts equal labels in the whole row, so repeats must stand side by side: "0 0 =" makes
      // one key 2 * 190 - 20 = 360 wide, and `column` then jumps to 2.
      const size_t span = std::ranges::count(labels, label);
      const Vec2 size = Vec2(span, 1) * kPitch - kKeyGap;
      const Vec2 middle = Vec2(column, row) * kPitch + kPadding + size / 2.f;
      wire(BuildKey(panel, label,
                    {.anchor = Anchor::TopLeft, .at = {middle.x, -middle.y}, .size = size, .pivot = Vec2(0.5f)}),
           label);
      column += span;
    }
  }
  return panel;
}

void ArithmeticBtnItem::OnCreate() {
  node().Get<Button>()->onClick.Connect(*this, [this] { Press(); });
}

void ArithmeticBtnItem::Press() {
  // Delete is tested first, so it neither sends this event nor uses up the key's one chance to
  // send it.
  if (key.toolType != ToolType::Delete && !std::exchange(pressedBefore, true)) {
    DispatchUIEvent(UIEventCode::CloseOldAgeRemind);
  }
  if (key.toolType != ToolType::Confirm) AudioManager::Instance().PlayAudio(SoundEnum::ClickSound, false, kClickVolume);
  DispatchUIEvent(UIEventCode::ArithmeticSendMessage, key);
}

void ArithmeticGameItem::OnCreate() {
  node().Get<Button>()->onClick.Connect(*this, [this] {
    // A quick second tap must not leave two sequences pulling at the same scale.
    tween::Kill(*this);
    tween::Sequence(*this)
        .Append(tween::Scale(node(), kSwollen, kSwellSeconds))
        .Append(tween::Scale(node(), 1, kSwellSeconds));
    onPress.Emit(numtText);
  });
}

}  // namespace tumbo
