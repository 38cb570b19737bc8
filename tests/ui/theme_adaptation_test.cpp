/*
 * Checks how the themed screens are scaled to the device and how four masks hide what the art
 * leaves uncovered. The first two tests are arithmetic on a screen size alone. The last builds a
 * canvas with a play layer and a button, lets the fit scale both, and then compares the masks'
 * world bounds with the art and the screen.
 */
#include "ui/theme_adaptation.h"

#include "engine/scene/engine.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using ThemeAdaptation = EngineTest;

// At 2400x1080 the height decides, 1080 / 1284 or about 0.841; at 2048x1536 the width does, 2048 /
// 2284 or about 0.897. Mask sizes are in the layer's own units, hence the division by the ratio,
// while the band is in screen pixels.
TEST(ThemeFit, SixteenByNineAndWiderScaleByHeightAndNarrowerByWidth) {
  const struct {
    Vec2 screen;
    bool phone;
    float ratio;
  } cases[] = {
      // Exactly 16:9 in single precision is a phone.
      {{1920, 1080}, true, 1080.f / 1284},
      {{2400, 1080}, true, 1080.f / 1284},
      {{1919, 1080}, false, 1919.f / 2284},
      // Between 1.7 and 16:9: a phone to Tools::IsPhone, a pad here.
      {{2000, 1160}, false, 2000.f / 2284},
      {{2048, 1536}, false, 2048.f / 2284},
      {{2284, 1284}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.screen));
    const ThemeFit fit = FitTheme(c.screen);
    EXPECT_EQ(fit.phone, c.phone);
    EXPECT_FLOAT_EQ(fit.ratio, c.ratio);
    EXPECT_THAT(fit.acrossMask, IsAt(c.screen.x / c.ratio + 100, 500));
    EXPECT_THAT(fit.uprightMask, IsAt(500, c.screen.y / c.ratio + 100));
    EXPECT_THAT(fit.coverMask, IsAt(c.screen.x / c.ratio + 100, c.screen.y / c.ratio + 100));
    EXPECT_THAT(fit.band, IsAt(c.screen.x, c.ratio * 1284));
  }
}

// At 3200x1080 the two scales are about 1.068 and 0.841, so the width wins; at 2048x1536 they are
// 0.684 and 1.196, and the height does.
TEST(ThemeFit, CoverTakesTheLargerScale) {
  EXPECT_FLOAT_EQ(CoverRatio({3200, 1080}, {2996, 1284}), 3200.f / 2996);
  EXPECT_FLOAT_EQ(CoverRatio({2048, 1536}, {2996, 1284}), 1536.f / 1284);
}

// Scaled with the play layer, the masks lie outside the art on every side and reach past the screen's edges.
TEST_F(ThemeAdaptation, MasksFrameTheArtAndCoverTheRestOfTheScreen) {
  constexpr Vec2 kArt{2284, 1284};
  for (const Vec2& screen : {Vec2{2400, 1080}, Vec2{2048, 1536}}) {
    SCOPED_TRACE(testing::PrintToString(screen));
    engine.SetScreenSize(screen);
    auto canvas = Builder(SceneRoot()).Canvas("GameCanvas");
    const Builder layer = canvas.Child("gameparent", {.size = kArt});
    const Builder button = canvas.Child("ReturnBtn", {.anchor = Anchor::TopLeft, .size = {150, 150}});
    const EdgeMasks masks = BuildEdgeMasks(layer, kArt, kBlack);
    const ThemeFit fit = AdaptThemeScreen(canvas, {&layer.node(), &button.node()}, masks);
    EXPECT_EQ(layer.node().scale, Vec2(fit.ratio));
    EXPECT_EQ(button.node().scale, Vec2(fit.ratio));

    // At 2400x1080 the art is about 1921 wide, which leaves 239 on each side; an upright mask 500
    // wide shrinks to 421 and still fills that.
    const Rect art = layer.node().worldBounds();
    const Rect top = masks.topmask->worldBounds(), below = masks.belowmask->worldBounds();
    const Rect left = masks.leftmask->worldBounds(), right = masks.rightmask->worldBounds();
    EXPECT_NEAR(top.min.y, art.max().y, 0.01);
    EXPECT_NEAR(below.max().y, art.min.y, 0.01);
    EXPECT_NEAR(left.max().x, art.min.x, 0.01);
    EXPECT_NEAR(right.min.x, art.max().x, 0.01);
    // The 100 added to a mask's length becomes about 84 pixels at 2400x1080, 42 past each edge, so
    // these comparisons can be strict.
    for (const Rect& across : {top, below}) {
      EXPECT_LT(across.min.x, 0);
      EXPECT_GT(across.max().x, screen.x);
    }
    for (const Rect& upright : {left, right}) {
      EXPECT_LT(upright.min.y, 0);
      EXPECT_GT(upright.max().y, screen.y);
    }
    // Whatever the art leaves of the screen, the masks fill.
    EXPECT_LE(left.min.x, 0);
    EXPECT_GE(right.max().x, screen.x);
    EXPECT_LE(below.min.y, 0);
    EXPECT_GE(top.max().y, screen.y);
    // Removes this round's canvas, so that the next screen size starts from an empty root.
    SceneRoot().child(0).Destroy();
  }
}

}  // namespace
}  // namespace tumbo
