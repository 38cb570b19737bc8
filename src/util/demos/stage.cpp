/*
 * Lays the ground that the demo scenes stand on and registers the templates that their objects are
 * copied from. RegisterPrefabs files a building function under a path for each kind of object, and
 * InstantiatePrefab later makes a copy by the short name, so registration has to come before a
 * scene opens. Missing parents, templates and labels throw where they are looked up. The child
 * names "Text" and "Viewport/Content" tie the templates to the code that searches for them, so
 * they must change on both sides together.
 */
#include "util/demos/stage.h"

#include <algorithm>

#include "core/host.h"
#include "engine/graphics/group.h"
#include "engine/scene/engine.h"
#include "engine/scene/registry.h"
#include "engine/ui/input_field.h"

namespace tumbo::demos {

namespace {

// Phones and pads each have a meadow of their own shape, so that its clouds keep theirs; a window of some other shape
// crops the nearer one. The shape is read on the long side, since the screen may still be turning.
const char* BackgroundArt(bool portrait) {
  constexpr float kPhoneShape = 1.7f;
  const Vec2 screen = ScreenSize();
  // A 1920 by 1080 screen counts as a phone, since 1920 >= 1.7 * 1080 = 1836; a 1024 by 768 one
  // does not, since 1.7 * 768 is about 1306. Multiplying rather than dividing also leaves no
  // division by a zero side.
  const bool phone = std::max(screen.x, screen.y) >= kPhoneShape * std::min(screen.x, screen.y);
  if (portrait) return phone ? "KivUtility/Images/kivbg_portrait" : "KivUtility/Images/kivbg_portrait_pad";
  return phone ? "KivUtility/Images/kivbg" : "KivUtility/Images/kivbg_pad";
}

}  // namespace

Builder BuildStage(Builder scene, bool portrait) {
  // Both branches set the orientation, so a landscape scene does not inherit the upright screen of
  // the one before it. The turn may not be done when the background is chosen below.
  host::SetOrientation(portrait ? Orientation::Portrait : Orientation::Landscape);
  auto& camera = scene.Child("Main Camera").Add<Camera>();
  camera.background = Color{0.96f, 0.93f, 0.85f, 1};
  const auto canvas = scene.Canvas("Canvas");
  canvas->camera = camera;
  canvas.Image("BG", kFill, {.art = BackgroundArt(portrait), .mode = ImageMode::Cover});
  return canvas.Child("Position", kFill);
}

void AddKivTool() {
  KivTool::ins();
  KivTool::RestartInterval();
}

Node& InstantiatePrefab(std::string_view name, std::string_view parent) {
  Node* at = FindNode(parent);
  if (!at) throw std::out_of_range(fmt::format("the scene lacks {}", parent));
  return InstantiatePrefab(name, *at);
}

Node& InstantiatePrefab(std::string_view name, Node& parent) {
  const std::string path = kPrefabs + std::string(name);
  // The path is built from the same prefix that RegisterPrefabs uses. A null result means that no
  // template has that path, and becomes an exception that names it.
  Node* copy = KivTool::Instantiate(path, "", parent, 1, false);
  if (!copy) throw std::out_of_range("there is no template " + path);
  return *copy;
}

// Works on whatever node has a child named "Text" with a Text component. It throws instead of
// returning null, so callers use the reference without a check.
Text& LabelOf(Node& button) {
  Node* label = button.Find("Text");
  if (!label || !label->Get<Text>()) throw std::out_of_range("the button " + button.name + " has no label");
  return *label->Get<Text>();
}

namespace {

constexpr Color kInk{0.2f, 0.16f, 0.12f, 1};
constexpr Color kPanel{1, 1, 1, 0.55f};

void Stock(Node& node, Vec2 size) {
  Builder(node).Put({.size = size});
  auto& image = node.Add<Image>();
  image.SetSprite(Art(kStockSprite));
  image.hitTarget = true;
}

void ButtonPrefab(Node& node) {
  Builder(node).Put({.size = {160, 100}});
  auto& image = node.Add<Image>();
  image.SetSprite(Art("KivUtility/Images/kivbuttonbg", Insets::All(30)));
  image.mode = ImageMode::Sliced;
  image.hitTarget = true;
  node.Add<Button>();
  // LabelOf finds the caption by this child name. The negative size insets the label from the
  // button's edges, and a long caption shrinks to stay within it.
  Builder(node).Text("Text", {.anchor = Anchor::Fill, .size = {-16, -8}},
                     {.size = 40, .color = kWhite, .outline = 3, .outlineColor = kInk, .shrinksToFit = true});
}

void TogglePrefab(Node& node) {
  Stock(node, {100, 100});
  auto& toggle = node.Add<Toggle>();
  toggle.mark = Builder(node).Image("Checkmark", {.size = {56, 56}}, {.art = "KivUtility/Images/kivcheck"});
}

void InputFieldPrefab(Node& node) {
  Builder field = Builder(node).Put({.size = {400, 200}});
  auto& frame = node.Add<Image>();
  frame.SetSprite(Art("KivUtility/Images/kivfield", Insets::All(24)));
  frame.mode = ImageMode::Sliced;
  frame.hitTarget = true;
  auto& input = node.Add<InputField>();
  input.placeholder = field.Text("Placeholder", {.anchor = Anchor::Fill, .size = {-40, -20}},
                                 {.text = "Enter text...", .size = 40, .color = {0.5f, 0.5f, 0.5f, 1}});
  input.label = *field.Text("Text", {.anchor = Anchor::Fill, .size = {-40, -20}}, {.size = 40, .color = kInk});
}

void SliderPrefab(Node& node) {
  Builder(node).Put({.size = {200, 100}});
  auto& track = node.Add<Image>();
  track.SetSprite(Art("KivUtility/Images/kivtrack"));
  track.hitTarget = true;
  auto& slider = node.Add<Slider>();
  slider.fill =
      Builder(node).Image("Fill", kFill, {.art = "KivUtility/Images/kivtrackfill", .mode = ImageMode::FillRight});
  slider.knob =
      Builder(node).Image("Handle", {.anchor = Anchor::Left, .size = {60, 60}}, {.art = "KivUtility/Images/kivknob"});
}

void RoundSliderPrefab(Node& node) {
  Builder dial = Builder(node).Put({.size = {100, 100}});
  auto& ring = node.Add<Image>();
  ring.SetSprite(Art("KivUtility/Images/kivring"));
  ring.hitTarget = true;
  auto& slider = node.Add<RingSlider>();
  slider.fill = *dial.Image("Fill", kFill, {.art = "KivUtility/Images/kivringfill", .mode = ImageMode::FillClockwise});
  slider.knob = dial.Image("Handle", {.size = {30, 30}}, {.art = "KivUtility/Images/kivknob"});
}

// T is the kind of layout: Column, Row or Grid. Callers later fetch it as Layout, and only those
// that need cells or counts ask for Grid.
template <class T>
void LayoutPrefab(Node& node, Vec2 size) {
  Builder(node).Put({.size = size});
  node.Add<Image>().color = kPanel;
  node.Add<T>();
}

// "Viewport" is the window, and "Viewport/Content" holds the items from its top left.
template <class T>
void ScrollViewPrefab(Node& node, bool horizontal) {
  Builder view = Builder(node).Put({.size = {500, 800}});
  auto& frame = node.Add<Image>();
  frame.color = kPanel;
  frame.hitTarget = true;
  auto& scroll = node.Add<ScrollView>();
  // A view scrolls along one axis only: the flag turns on one direction and turns off the other.
  scroll.horizontal = horizontal;
  scroll.vertical = !horizontal;
  // BuildScrollList looks up "Viewport/Content" by this path. The anchor and the pivot are both
  // the top left corner, so the content grows right and down from there as items are added.
  auto content = view.With<Mask>("Viewport", kFill).Child("Content", {.anchor = Anchor::TopLeft, .pivot = Vec2{0, 1}});
  auto& layout = content.Add<T>();
  layout.align = {0, 1};
  content.Add<SizeFitter>(true, true);
  scroll.content = content;
}

}  // namespace

void RegisterPrefabs() {
  Registry& registry = Get<Registry>();
  // Puts the shared prefix before the short name, so that a name registered here is the one that
  // InstantiatePrefab takes.
  const auto add = [&](std::string_view name, std::function<void(Node&)> build) {
    registry.AddTemplate(kPrefabs + std::string(name), std::move(build));
  };
  add("Text", [](Node& node) {
    Builder(node).Put({.size = {400, 120}});
    node.Add<Text>().color = kInk;
  });
  add("Button", ButtonPrefab);
  add("Image", [](Node& node) { Stock(node, {100, 100}); });
  add("GameObject", [](Node& node) { Builder(node).Put({.size = {100, 100}}); });
  add("Toggle", TogglePrefab);
  add("InputField", InputFieldPrefab);
  add("Slider", SliderPrefab);
  add("RoundSlider", RoundSliderPrefab);
  add("VerticalLayoutGroup", [](Node& node) { LayoutPrefab<Column>(node, {100, 500}); });
  add("HorizontalLayoutGroup", [](Node& node) { LayoutPrefab<Row>(node, {500, 100}); });
  add("GridLayoutGroup", [](Node& node) {
    LayoutPrefab<Grid>(node, {500, 300});
    node.Get<Grid>()->cell = {100, 100};
  });
  add("ScrollViewVertical", [](Node& node) { ScrollViewPrefab<Column>(node, false); });
  add("ScrollViewHorizontal", [](Node& node) { ScrollViewPrefab<Row>(node, true); });
  add("ScrollViewVerticalGrid", [](Node& node) { ScrollViewPrefab<Grid>(node, false); });
  add("ScrollViewHorizontalGrid", [](Node& node) { ScrollViewPrefab<Grid>(node, true); });
}

}  // namespace tumbo::demos
