/*
 * Looks up scene nodes by name, builds interface elements under them, and anchors, scales and
 * scrolls nodes. Lookups that must succeed go through Required, which throws instead of handing on
 * a null. A button or toggle is an image with one more component, and an image is a plain element
 * with a picture. Template copies end in InstantiateCentred and the scroll functions in ScrollTo,
 * so a change there reaches their callers too.
 */
#include "util/kiv_layout.h"

#include "engine/scene/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"

namespace tumbo::KivTool {
namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kNewElementSize{100, 100};
constexpr float kScrollSeconds = 0.5f;

// The values serve as indices, 0 for x and 1 for y, so ScrollTo depends on their order.
enum Axis { Horizontal, Vertical };

template <class T>
T& Required(T* found, std::string_view what) {
  if (!found) throw std::out_of_range(fmt::format("the scene lacks {}", what));
  return *found;
}

Node& Named(std::string_view name) { return Required(FindNode(name), name); }

Camera& MainCamera() { return Required(Named("Main Camera").Get<Camera>(), "a main camera"); }

// A landscape screen of 2400 x 1080 has the ratio 2.22, above 16:9, and gives 1080 / 1284, about
// 0.84. One of 1024 x 768 has 1.33 and gives 1024 / 2284, about 0.45.
float ScreenFactor(bool isPortrait) {
  const Vec2 screen = ScreenSize();
  const Vec2 design =
      isPortrait ? Vec2(gamePortraitWidth, gamePortraitHeight) : Vec2(gameLandscapeWidth, gameLandScapeHeight);
  const float wideFrom = isPortrait ? 9.f / 16 : 16.f / 9;
  return screen.x / screen.y >= wideFrom ? screen.y / design.y : screen.x / design.x;
}

Node* InstantiateCentred(std::string_view path, Node& parent) {
  Node* copy = tumbo::Instantiate(path, parent);
  if (!copy) return nullptr;
  copy->scale = {1, 1};
  AnchorMinMax(*copy, kMiddle);
  return copy;
}

void ScrollTo(Axis axis, const Node& view, Node& content, float cell, int index) {
  const float gap = Required(content.Get<Layout>(), "the list's layout").spacing[axis];
  const float step = cell + gap;
  // A list of n items is n steps less one gap long, so the second value is the offset that shows
  // its end. Ten cells of 100 with gaps of 10 in a view of 400 give 1100 - 400 - 10 = 690: index 3
  // scrolls to 330, index 8 stops at 690 instead of 880.
  const float offset = std::min(index * step, content.childCount() * step - view.size[axis] - gap);
  // The anchored position, which a content that starts at its view's corner has at 0 too.
  tween::Move(content, axis == Vertical ? Vec2(0, offset) : Vec2(-offset, 0), kScrollSeconds);
}

Vec2 CellOf(const Node& content) { return Required(content.Get<Grid>(), "the list's grid").cell; }

}  // namespace

void SetParent(Node& object, std::string_view parentPos) { object.SetParent(Named(parentPos), Keep::World); }

Vec2 LocalPosition(Node& object, Vec2 vector2) {
  object.SetLocalPosition(vector2);
  return vector2;
}

Vec2 Position(Node& object, Vec2 vector2) {
  object.SetWorldPosition(vector2);
  return vector2;
}

void AnchorMinMax(Node& object, Vec2 vector2) {
  object.position = {0, 0};
  object.pivot = kMiddle;
  object.anchorMin = object.anchorMax = vector2;
}

void ScaleAdapt(Node& object, bool isPortrait) { object.scale = Vec2(ScreenFactor(isPortrait)); }

// Multiplies the present size, so a second call applies the factor again: at 0.5, 100 becomes 50
// and then 25. ScaleAdapt assigns, and can be repeated.
void SizeDeltaAdapt(Node& object, bool isPortrait) { object.size *= ScreenFactor(isPortrait); }

void Adapt(Node& object, int kind, bool isPortrait) { (kind == 0 ? ScaleAdapt : SizeDeltaAdapt)(object, isPortrait); }

Node& CreateElement(std::string_view parentPosition) {
  return Builder(Named(parentPosition)).Child("Element", {.size = kNewElementSize});
}

Node& CreateImage(std::string_view parentPosition) {
  Node& element = CreateElement(parentPosition);
  element.Add<Image>().hitTarget = true;
  return element;
}

Node& CreateButton(std::string_view parentPosition) { return CreateImage(parentPosition).Add<Button>().node(); }

Node& CreateToggle(std::string_view parentPosition) { return CreateImage(parentPosition).Add<Toggle>().node(); }

Text& CreateText(std::string_view parentPosition, Color color, int fontSize, bool overFlow, float x, float y) {
  Text& label = CreateText("", parentPosition, color, fontSize, overFlow);
  label.align = {0, 1};
  AnchorMinMax(label.node(), {x, y});
  return label;
}

Text& CreateText(std::string wordStr, std::string_view parentPosition, Color color, int fontSize, bool overFlow) {
  const TextLook look{.text = std::move(wordStr), .size = fontSize, .color = color, .wraps = !overFlow};
  return *Builder(Named(parentPosition)).Text("Text", {.size = kNewElementSize}, look);
}

void ImageToTiled(Image& image, float num) {
  image.mode = ImageMode::Tiled;
  // A `num` of 4 gives a scale of 0.25. Zero or less keeps the present scale.
  if (num > 0) image.pixelScale = 1 / num;
}

void ImageToSliced(Image& image) { image.mode = ImageMode::Sliced; }

Node* Instantiate(std::string_view path, std::string_view parentPos, Handle<Node> parentTransform, int parentPosKind,
                  bool isGlobal) {
  // A kind other than 0 wins over the name and `isGlobal`; `parentTransform` must then refer to a
  // live node.
  if (parentPosKind != 0) return InstantiateCentred(path, *parentTransform);
  if (isGlobal) return InstantiateFromResources(path, parentPos);
  // The earlier copy is found by the last part of the path: "ui/Panel" gives "Panel". Without a
  // slash, npos + 1 wraps to 0 and the whole path is the name. With no such node this throws.
  const Node& earlierCopy = Named(path.substr(path.rfind('/') + 1));
  return InstantiateCentred(path, Required(earlierCopy.Find(parentPos), parentPos));
}

Node* InstantiateFromResources(std::string_view path, std::string_view parentPos) {
  return InstantiateCentred(path, Named(parentPos));
}

Vec2 ToScreenPosition(Vec2 vector) { return MainCamera().WorldToScreen(vector); }

Vec2 ToWorldPosition(Vec2 vector) { return MainCamera().ScreenToWorld(vector); }

void ScrollViewMoveToItemVerticalGrid(const Node& m_view, Node& m_content, int index) {
  ScrollTo(Vertical, m_view, m_content, CellOf(m_content).y, index);
}

void ScrollViewMoveToItemHorizontalGrid(const Node& m_view, Node& m_content, int index) {
  ScrollTo(Horizontal, m_view, m_content, CellOf(m_content).x, index);
}

// `cellHeight` is the item alone; ScrollTo adds the gap from the content's layout.
void ScrollViewMoveToItemVertical(const Node& view, Node& content, float cellHeight, int index) {
  ScrollTo(Vertical, view, content, cellHeight, index);
}

void ScrollViewMoveToItemHorizontal(const Node& view, Node& content, float cellWidth, int index) {
  ScrollTo(Horizontal, view, content, cellWidth, index);
}

}  // namespace tumbo::KivTool
