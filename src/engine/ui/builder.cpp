/*
 * Turns the short descriptions Place, ImageLook, TextLook and LayoutLook into nodes with
 * components. The calls that make a node go through Child(), which adds it and places it with
 * Put(), and then copy the look onto the new component. Buttons, toggles, sliders and blockers are
 * built on Image(), and a control is added to the same node as its picture. What comes back stands
 * at the new node, so calls can be chained to build downwards.
 */
#include "engine/ui/builder.h"

namespace tumbo {
namespace {

struct Span {
  Vec2 min, max;
};

// In the order of Anchor.
constexpr Span kSpans[] = {
    {{.5f, .5f}, {.5f, .5f}}, {{0, .5f}, {0, .5f}}, {{1, .5f}, {1, .5f}}, {{.5f, 1}, {.5f, 1}}, {{.5f, 0}, {.5f, 0}},
    {{0, 1}, {0, 1}},         {{1, 1}, {1, 1}},     {{0, 0}, {0, 0}},     {{1, 0}, {1, 0}},     {{0, 0}, {1, 1}},
    {{0, 0}, {0, 1}},         {{1, 0}, {1, 1}},     {{0, 1}, {1, 1}},     {{0, 0}, {1, 0}},
};

// The layout is passed by value, but it only points at its component, so the settings reach the
// real one.
template <class T>
Built<T> Styled(Built<T> layout, const LayoutLook& look) {
  layout->spacing = look.spacing;
  layout->padding = look.padding;
  layout->align = look.align;
  return layout;
}

}  // namespace

Builder Builder::Put(const Place& place) const {
  const Span& span = kSpans[static_cast<int>(place.anchor)];
  at->anchorMin = span.min;
  at->anchorMax = span.max;
  // Without a pivot of its own, a node takes the middle of its anchor span: {0, 0.5} for Left,
  // {0.5, 1} for TopEdge and {0.5, 0.5} for Fill.
  at->pivot = place.pivot.value_or((span.min + span.max) * 0.5f);
  at->position = place.at;
  at->size = place.size;
  at->scale = Vec2(place.scale);
  at->rotation.z = place.angle;
  at->SetActive(!place.hidden);
  return *this;
}

Builder Builder::Child(std::string name, const Place& place) const {
  return Builder(at->AddChild(std::move(name))).Put(place);
}

Built<Canvas> Builder::Canvas(std::string name, int sortingOrder) const {
  // The type needs its namespace here, because inside Builder the plain name means this method.
  // The same holds for the other components below.
  const auto canvas = With<tumbo::Canvas>(std::move(name), kFill);
  canvas->sortingOrder = sortingOrder;
  canvas->FitScreen();
  return canvas;
}

Built<Image> Builder::Image(std::string name, const Place& place, const ImageLook& look) const {
  const auto image = With<tumbo::Image>(std::move(name), place);
  // `art` wins over `sprite` when both are given.
  Sprite sprite = look.art.empty() ? look.sprite : Art(look.art);
  // Only a positive border replaces the sprite's own, so a sprite that already has one keeps it.
  if (look.border > 0) sprite.border = Insets::All(look.border);
  image->SetSprite(sprite);
  image->color = look.color.value_or(kWhite);
  image->blank = look.blank;
  image->hiddenWhileEmpty = !look.color && !look.blank;
  image->pixelScale = look.pixelScale;
  // A border turns Simple into Sliced, while a mode chosen on purpose, such as Cover, stays.
  image->mode = look.border > 0 && look.mode == ImageMode::Simple ? ImageMode::Sliced : look.mode;
  image->hitTarget = look.hitTarget;
  // This relies on the order of Anchor: from Fill on, the node stretches, and a zero size there
  // means exactly the parent's span, not a missing size.
  if (place.size == Vec2{} && place.anchor < Anchor::Fill) image->SetNativeSize();
  return image;
}

Built<Text> Builder::Text(std::string name, const Place& place, const TextLook& look) const {
  const auto label = With<tumbo::Text>(std::move(name), place);
  label->text = look.text;
  label->fontSize = look.size;
  label->color = look.color;
  label->align = look.align;
  label->outline = look.outline;
  label->outlineColor = look.outlineColor;
  label->wraps = look.wraps;
  label->shrinksToFit = look.shrinksToFit;
  return label;
}

Built<Button> Builder::Button(std::string name, const Place& place, const ImageLook& look) const {
  const auto face = Image(std::move(name), place, look);
  // Set after the look is applied, so a button takes taps even if the look says otherwise.
  face->hitTarget = true;
  return face.Add<tumbo::Button>();
}

Built<Toggle> Builder::Toggle(std::string name, const Place& place, const ImageLook& look) const {
  const auto face = Image(std::move(name), place, look);
  face->hitTarget = true;
  return face.Add<tumbo::Toggle>();
}

Built<Slider> Builder::Slider(std::string name, const Place& place, const ImageLook& track,
                              const ImageLook& fill) const {
  const auto bar = Image(std::move(name), place, track);
  bar->hitTarget = true;
  auto& slider = bar.Add<tumbo::Slider>();
  slider.interactable = false;
  slider.fill = bar.Image("Fill", kFill, fill);
  slider.SetValueSilently(0);
  return slider;
}

Built<Image> Builder::Blocker(std::string name, const Place& place, Color color) const {
  // The colour is passed even when it is clear, which keeps Image() from setting hiddenWhileEmpty.
  return Image(std::move(name), place, {.color = color, .hitTarget = true});
}

Built<Row> Builder::Row(std::string name, const Place& place, const LayoutLook& look) const {
  return Styled(With<tumbo::Row>(std::move(name), place), look);
}

Built<Column> Builder::Column(std::string name, const Place& place, const LayoutLook& look) const {
  return Styled(With<tumbo::Column>(std::move(name), place), look);
}

Built<Grid> Builder::Grid(std::string name, const Place& place, const LayoutLook& look) const {
  const auto grid = Styled(With<tumbo::Grid>(std::move(name), place), look);
  grid->cell = look.cell;
  grid->columns = look.columns;
  return grid;
}

Built<ScrollView> Builder::ScrollView(std::string name, const Place& place) const {
  const auto frame = Blocker(std::move(name), place);
  auto& view = frame.Add<tumbo::ScrollView>();
  // The frame catches the pointer, the mask sits on its own child, and the content starts with no
  // size, so whoever fills it must also size it.
  view.content = frame.With<Mask>("Viewport", kFill).Child("Content", {.anchor = Anchor::TopLeft});
  return view;
}

}  // namespace tumbo
