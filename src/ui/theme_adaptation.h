// How the theme screens fit the device. They are drawn for a 2284 × 1284 landscape and scaled whole: by height on a
// screen of 16:9 or wider, by width on a narrower one. Four edge masks around the art hide whatever flies past it; they
// reach 50 units beyond the screen on both sides. The maps, the park, character and challenge screens share this.
#pragma once

#include <initializer_list>

#include "engine/ui/builder.h"

namespace tumbo {

struct ThemeFit {
  // 16:9 or wider, in single precision. Not the 1.7 of Tools::IsPhone, which picks phone or pad layouts.
  bool phone = false;
  float ratio = 1;
  // In units of a layer scaled by `ratio`: the top and bottom masks, the left and right ones, one over the screen.
  Vec2 acrossMask, uprightMask, coverMask;
  // In pixels: as wide as the screen and as high as the design.
  Vec2 band;
};

ThemeFit FitTheme(Vec2 screen);

// The scale at which art of size `art` covers the screen, cut where it is too long.
float CoverRatio(Vec2 screen, Vec2 art);

struct EdgeMasks {
  Handle<Node> topmask, belowmask, leftmask, rightmask;
};

// The masks, in `layer`, against the outer edges of a centred rectangle of size `frame`; sized by AdaptThemeScreen.
EdgeMasks BuildEdgeMasks(Builder layer, Vec2 frame, Color color);

// The canvas takes the screen's size as its reference resolution, each of `scaled` the uniform scale `ratio`, and the
// masks their sizes. Logs "手机" or "平板" with the ratio.
ThemeFit AdaptThemeScreen(Node& canvas, std::initializer_list<Node*> scaled, const EdgeMasks& masks);

}  // namespace tumbo
