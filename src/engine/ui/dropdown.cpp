/*
 * Shows the chosen text and, on a tap, builds a list of toggles over a large backdrop that closes
 * it when clicked. The list takes its place and background from the template and is built anew at
 * every opening, so it reads the options, colours and caption as they are then. A toggle leads
 * through OnEntry() to Pick(), which closes the list before it changes the value and tells the
 * listeners.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/graphics/group.h"
#include "engine/graphics/image.h"
#include "engine/scene/engine.h"
#include "engine/ui/builder.h"
#include "engine/ui/scroll_view.h"

namespace tumbo {
namespace {

constexpr int kAboveEverything = 30000;
constexpr float kBackdropSide = 1e5f;

// The template's place and background, on the list that copies it.
void Copy(const Node& from, Node& to) {
  to.anchorMin = from.anchorMin;
  to.anchorMax = from.anchorMax;
  to.pivot = from.pivot;
  to.position = from.position;
  to.size = from.size;
  to.scale = from.scale;
  to.rotation = from.rotation;
  to.layer = from.layer;
  auto& face = to.Add<Image>();
  face.hitTarget = true;
  const Image* look = from.Get<Image>();
  // A template without an image still gives a background that is a hit target, only a clear one.
  if (!look) {
    face.color = kClear;
    return;
  }
  face.SetSprite(look->sprite());
  face.color = look->color;
  face.mode = look->mode;
  face.pixelScale = look->pixelScale;
}

}  // namespace

void Dropdown::OnCreate() {
  if (!listTemplate) {
    listTemplate = Builder(node()).Image(
        "Template", {.anchor = Anchor::BottomEdge, .pivot = Vec2{0.5f, 1}, .hidden = true}, {.color = kClear});
  }
  listTemplate->SetActive(false);
  pointable().onClick.Connect(*this, [this] {
    if (TakesInput()) OnTap();
  });
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  texts = std::move(options);
  // A choice beyond the new end falls back to the first entry, without onChange.
  if (chosen >= std::ssize(texts)) chosen = 0;
  ShowChosen();
}

void Dropdown::SetValue(int index) {
  // The range is checked before the exchange, so a bad index leaves the choice untouched.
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
  // With no options `chosen` is still 0, so the empty case must be caught before indexing.
  if (caption) caption->text = texts.empty() ? "" : texts[chosen];
}

void Dropdown::Open() {
  if (isOpen()) return;
  const Builder self(node());
  const auto outside = self.Button("Backdrop", {.size = Vec2(kBackdropSide)});
  outside.Add<Canvas>().sortingOrder = kAboveEverything;
  outside->onClick.Connect(*this, [this] { Close(); });
  backdrop = outside;

  const Vec2 entry{node().rect().size.x, entryHeight > 0 ? entryHeight : node().rect().size.y};
  const float entries = entry.y * static_cast<float>(texts.size());
  list = node().Assemble(kListName, [&](Node& made) {
    Copy(*listTemplate, made);
    const Builder frame(made);
    frame.Add<Canvas>().sortingOrder = kAboveEverything;
    // Ten entries of 80 need 800: a template height of 0 or 1000 becomes 800, while 300 stays and
    // the rest scrolls.
    if (made.rect().size.y <= 0 || made.rect().size.y > entries) made.SetRectSize({made.rect().size.x, entries});
    auto& scroll = frame.Add<ScrollView>();
    const auto content =
        frame.With<Mask>("Viewport", kFill)
            .Column("Content", {.anchor = Anchor::TopEdge, .size = {0, entries}, .pivot = Vec2{0.5f, 1}},
                    {.align = {0.5f, 1}});
    scroll.content = content;
    // The column passes over inactive children, so this hidden node takes no room.
    content.Child("Item", {.size = entry, .hidden = true});
    for (int i = 0; i < std::ssize(texts); ++i) {
      const auto toggle = content.Toggle(texts[i], {.size = entry}, {.color = i == chosen ? chosenColor : listColor});
      toggle.Text("Label", kFill, caption ? TextLook{texts[i], caption->fontSize, caption->color} : TextLook{texts[i]});
      // Set silently and before connecting, so that opening the list does not count as a pick.
      toggle->SetOnSilently(i == chosen);
      toggle->onChange.Connect(*this, [this, i] { OnEntry(i); });
    }
    // The chosen entry is in sight.
    const float spare = entries - made.rect().size.y;
    // Scrolls the chosen entry to the top of the view, or as far as the list goes. With 800 of
    // entries in 300, spare is 500: entry 3 gives 1 - 240 / 500 = 0.52, and entry 7 stops at 0.
    if (spare > 0 && chosen > 0) scroll.SetFraction({0, 1 - std::min(1.f, entry.y * chosen / spare)});
    if (dressList) dressList(frame);
  });
}

void Dropdown::Close() {
  // Both handles are emptied before either node is switched off, so isOpen() is already false for
  // whatever runs meanwhile, and a second Close() finds nothing to do.
  for (const Handle<Node>& part : {std::exchange(list, {}), std::exchange(backdrop, {})}) {
    if (!part) continue;
    part->SetActive(false);
    part->Destroy();
  }
}

}  // namespace tumbo
