// The games module as a host app sees it. Open a Module, send it the start message, step it once a frame, and close it
// when it hands its results back:
//
//   tumbo::Module games(settings, {.finishVortaGame = [&](const std::string& list) { results = list; }});
//   games.Send("Main", "messageFromApp", startMessage);
//   while (!games.finished()) games.Step();
//
// Every call, and every callback, is on the thread that made the Module.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tumbo {

class CameraInput;
class Display;
class Engine;
enum class LogLevel;

// Chooses folders, bundle prefixes, entry events and orientation. Linux runs as Android. The editors delete their
// caches at start, so never give them folders that matter.
enum class Platform { Android, IOS, WindowsEditor, MacEditor, Other };

enum class Orientation { Landscape, LandscapeLeftOnly, Portrait };
// How a device is held just now.
enum class DeviceTurn { Other, LandscapeLeft, LandscapeRight };
enum class NetworkKind { None, Cellular, Wifi };

// Each is a scheme and a host, without a trailing slash.
struct ServerAddresses {
  std::string courseApi;
  std::string tokenHost;
};

struct CloudLogAccount {
  std::string endpoint;
  std::string accessKeyId;
  std::string accessKey;
};

// How the module starts itself when Settings::isGameTest is on.
struct TestStart {
  bool testStrMode = true;  // On: a message is built from `values`. Off: `strFromApp` is sent as it is.
  std::string strFromApp;
  std::string refreshToken;
  std::map<std::string, std::string> values;  // By key of the start message.
};

// The utility layer's demo scenes, which only a developer's host opens. Everything is empty unless it is set.
struct UtilityDemo {
  // Names the demo scene to open in place of waiting for a start message. Any other value leaves the demos out.
  std::string scene;
  // A test account's credentials: the access token with its "Bearer " prefix, and the token that renews it.
  std::string token, refreshToken;
  // A scheme and a host each. The course APIs are given with their version path, such as "https://api/api/v2.0".
  std::string courseApi, testCourseApi, tokenHost, testDataHost, contentHost;
};

struct ScreenPixels {
  int width = 2340;
  int height = 1080;
};

struct Settings {
  // The start message picks one of the three with its key "severType".
  ServerAddresses production, test, acceptance;
  // Where behaviour records go: the first also serves the acceptance servers.
  std::string productionDataHost, testDataHost;
  std::string referer;
  // The picture that the park's download check fetches.
  std::string testPicture;
  // The page of the shop that the periphery shelf and its books lead to.
  std::string shopUrl;
  // The content host whose addresses are signed, and its key.
  std::string cdnOrigin, cdnPrivateKey;
  CloudLogAccount cloudLog;
  UtilityDemo demo;

  Platform platform = Platform::Android;
  std::filesystem::path dataFolder;      // Writable, and kept between runs.
  std::filesystem::path packagedFolder;  // The art that ships with the module.

  std::string buildVersionNum;
  bool isNetErrorToken = false;   // An answer of 401 ends the module.
  bool loadingShowSize = false;   // Loaders show bytes in place of a percentage.
  bool isAwardAnimation = false;  // Recording games show their award.
  bool isGameTest = false;
  TestStart testStart;

  // The module turns the screen itself for the games that are played upright.
  ScreenPixels screen;
  // From OpenWindow; one window may serve many modules in turn. Without one the module runs headless.
  std::shared_ptr<Display> window;
  bool speaker = false;                  // Play sound on the device.
  bool microphone = false;               // Record from the device...
  std::filesystem::path microphoneFile;  // ...or hear this sound file instead. With neither, silence.
  std::shared_ptr<CameraInput> camera;   // Without one, the device has no camera.

  bool virtualClock = false;                                 // Frames of exactly 1/60 s, as fast as Step is called.
  std::optional<uint32_t> seed;                              // A fresh one for each run when absent.
  std::optional<int64_t> startUnixMillis;                    // The date at the first frame; the system's when absent.
  std::function<void(LogLevel, std::string_view line)> log;  // Standard error when empty.
};

// What the module asks of its host. Any of them may be left empty.
struct Callbacks {
  // The module is done. The text is a JSON list of result records. Close the module after this Step has returned.
  std::function<void(const std::string& results)> finishVortaGame;
  // The module has something on screen, so the host's splash can go.
  std::function<void()> HideSplash;
  std::function<void(Orientation)> setOrientation;
  std::function<void(bool awake)> keepScreenAwake;
  // By Android's names, such as "android.permission.RECORD_AUDIO". Granted when empty.
  std::function<bool(std::string_view permission)> hasPermission;
  std::function<void(std::string_view permission)> requestPermission;
  // Wi-Fi when empty.
  std::function<NetworkKind()> networkKind;
  std::function<void(const std::string& url)> openUrl;
  std::function<void()> vibrate;
  // Which way the device is held; Other when empty.
  std::function<DeviceTurn()> deviceTurn;
};

// A desktop window for Settings::window. Throws std::runtime_error where there is no display.
std::shared_ptr<Display> OpenWindow(const std::string& title, ScreenPixels screen);
// The user has asked to close it.
bool IsClosed(const Display& window);

// One run of the games. Destroying it closes the run and cleans up what it unpacked.
class Module {
 public:
  Module(Settings settings, Callbacks callbacks);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Calls `method` on the scene object named `object`, at the start of the next frame.
  //   "Main":     messageFromApp (the start message), NextGameType, LoadScene, AndroidToVortaMethod
  //   "LoadView": messageFromApp (the host's pop-up has closed), ShowMuteHintText, ShowMuteHintHandle
  void Send(std::string object, std::string method, std::string text = {});
  // The app left or regained the foreground.
  void SetFocus(bool focused);
  // Runs one frame.
  void Step();
  // Between frames, spares the battery: on a screen that stands still it waits a moment, or until there is input.
  void RestWhileStill();
  // It has handed its results back.
  bool finished() const;

  // For drivers and tests, which look inside. It becomes this thread's current engine.
  Engine& engine();

 private:
  std::unique_ptr<Engine> run;
};

}  // namespace tumbo
