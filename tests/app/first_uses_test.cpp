#include <link.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "demo/server/module_settings.h"
#include "engine/base/strings.h"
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

bool IsLoaded(std::string_view library) {
  struct Search {
    std::string_view name;
    bool found = false;
  } search{library};
  dl_iterate_phdr(
      [](dl_phdr_info* loaded, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        search.found |= std::string_view(loaded->dlpi_name).find(search.name) != std::string_view::npos;
        return 0;
      },
      &search);
  return search.found;
}

bool FfmpegIsLoaded() { return IsLoaded("libavcodec"); }

// The libraries in the order they were loaded.
std::vector<std::string> Loaded() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* loaded, size_t, void* data) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(loaded->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

ptrdiff_t LoadedAt(const std::vector<std::string>& names, std::string_view library) {
  return std::ranges::find_if(names, [&](const std::string& name) { return Contains(name, library); }) - names.begin();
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

// A first frame that the software graphics driver takes a long while over, and which notes whether the network library
// was opened meanwhile.
class SlowFirstFrame : public CountedFrames {
 public:
  void Show(const DrawList& list) override {
    if (shown == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      curlOpenedMeanwhile = IsLoaded("libcurl");
    }
    CountedFrames::Show(list);
  }

  bool curlOpenedMeanwhile = false;
};

// What went wrong, if anything, as the module plays in a window whose first frame is slow.
std::string NetworkInAWindow() {
  if (IsLoaded("libcurl")) return "the program was started with the network library";
  const demo::Server server;
  const ScratchFolder data;
  Settings settings = demo::ModuleSettings(server.Url(), server.options());
  settings.dataFolder = data.path();
  const auto window = std::make_shared<SlowFirstFrame>();
  settings.window = window;
  Module module(settings, {});
  module.Send("Main", "messageFromApp", server.StartMessage("choice-first"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (server.Count() == 0 && std::chrono::steady_clock::now() < deadline) {
    module.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (window->shown == 0) return "no frame was shown";
  if (window->curlOpenedMeanwhile) return "the network library was opened while the first frame was drawn";
  if (server.Count() == 0) return "the lesson's calls never went out";
  return "";
}

// The network library brings a score of libraries of its own, whose loading and linking would come before the first
// frame if the program were linked with it, and opening it holds the loader's lock as FFmpeg's does. The lesson's calls
// go out once the frame is on the screen. A process of its own, since an earlier test may have opened the library.
TEST(FirstUses, InAWindowTheNetworkLibraryIsOpenedOnlyOnceTheFirstFrameIsShown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto play = [] {
    const std::string fault = NetworkInAWindow();
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::exit(fault.empty() ? 0 : 1);
  };
  EXPECT_EXIT(play(), testing::ExitedWithCode(0), "");
}

// Without a window the first uses begin at once, and the lesson's first calls would otherwise wait behind FFmpeg for
// the loader's lock.
std::string NetworkBeforeFfmpeg() {
  const demo::Server server;
  const ScratchFolder data;
  Settings settings = demo::ModuleSettings(server.Url(), server.options());
  settings.dataFolder = data.path();
  const Module module(settings, {});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!(IsLoaded("libcurl") && FfmpegIsLoaded()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const auto names = Loaded();
  return LoadedAt(names, "libcurl") < LoadedAt(names, "libavcodec") ? "" : "FFmpeg was opened first";
}

TEST(FirstUses, TheNetworkLibraryIsOpenedBeforeFfmpeg) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto play = [] {
    const std::string fault = NetworkBeforeFfmpeg();
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::exit(fault.empty() ? 0 : 1);
  };
  EXPECT_EXIT(play(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tumbo
