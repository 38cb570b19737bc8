// usage: bench-reopen DATA_FOLDER LESSON...
//
// Opens, plays and closes the lessons one after the other in this one process, all on one display, as a host app would.
// Prints the resident kilobytes after each.

#include <unistd.h>

#include <fstream>

#include "demo/players/driver.h"
#include "demo/server/module_settings.h"
#include "engine/graphics/renderer.h"

namespace tumbo {
namespace {

constexpr int kFramesPerPicture = 300;

long ResidentKilobytes() {
  long total = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> total >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

Result<> Play(const Settings& settings, const std::string& message) {
  Module module(settings, {});
  module.Send("Main", "messageFromApp", message);
  int frames = 0;
  demo::Driver driver(module, [&] {
    module.Step();
    // Drawing now and then puts the textures through the GPU too.
    if (++frames % kFramesPerPicture == 0) Get<Renderer>().CaptureScreen();
    return true;
  });
  driver.StartChildren();
  return driver.RunToHandBack();
}

}  // namespace
}  // namespace tumbo

int main(int argc, char** argv) {
  using namespace tumbo;
  if (argc < 3) return 2;
  demo::Server server;
  Settings settings = demo::ModuleSettings(server.Url());
  settings.dataFolder = std::filesystem::absolute(argv[1]);
  settings.virtualClock = true;
  settings.window = OpenHeadlessDisplay();
  settings.microphoneFile = demo::GeneratedContent() / "child-voice.wav";
  settings.log = [](LogLevel, std::string_view) {};
  for (const char* lesson : std::span(argv + 2, argv + argc)) {
    if (const auto played = Play(settings, server.StartMessage(lesson)); !played) {
      fmt::print(stderr, "{}: {}\n", lesson, played.failure().reason);
      return 1;
    }
    server.ClearRecord();
    fmt::print("{}\n", ResidentKilobytes());
  }
}
