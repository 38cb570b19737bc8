#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/ui/builder.h"

namespace tumbo {
namespace {

constexpr int kAboveEverything = 30000;
constexpr float kBackdropSide = 1e5f;

}  // namespace

void Dropdown::OnCreate() {
  pointable().onClick.Connect(*this, [this] {
    if (TakesInput()) Open();
  });
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  texts = std::move(options);
  if (chosen >= std::ssize(texts)) chosen = 0;
  ShowChosen();
}

void Dropdown::SetValue(int index) {
  if (index < 0 || index >= std::ssize(texts) || std::exchange(chosen, index) == index) return;
  ShowChosen();
  onChange.Emit(index);
}

void Dropdown::Pick(int index) {
  if (index < 0 || index >= std::ssize(texts)) return;
  Close();
  SetValue(index);
  onPick.Emit(index);
}

void Dropdown::ShowChosen() {
  if (caption) caption->text = texts.empty() ? "" : texts[chosen];
}

void Dropdown::Open() {
  if (isOpen()) return;
  const Builder self(node());
  const auto outside = self.Button("Backdrop", {.size = Vec2(kBackdropSide)});
  outside.Add<Canvas>().sortingOrder = kAboveEverything;
  outside->onClick.Connect(*this, [this] { Close(); });
  backdrop = outside;

  const auto column = self.Column("List", {.anchor = Anchor::BottomEdge, .pivot = Vec2{0.5f, 1}}, {.align = {0.5f, 1}});
  column.Add<Canvas>().sortingOrder = kAboveEverything;
  for (int i = 0; i < std::ssize(texts); ++i) {
    const auto entry =
        column.Toggle(texts[i], {.size = node().rect().size}, {.color = i == chosen ? chosenColor : listColor});
    entry.Text("Label", kFill, caption ? TextLook{texts[i], caption->fontSize, caption->color} : TextLook{texts[i]});
    entry->SetOnSilently(i == chosen);
    entry->onChange.Connect(*this, [this, i] { Pick(i); });
  }
  list = column;
}

void Dropdown::Close() {
  for (const Handle<Node>& part : {std::exchange(list, {}), std::exchange(backdrop, {})}) {
    if (!part) continue;
    part->SetActive(false);
    part->Destroy();
  }
}

}  // namespace tumbo
