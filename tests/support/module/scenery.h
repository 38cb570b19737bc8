// What a screen shows of the demo lessons' scenery.
#pragma once

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/graphics/image.h"
#include "engine/graphics/renderer.h"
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

// The mean red, green and blue of a band at the right edge of the screen, from `from` to `to` shares of its height
// counted from the bottom.
inline std::array<double, 3> EdgeColour(float from, float to) {
  const Vec2 screen = ScreenSize();
  const Bitmap pixels = Get<Renderer>().CaptureScreen(
      Rect{{screen.x * 0.95f, screen.y * from}, {screen.x * 0.05f, screen.y * (to - from)}});
  std::array<double, 3> sum{};
  for (size_t at = 0; at < pixels.rgba.size(); at += 4) {
    for (int channel = 0; channel < 3; ++channel) sum[channel] += pixels.rgba[at + channel];
  }
  for (double& channel : sum) channel /= double(pixels.width * pixels.height);
  return sum;
}

// How much bluer than its lower part the screen's right edge is above: the loading scene's meadow shows sky above
// grass, even dimmed, where a flat colour shows none.
inline double SkyOverGrass() {
  const auto grass = EdgeColour(0, 0.2f), sky = EdgeColour(0.8f, 1);
  return (sky[2] - sky[1]) - (grass[2] - grass[1]);
}

}  // namespace tumbo
