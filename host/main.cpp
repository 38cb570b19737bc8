// The desktop stand-in for the host app.

#include <malloc.h>

#include <cstdlib>
#include <optional>

#include "demo/server/module_settings.h"
#include "demo/server/tokens.h"
#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/io/json.h"
#include "host/device_camera.h"
#include "host/launcher.h"
#include "host/session.h"
#include "host/trimmer.h"

namespace tumbo::desktop {
namespace {

constexpr char kShowcase[] = "choice-first";

fs::path UserDataFolder() {
  if (const char* base = std::getenv("XDG_DATA_HOME"); base && *base) return fs::path(base) / "tumbo";
  const char* home = std::getenv("HOME");
  return (home ? fs::path(home) / ".local/share" : fs::temp_directory_path()) / "tumbo";
}

class Host {
 public:
  explicit Host(Options chosen) : options(std::move(chosen)) {}

  ExitStatus Run() {
    if (options.list) {
      for (const auto& lesson : demo::Lesson::Entries()) fmt::print("{}\t{}\n", lesson.name, lesson.description);
      return kDone;
    }
    if (!options.lesson.empty() && !demo::Lesson::Find(options.lesson)) {
      return Complain(kBadUsage, fmt::format("there is no lesson {}; --list names them all", options.lesson));
    }
    if (!options.messageFile.empty()) {
      const auto text = ReadFile(options.messageFile);
      if (!text) return Complain(kBadUsage, text.failure().reason);
      if (const auto parsed = Json::Parse(*text); !parsed || !parsed->isObject()) {
        return Complain(kBadUsage,
                        fmt::format("{} does not hold a start message, a JSON object; tumbo-server --message "
                                    "LESSON prints one",
                                    options.messageFile.string()));
      }
      message = *text;
    }

    const bool chosen = message || !options.lesson.empty();
    if (chosen && options.headless && !options.autoplay && !options.console) {
      return Complain(kBadUsage, "with --headless nobody can play: add --autoplay or --console");
    }
    if (const auto refused = HoldDataFolder()) return Complain(kBadUsage, *refused);
    if (const auto refused = CheckShotsFolder()) return Complain(kBadUsage, *refused);
    OpenWindowIfWanted();
    // A thread started earlier would make every character that the window system reads from its files as it opens
    // take a lock.
    if (!options.headless) trimmer.emplace();
    if (!window && !options.headless && chosen)
      return Complain(kFailed, "there is no display; try --headless --autoplay");
    if (!window && !chosen) Showcase();
    StartServices();
    return window && !chosen ? RunLauncher() : RunOnce();
  }

 private:
  // Before the stand-in service keeps its progress there, so that a folder that is busy or read-only is left as it was.
  std::optional<std::string> HoldDataFolder() {
    data = fs::absolute(options.data.empty() ? UserDataFolder() : options.data).lexically_normal();
    if (!data.has_filename()) data = data.parent_path();
    dataLock.emplace(data);
    if (dataLock->outcome() != FolderLock::Outcome::Held) return "the data folder " + dataLock->reason();
    if (!CanWrite(data)) return "the data folder " + data.string() + " cannot be written";
    return std::nullopt;
  }

  std::optional<std::string> CheckShotsFolder() const {
    if (options.shots.empty() || CanWrite(options.shots)) return std::nullopt;
    return "the shots folder " + options.shots.string() + " cannot be written";
  }

  // Makes the folder when it is missing.
  static bool CanWrite(const fs::path& folder) {
    const fs::path probe = folder / ".written";
    if (!WriteFile(probe, "")) return false;
    std::error_code ignored;
    fs::remove(probe, ignored);
    return true;
  }

  void OpenWindowIfWanted() {
    try {
      if (!options.headless) window = OpenWindow("Tumbo Games", options.device);
    } catch (const std::runtime_error& error) {
      fmt::print(stderr, "tumbo: no window: {}\n", error.what());
    }
  }

  // With nobody to pick a lesson, one plays by itself.
  void Showcase() {
    options.lesson = kShowcase;
    options.virtualClock |= !std::exchange(options.headless, true);
    options.autoplay = true;
    if (options.shots.empty()) options.shots = demo::GeneratedContent().parent_path() / "shots";
  }

