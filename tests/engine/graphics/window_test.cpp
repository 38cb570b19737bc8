#include "engine/platform/window.h"

#include "engine/graphics/renderer.h"
#include "engine/ui/builder.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/virtual_desktop.h"

namespace tumbo {
namespace {

// The desktop is the first base, so that it outlives the engine and its window.
struct WindowTest : VirtualDesktop, EngineTest {};

TEST_F(WindowTest, ARealMouseClickPressesTheButtonUnderIt) {
  const auto window = Window::Open("Tumbo under test", ScreenSize());
  ASSERT_TRUE(window) << window.failure().reason;
  const Renderer& renderer = engine.Provide(std::make_shared<Renderer>(*window));
  const auto canvas = Builder(SceneRoot()).Canvas("Canvas");
  std::vector<std::string> pressed;
  canvas.Button("Rest", kFill, {.color = kWhite})->onClick.Connect(owner, [&] { pressed.push_back("rest"); });
  canvas.Button("Corner", {.anchor = Anchor::TopRight, .size = {200, 200}}, {.color = kBlack})
      ->onClick.Connect(owner, [&] { pressed.push_back("corner"); });
  RunFrames(2);
  EXPECT_GT(renderer.framesDrawn(), 0);

  // The window is 1024 x 472, and counts y from its top.
  ASSERT_EQ(std::system("xdotool search --name 'Tumbo under test' mousemove --window %1 980 40 click 1"), 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (pressed.empty() && std::chrono::steady_clock::now() < deadline) RunFrames();
  EXPECT_THAT(pressed, testing::ElementsAre("corner"));
}

}  // namespace
}  // namespace tumbo
