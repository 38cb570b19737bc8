#include <link.h>

#include <chrono>
#include <thread>

#include "demo/server/module_settings.h"
#include "engine/graphics/display.h"
#include "tests/support/engine/engine_test.h"
#include "tumbo/tumbo.h"

namespace tumbo {
namespace {

// A window that counts the frames it is shown.
class CountedFrames : public Display {
 public:
  bool ShowsFrames() const override { return true; }
  void Show(const DrawList&) override { ++shown; }
  void Render(const DrawList&, const std::function<void(const Bitmap& rows)>&) override {}

  int shown = 0;
};

bool FfmpegIsLoaded() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* seen) {
        if (std::string_view(library->dlpi_name).find("libavcodec") != std::string_view::npos) {
          *static_cast<bool*>(seen) = true;
        }
        return 0;
      },
      &found);
  return found;
}

// Opening FFmpeg holds the loader's lock for a long while, and the software graphics driver takes that lock to compile
// the shaders of the first frame, whose pixels would wait for it.
TEST(FirstUses, InAWindowFfmpegIsOpenedOnlyOnceTheFirstFrameIsShown) {
  if (FfmpegIsLoaded()) GTEST_SKIP() << "an earlier test of this process opened FFmpeg";
  const demo::Server server;
  const ScratchFolder data;
  Settings settings = demo::ModuleSettings(server.Url(), server.options());
  settings.dataFolder = data.path();
  settings.virtualClock = true;
  const auto window = std::make_shared<CountedFrames>();
  settings.window = window;
  Module module(settings, {});
  // Nothing opens it meanwhile, not even a thread of the module's.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(FfmpegIsLoaded());

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!FfmpegIsLoaded() && std::chrono::steady_clock::now() < deadline) {
    const int shownBefore = window->shown;
    module.Step();
    EXPECT_TRUE(shownBefore > 0 || !FfmpegIsLoaded()) << "FFmpeg was opened before the first frame was shown";
  }
  EXPECT_TRUE(FfmpegIsLoaded());
}

}  // namespace
}  // namespace tumbo
