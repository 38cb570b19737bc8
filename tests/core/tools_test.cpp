/*
 * Checks the layout scaling and the time helpers of Tools with a screen size and a clock that the
 * tests set themselves. The screen size has to be set before a helper is called, because the scale
 * factor follows from it.
 */
#include "core/tools.h"

#include <cstdlib>

#include "engine/scene/clock.h"
#include "engine/ui/builder.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using namespace std::chrono_literals;
using ToolsTest = EngineTest;

TEST_F(ToolsTest, LengthsScaleByWidthOnlyOnWidePhones) {
  const struct {
    Vec2 screen;
    bool phone;
    float hundred;
  } cases[] = {{{2400, 1080}, true, 80.11f},
               {{1792, 828}, true, 64.49f},
               {{1870, 1100}, true, 85.67f},
               {{2048, 1536}, false, 100}};
  for (const auto& c : cases) {
    engine.SetScreenSize(c.screen);
    EXPECT_EQ(Tools::IsPhone(), c.phone);
    EXPECT_NEAR(Tools::valueAdapt(100), c.hundred, 0.01);
  }
}

// At this width the factor is about 0.801, so 600 x 300 becomes 480.64 x 240.32. A square takes
// the scaled width for both sides; full screen takes the screen's width and keeps the 2:1 shape,
// even when square is asked for too.
TEST_F(ToolsTest, RectanglesScaleByWidth) {
  engine.SetScreenSize({2400, 1080});
  const auto adapted = [](bool square, bool fullScreen) {
    Node& node = Builder(SceneRoot()).Child("Box", {.size = {600, 300}});
    Tools::RectAdapt(node, square, fullScreen);
    return node.size;
  };
  EXPECT_THAT(adapted(false, false), IsAt(480.64, 240.32));
  EXPECT_THAT(adapted(true, false), IsAt(480.64, 480.64));
  EXPECT_THAT(adapted(true, true), IsAt(2400, 1200));
}

// This screen halves lengths. The column keeps 11.6 / 2 = 5.8, the row gives 5.5, which is 11 / 2,
// and the grid ends at the whole number 5. Padding loses its fraction too: 5 / 2 = 2.5 becomes 2.
TEST_F(ToolsTest, EachLayoutCutsItsSpacingInItsOwnWay) {
  engine.SetScreenSize({1498, 700});
  const Builder root(SceneRoot());
  const LayoutLook look{.spacing = {11.6, 11.6}, .padding = Insets::All(5), .cell = {101, 101}};
  const auto column = root.Column("Column", {}, look);
  const auto row = root.Row("Row", {}, look);
  const auto grid = root.Grid("Grid", {}, look);
  for (Node* node : {&column.node(), &row.node(), &grid.node(), &root.node()}) Tools::LayoutAdapt(*node);
  EXPECT_FLOAT_EQ(column->spacing.y, 5.8f);
  EXPECT_FLOAT_EQ(row->spacing.x, 5.5f);
  EXPECT_THAT(grid->spacing, IsAt(5, 5));
  EXPECT_THAT(grid->cell, IsAt(50.5, 50.5));
  EXPECT_EQ(row->padding, Insets::All(2));
}

TEST_F(ToolsTest, DatesAreLocalAndStampsAreNot) {
  // In this notation the sign is reversed, so CST-8 lies eight hours ahead of UTC. 16:00 UTC is
  // then midnight, and the local date is already 5 March.
  setenv("TZ", "CST-8", 1);
  tzset();
  // 16:00:00.6 UTC on 4 March 2024.
  Get<Clock>().SkipDate((1'709'568'000'600 - Get<Clock>().unixMillis()) / 1000.0);
  // The .6 s is rounded up here and cut off in the next call.
  EXPECT_EQ(Tools::GetTimeStamp(true), 1'709'568'001);
  EXPECT_EQ(Tools::GetTimeSecondStamp(), 1'709'568'000);
  EXPECT_EQ(Tools::GetSystemDate(), "20240305");

  const DateTime epoch = Tools::ConvertLongToDateTime(0);
  EXPECT_EQ(epoch, DateTime(8h));
  // Fractions are cut toward zero: -1.9 s gives -1. In the same way 47 hours count as one day and
  // 90 seconds as one minute. Note that GetSubDays takes the later time first and GetSubMinutes
  // the earlier one.
  EXPECT_EQ(Tools::ConvertDataTimeToLong(epoch - 1900ms), -1);
  EXPECT_EQ(Tools::GetSubDays(epoch + 47h, epoch), 1);
  EXPECT_EQ(Tools::GetSubMinutes(epoch, epoch + 90s), 1);
  // The zone belongs to the whole process, so it is put back for the tests that follow.
  unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace tumbo