  void StartServices() {
    if (options.server.empty()) {
      server.emplace(
          demo::ServerOptions{.progressFile = data / "server-progress.json", .portFile = data / "server-port"});
    }
    settings = demo::ModuleSettings(server ? server->Url() : options.server);
    settings.dataFolder = data;
    settings.screen = options.device;
    settings.window = window;
    settings.speaker = settings.microphone = window != nullptr;
    if (window) settings.camera = OpenDeviceCamera();
    // Scripted children have a face of their own, as they have a voice.
    fs::path camera = options.camera;
    if (camera.empty() && options.autoplay) camera = demo::GeneratedContent() / "child-camera.mp4";
    if (!camera.empty()) settings.camera = OpenFileCamera(camera);
    settings.microphoneFile = options.mic;
    // Scripted children have a voice of their own.
    if (options.mic.empty() && options.autoplay) settings.microphoneFile = demo::GeneratedContent() / "child-voice.wav";
    settings.virtualClock = options.virtualClock;
    settings.seed = options.seed;
    settings.startUnixMillis = options.startUnixMillis;
  }

  std::string StartMessage(const std::string& lesson) const {
    return server ? server->StartMessage(lesson) : demo::Lesson::Find(lesson)->StartMessage();
  }

  // A lesson gets its start message. A demo scene's entry gets none: its settings name the scene, point every
  // endpoint of the demo at the service, and hold the tokens that the service issued for the entry.
  Result<std::string> PlayEntry(const std::string& name) {
    const auto entry = demo::Lesson::Find(name);
    if (!entry || entry->scene.empty()) return Play(StartMessage(name), settings, options);
    Settings demoRun = settings;
    const std::string url = server ? server->Url() : options.server;
    demoRun.demo = {.scene = entry->scene,
                    .token = server ? server->Token(name) : demo::BearerToken(name, 0),
                    .refreshToken = demo::RenewalToken(name),
                    .courseApi = url + "/api/v2.0",
                    .testCourseApi = url + "/api/v2.0",
                    .tokenHost = url,
                    .testDataHost = url,
                    .contentHost = url};
    return Play("", demoRun, options);
  }

  ExitStatus RunOnce() {
    const auto played = message ? Play(*message, settings, options) : PlayEntry(options.lesson);
    if (!options.shots.empty()) fmt::print(stderr, "tumbo: the screenshots are in {}\n", options.shots.string());
    return played ? kDone : Complain(kFailed, played.failure().reason);
  }

  ExitStatus RunLauncher() {
    ExitStatus status = kDone;
    Launcher launcher(demo::Lesson::Entries(), settings);
    std::string news = "选一课吧。拖一拖或者转动滚轮，可以看到更多。";
    while (const auto lesson = launcher.Pick(news)) {
      const auto played = PlayEntry(*lesson);
      if (!played) status = Complain(kFailed, played.failure().reason);
      const auto found = demo::Lesson::Find(*lesson);
      // A demo scene hands nothing back.
      const bool demoScene = found && !found->scene.empty();
      news = fmt::format("{}：{}", found ? TitleOf(*found) : *lesson,
                         !played     ? played.failure().reason
                         : demoScene ? "演示结束"
                                     : HandBackLine(*played));
    }
    return status;
  }

  Options options;
  fs::path data;
  std::optional<FolderLock> dataLock;
  std::optional<std::string> message;
  std::shared_ptr<Display> window;
  std::optional<Trimmer> trimmer;
  std::optional<demo::Server> server;
  Settings settings;
};

}  // namespace
}  // namespace tumbo::desktop

int main(int argc, char** argv) {
  using namespace tumbo::desktop;
  // The allocator would give each thread that decodes or downloads a heap of its own, and would keep freed pictures'
  // pages once it had learnt to serve them from the heap. Two heaps, and large blocks always mapped on their own, so
  // that a picture that was let go gives its memory back.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 128 << 10);
  const auto parsed = ParseOptions(argc, argv);
  if (const auto* status = std::get_if<ExitStatus>(&parsed)) return *status;
  try {
    return Host(std::get<Options>(parsed)).Run();
  } catch (const tumbo::DataFolderInUse& busy) {
    return Complain(kBadUsage, busy.what());
  } catch (const std::exception& error) {
    return Complain(kFailed, error.what());
  }
}
