/*
 * Converts lengths drawn for the reference screens into pixels of the current one, by way of two
 * divisions: by width or by height. The screen size is read anew on each call and nothing is
 * cached. The functions that scale a size, position, font, collider or layout overwrite the node's
 * own value, so a second call on the same node scales it again.
 */
#include "core/tools.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text.h"
#include "engine/physics/collider.h"
#include "engine/scene/engine.h"
#include "engine/ui/layout.h"

namespace tumbo::Tools {
namespace {

constexpr float kPhoneRatio = 1.7f;
constexpr float kWidePhonePixels = 1920;

// Takes a single length or a vector, whose parts all shrink by the same factor. On a screen 1498
// wide the divisor is 2996 / 1498 = 2, so 300 becomes 150.
template <class Length>
auto ByWidth(Length length) {
  return length / (PhoneScreenWidth_Reference / ScreenWidth());
}

float ByHeight(float length, float reference) { return length / (reference / ScreenHeight()); }

float WholeByWidth(float length) { return std::trunc(ByWidth(length)); }

void SetReferenceResolution(Node& node, Vec2 resolution) {
  Log("当前分辨率:{}*{}", ScreenWidth(), ScreenHeight());
  if (auto* canvas = node.Get<Canvas>()) {
    canvas->referenceResolution = resolution;
    canvas->FitScreen();
  }
}

}  // namespace

float ScreenWidth() { return ScreenSize().x; }
float ScreenHeight() { return ScreenSize().y; }
float AspectRatio() { return ScreenWidth() / ScreenHeight(); }
// 2996 by 1284 gives 2.33, a phone; 2048 by 1536 gives 1.33, a pad. A phone held upright falls
// below 1 and fails here, which is why the portrait test turns the ratio round.
bool IsPhone() { return AspectRatio() >= kPhoneRatio; }
bool IsPhone_Portrait() { return ScreenHeight() / ScreenWidth() >= kPhoneRatio; }
float ScaleRatioWidthW() { return ScreenWidth() / PhoneScreenWidth_Reference; }
float ScaleRatioWidthH() { return ScreenHeight() / PhoneScreenHeight_Reference; }

// A pad of 2048 by 1536 gets exactly `padFactor`, 0.8 by default.
float BoardScale(float padFactor) {
  return IsPhone() ? ScaleRatioWidthW() : ScreenHeight() / PadScreenHeight_Reference * padFactor;
}

float valueAdapt(float value) {
  if (!IsPhone()) return ByHeight(value, PadScreenHeight_Reference);
  // A phone less than 1920 pixels wide goes by height: at 1600 by 720, 107 / (1284 / 720) gives
  // 60.
  return ScreenWidth() >= kWidePhonePixels ? ByWidth(value) : ByHeight(value, PhoneScreenHeight_Reference);
}

void RectAdapt(Node& rect, bool squareImg, bool fullScreen) {
  // Takes precedence over `squareImg`. The height follows the old proportions: 400 by 200 on a
  // screen 2000 wide becomes 2000 by 1000.
  if (fullScreen) {
    // A rectangle without a width has no shape to keep.
    if (rect.size.x != 0) rect.size = {ScreenWidth(), ScreenWidth() * rect.size.y / rect.size.x};
    return;
  }
  // A square takes its side from the width, and the old height is lost.
  rect.size = ByWidth(squareImg ? Vec2(rect.size.x) : rect.size);
}

void RectXAdapt(Node& targetTrans) { targetTrans.position.x = ByWidth(targetTrans.position.x); }

void RectYAdapt(Node& targetTrans) { targetTrans.position.y = ByWidth(targetTrans.position.y); }

void RectAndPositionAdapt(Node& rect, bool squareImg) {
  RectAdapt(rect, squareImg);
  rect.position = ByWidth(rect.position);
}

void RectYAdaptLogicFour(Node& targetTrans) {
  targetTrans.position.y = ByHeight(targetTrans.position.y, PhoneScreenHeight_Reference);
}

void ColliderAdapt(Node& targetTrans) {
  if (auto* box = targetTrans.Get<BoxCollider>()) box->size = Vec2(ByWidth(box->Box().size.x));
}

void TextAdapt(Node& textTrans) {
  // The cast cuts the fraction: at half width, size 45 becomes 22.
  if (auto* text = textTrans.Get<Text>()) text->fontSize = static_cast<int>(ByWidth(text->fontSize));
}

// The kinds round differently. At half width a spacing of 15.5 becomes 7.75 in a column, 7.5 in a
// row, which cuts before scaling, and 7 in a grid, which cuts afterwards.
void LayoutAdapt(Node& targetTrans) {
  Layout* layout = nullptr;
  if ((layout = targetTrans.Get<Column>())) {
    layout->spacing = ByWidth(layout->spacing);
  } else if ((layout = targetTrans.Get<Row>())) {
    layout->spacing = ByWidth(glm::trunc(layout->spacing));
  } else if (auto* grid = targetTrans.Get<Grid>()) {
    grid->spacing = glm::trunc(ByWidth(grid->spacing));
    grid->cell = ByWidth(grid->cell);
    // Lets the grid share the padding step below.
    layout = grid;
  } else {
    return;
  }
  Insets& padding = layout->padding;
  for (float* side : {&padding.left, &padding.bottom, &padding.right, &padding.top}) *side = WholeByWidth(*side);
}

void CanvasAdapt(Node& canvas) { SetReferenceResolution(canvas, ScreenSize()); }

void CanvasAdapt_Reversal(Node& canvas) { SetReferenceResolution(canvas, {ScreenHeight(), ScreenWidth()}); }

}  // namespace tumbo::Tools
