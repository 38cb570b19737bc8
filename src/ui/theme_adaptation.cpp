/*
 * Works out one scale for a theme screen and applies it to the given nodes, then sizes the four
 * masks around the frame to match. BuildEdgeMasks places the masks, and AdaptThemeScreen gives
 * them their size.
 */
#include "ui/theme_adaptation.h"

#include "core/tools.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

constexpr float kWide = 16.f / 9;
// Masks overlap the screen by this much in all, and are this thick.
constexpr float kMaskReach = 100, kMaskDepth = 500;

}  // namespace

ThemeFit FitTheme(Vec2 screen) {
  ThemeFit fit;
  // Exactly 16:9 counts as a phone. Phones are fitted by height and narrower screens by width:
  // 2400x1080 is a phone, 2048x1536 is not.
  fit.phone = screen.x / screen.y >= kWide;
  fit.ratio = fit.phone ? screen.y / Tools::ScreenHeight_Reference : screen.x / Tools::ScreenWidth_Reference;
  // Pixels divided by the scale give units inside scaled content: 1000 pixels at 0.5 are 2000
  // units, and 2100 with the reach.
  const Vec2 units = screen / fit.ratio + Vec2(kMaskReach);
  fit.acrossMask = {units.x, kMaskDepth};
  fit.uprightMask = {kMaskDepth, units.y};
  fit.coverMask = units;
  // In pixels, unlike the masks. On a phone its height comes out as the screen's own.
  fit.band = {screen.x, fit.ratio * Tools::ScreenHeight_Reference};
  return fit;
}

// The larger ratio leaves no gap: square art of 1000 on a 2000x1000 screen gets 2, and overflows
// in height.
float CoverRatio(Vec2 screen, Vec2 art) { return std::max(screen.y / art.y, screen.x / art.x); }

// Each pivot is on the side that faces the frame, so a mask grows outwards: with a frame 1000
// wide, leftmask has its right edge at -500.
EdgeMasks BuildEdgeMasks(Builder layer, Vec2 frame, Color color) {
  const ImageLook look{.color = color};
  const auto mask = [&](std::string name, Vec2 at, Vec2 pivot) -> Handle<Node> {
    return layer.Image(std::move(name), {.at = at * frame / 2.f, .pivot = pivot}, look).node();
  };
  return {.topmask = mask("topmask", {0, 1}, {0.5f, 0}),
          .belowmask = mask("belowmask", {0, -1}, {0.5f, 1}),
          .leftmask = mask("leftmask", {-1, 0}, {1, 0.5f}),
          .rightmask = mask("rightmask", {1, 0}, {0, 0.5f})};
}

// Null nodes and unset masks are skipped. The cover mask and the band are not applied here, only
// returned.
ThemeFit AdaptThemeScreen(Node& canvas, std::initializer_list<Node*> scaled, const EdgeMasks& masks) {
  Tools::CanvasAdapt(canvas);
  const ThemeFit fit = FitTheme(ScreenSize());
  Log("{}{}", fit.phone ? "手机" : "平板", fit.ratio);
  for (Node* node : scaled) {
    if (node) node->scale = Vec2(fit.ratio);
  }
  for (const Handle<Node>& across : {masks.topmask, masks.belowmask}) {
    if (across) across->SetRectSize(fit.acrossMask);
  }
  for (const Handle<Node>& upright : {masks.leftmask, masks.rightmask}) {
    if (upright) upright->SetRectSize(fit.uprightMask);
  }
  return fit;
}

}  // namespace tumbo
