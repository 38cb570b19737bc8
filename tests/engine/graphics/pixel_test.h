// The fixture of tests that read the drawing back: a canvas of 200 x 200 pixels on black, and the real font.
#pragma once

#include "engine/graphics/renderer.h"
#include "engine/ui/builder.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {

inline constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class PixelTest : public EngineTest {
 protected:
  PixelTest() {
    std::filesystem::create_directory(packaged / "Resources");
    std::filesystem::create_symlink("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf",
                                    packaged / "Resources/font.ttf");
    engine.SetScreenSize({200, 200});
    canvas->FitScreen();
  }

  // A picture with sharp pixels, one for each of r, g, b, w and . (clear). The top row comes first.
  static TextureRef Paint(const std::vector<std::string_view>& rows) {
    Bitmap bitmap(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const char letter = rows[y][x];
        for (int i = 0; i < 3; ++i) bitmap.At(x, y)[i] = letter == "rgb"[i] || letter == 'w' ? 255 : 0;
        bitmap.At(x, y)[3] = letter == '.' ? 0 : 255;
      }
    }
    const TextureRef texture = Texture::FromBitmap(std::move(bitmap));
    texture->pointFilter = true;
    return texture;
  }

  // The screen at these points, counted from its middle, in the letters of Paint. Black is a dot, a mixture is ?.
  static std::string Seen(const std::vector<Vec2>& points) {
    const Bitmap screen = Get<Renderer>().CaptureScreen();
    std::string letters;
    for (const Vec2& point : points) {
      const Color color = screen.Sample(point + ScreenSize() / 2.f);
      letters += color == kRed     ? 'r'
                 : color == kGreen ? 'g'
                 : color == kBlue  ? 'b'
                 : color == kWhite ? 'w'
                 : color == kBlack ? '.'
                                   : '?';
    }
    return letters;
  }

  Builder scene{SceneRoot()};
  Built<Canvas> canvas = scene.Canvas("Canvas");
};

}  // namespace tumbo
