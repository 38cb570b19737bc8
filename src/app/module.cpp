#include <malloc.h>

#include <future>
#include <mutex>
#include <random>

#include "app/catalogue.h"
#include "app/start_scene.h"
#include "core/host.h"
#include "engine/audio/audio.h"
#include "engine/audio/clip.h"
#include "engine/audio/microphone.h"
#include "engine/graphics/font.h"
#include "engine/graphics/renderer.h"
#include "engine/io/digest.h"
#include "engine/io/folder_lock.h"
#include "engine/io/store.h"
#include "engine/io/worker.h"
#include "engine/net/http.h"
#include "engine/platform/window.h"
#include "engine/scene/scenes.h"
#include "engine/video/camera_feed.h"
#include "tumbo/tumbo.h"
#include "util/demos/demos.h"

namespace tumbo {
namespace {

namespace fs = std::filesystem;

// The packaged art holds the typeface, without which nothing can be drawn.
constexpr char kArtMark[] = "Resources/font.ttf";

// A data folder that is empty or relative would put the downloads, and their clean-ups, wherever the process happens
// to stand, even at the root of the file system.
void CheckFolders(const Settings& settings) {
  const fs::path& data = settings.dataFolder;
  if (data.empty()) {
    throw SettingsError("Settings::dataFolder is empty; it must be the absolute path of a writable folder");
  }
  if (!data.is_absolute()) {
    throw SettingsError(fmt::format("Settings::dataFolder {} is a relative path; it must be absolute", data.string()));
  }
  if (settings.packagedFolder.empty()) {
    throw SettingsError("Settings::packagedFolder is empty; give the installed folder \"packaged\"");
  }
  std::error_code error;
  if (!fs::is_regular_file(settings.packagedFolder / kArtMark, error)) {
    throw SettingsError(
        fmt::format("Settings::packagedFolder {} holds no art (no {}); give the installed folder "
                    "\"packaged\"",
                    settings.packagedFolder.string(), kArtMark));
  }
}

// Left alone, the allocator learns from the first large block that is freed, such as a decoded picture, to keep blocks
// of that size for ever; over many modules the process then grows. Made once, for the whole process.
void ReturnLargeBlocksToTheSystem() {
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_MMAP_THRESHOLD, 256 << 10); });
}

// What comes before the engine: the settings are checked, the allocator is set up and the data folder is held. A folder
// that cannot be written has nothing to guard: the module runs, and its first download ends in the dialog.
std::shared_ptr<void> Admit(const Settings& settings) {
  CheckFolders(settings);
  ReturnLargeBlocksToTheSystem();
  auto lock = std::make_shared<FolderLock>(settings.dataFolder);
  if (lock->outcome() == FolderLock::Outcome::InUse) throw DataFolderInUse("Settings::dataFolder " + lock->reason());
  return lock;
}

EngineConfig EngineConfigOf(const Settings& settings) {
  return {.screenSize = {settings.screen.width, settings.screen.height},
          .virtualClock = settings.virtualClock,
          .seed = settings.seed ? *settings.seed : std::random_device()(),
          .startUnixMillis = settings.startUnixMillis,
          .dataFolder = settings.dataFolder,
          .packagedFolder = settings.packagedFolder,
          // The editors keep their development caches beside the packaged files, and clear them at start.
          .editorFolder = settings.platform == Platform::WindowsEditor || settings.platform == Platform::MacEditor
                              ? settings.packagedFolder.parent_path()
                              : fs::path(),
          .log = settings.log};
}

void ConnectDevices(Engine& engine, const Settings& settings) {
  engine.Provide(std::make_shared<Renderer>(settings.window ? settings.window : OpenHeadlessDisplay()));
  if (settings.speaker) engine.Provide(std::make_shared<Audio>(OpenDeviceSpeaker()));
  if (!settings.microphoneFile.empty()) {
    engine.Provide(std::make_shared<Microphone>(OpenFileInput(settings.microphoneFile)));
  } else if (settings.microphone) {
    engine.Provide(std::make_shared<Microphone>(OpenDeviceInput()));
  }
  if (settings.camera) engine.Provide(std::make_shared<CameraFeed>(settings.camera));
}

// What the first frames hand out to workers at most.
constexpr int kStartingWorkers = 4;

// Libraries that build tables or look things up on first use would make the frame of that use long, so a thread of its
// own makes these first uses while the host still shows its splash. Opening FFmpeg holds the loader's lock for a long
// while, and the software graphics driver takes that lock as it compiles the shaders of the first frame, so in a
// window the thread starts once that frame is shown. The network library comes first, since the lesson's first calls
// would wait behind FFmpeg for the lock.
class FirstUses : public Service {
 public:
  void Start() {
    if (done.valid()) return;
    // Opening these takes longer than a frame, so it is done while the host still shows its splash; in a window once
    // the first frame is shown, which draws no text and reads no setting. Here, before that thread loads libraries.
    Prefs();
    Get<Font>();
    done = std::async(std::launch::async, [] {
      PrepareNetwork();
      PrepareDecoders();
      PrepareDigests();
    });
  }

  void Tick(Phase phase) override {
    // A window that shows nothing for this long does not hold the libraries back any longer.
    constexpr int kFramesAtMost = 30;
    if (phase == Phase::Io && (Get<Renderer>().framesDrawn() > 0 || ++frames > kFramesAtMost)) Start();
  }

 private:
  std::future<void> done;
  int frames = 0;
};

}  // namespace

std::shared_ptr<Display> OpenWindow(const std::string& title, ScreenPixels screen) {
  auto window = Window::Open(title, {screen.width, screen.height});
  if (!window) throw std::runtime_error(window.failure().reason);
  return *window;
}

bool IsClosed(const Display& window) {
  const auto* real = dynamic_cast<const Window*>(&window);
  return real && real->closed();
}

Module::Module(Settings settings, Callbacks callbacks)
    : dataFolder(Admit(settings)), run(std::make_unique<Engine>(EngineConfigOf(settings))) {
  run->Provide(std::make_shared<Callbacks>(std::move(callbacks)));
  ConnectDevices(*run, run->Provide(std::make_shared<Settings>(std::move(settings))));
  Get<Http>();
  // While the first uses open their libraries, a thread started elsewhere would wait for them to finish.
  StartWorkers(kStartingWorkers);
  FirstUses& firstUses = run->Provide(std::make_shared<FirstUses>());
  if (!Get<Settings>().window) firstUses.Start();
  RegisterEverything();
  // Scenes open at the end of a frame, and the host may address Main in the very next one.
  LoadScene(kStartScene);
  Step();
  // A demo run needs Main, the audio manager and reporting as much as a lesson does, but no start message.
  if (IsUtilityDemoScene(Get<Settings>().demo.scene)) OpenUtilityDemo();
}

Module::~Module() = default;

void Module::Send(std::string object, std::string method, std::string text) {
  run->Post(std::move(object), std::move(method), std::move(text));
}

void Module::SetFocus(bool focused) { run->SetFocus(focused); }

void Module::Step() { run->Step(); }

void Module::RestWhileStill() { run->Get<Renderer>().RestWhileStill(); }

bool Module::finished() const {
  run->MakeCurrent();
  return host::HasFinished();
}

Engine& Module::engine() {
  run->MakeCurrent();
  return *run;
}

}  // namespace tumbo
