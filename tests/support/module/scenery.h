// What a screen shows of the demo lessons' scenery.
#pragma once

#include <algorithm>
#include <cstdlib>

#include "engine/graphics/image.h"
#include "engine/scene/engine.h"

namespace tumbo {

// How many pixels of trees' leaves a background, drawn as large as covers its node, shows in the screen's column
// `x`; in all its columns on the screen when `x` is negative.
inline int LeavesShown(const Image& background, int x) {
  const Sprite& sprite = background.sprite();
  const Bitmap pixels = sprite.texture->ReadPixels();
  const Rect box = background.node().worldBounds();
  const float scale = std::max(box.size.x / sprite.area.size.x, box.size.y / sprite.area.size.y);
  const Rect shown{box.center() - sprite.area.size * scale * 0.5f, sprite.area.size * scale};
  int count = 0;
  for (int column = 0; column < pixels.width; ++column) {
    const float at = shown.min.x + (column + 0.5f - sprite.area.min.x) * scale;
    if (at < 0 || at >= ScreenSize().x || (x >= 0 && std::abs(at - x) > 0.5f * scale + 0.5f)) continue;
    for (int row = 0; row < pixels.height; ++row) {
      const uint8_t* pixel = pixels.At(column, row);
      // The meadows' trees, in the grass's green a tenth of the way to the ink, and in the plain leaf green.
      for (const auto [r, g, b] : {std::array{121, 188, 85}, std::array{79, 168, 79}}) {
        if (std::abs(pixel[0] - r) <= 5 && std::abs(pixel[1] - g) <= 5 && std::abs(pixel[2] - b) <= 5) ++count;
      }
    }
  }
  return count;
}

}  // namespace tumbo
