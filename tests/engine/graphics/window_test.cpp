#include "engine/platform/window.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/graphics/renderer.h"
#include "engine/ui/builder.h"
#include "tests/support/engine/engine_test.h"

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace tumbo {
namespace {

// An X server of the test's own, which DISPLAY names while it lives.
class VirtualDesktop {
 public:
  VirtualDesktop() {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    const std::string descriptor = std::to_string(ends[1]);
    server = fork();
    if (server < 0) throw std::runtime_error("cannot start Xvfb");
    if (server == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1280x720x24", "-noreset", nullptr);
      _exit(1);
    }
    close(ends[1]);
    std::string display = ":";
    for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) display += digit;
    close(ends[0]);
    setenv("DISPLAY", display.c_str(), true);
    setenv("SDL_VIDEODRIVER", "x11", true);
  }

  ~VirtualDesktop() {
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }

 private:
  pid_t server;
#if __has_feature(address_sanitizer)
  // D-Bus and the graphics driver never free what they set up for a process, and the driver is unloaded with the
  // window, so no suppression could name it.
  __lsan::ScopedDisabler leaksUnwatched;
#endif
};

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
