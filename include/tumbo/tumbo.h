// The games module as a host app sees it. Open a Module, send it the start message, step it once a frame, and close it
// when it hands its results back:
//
//   tumbo::Callbacks callbacks;
//   callbacks.finishVortaGame = [&](const std::string& list) { results = list; };
//   tumbo::Module games(settings, callbacks);
//   games.Send("Main", "messageFromApp", startMessage);
//   while (!games.finished()) games.Step();
//
// Every call, and every callback, is on the thread that made the Module. A callback that throws is logged at error
// level and the exception goes no further: the module plays on as if the callback had returned (a `hasPermission` that
// throws counts as refused, a `networkKind` as Wi-Fi, a `deviceTurn` as Other).
//
// The start message is one flat JSON object whose values are all texts. The module takes it only when "isSpecialTheme"
// holds an integer; any other message is ignored, with one line at error level that says so. The keys that pick what
// is played:
//   "isSpecialTheme"  "0" a course lesson, "1" a theme game with a level map, "2" themed content, "3" blind-box cards,
//                     "4" a course flow.
//   "severType"       which of Settings::production ("0"), Settings::test ("1") and Settings::acceptance ("2") the
//                     module talks to. Any other value keeps the servers of the message before, or production.
//   "TestToken"       the child's access token, with its "Bearer " prefix; "RefreshToken" the token that renews it.
//   "courseId", "unitMark", "courseVersion", "courseMonth" (yyyyMM), "gameType", "period" ("1" the small-age band)
//                     pick a course lesson; "themeId", "versionName", "bookID", "StageNumber" pick within a theme.
// A key that is missing counts as the empty text. The others describe the child, the device and the app for reports.
//
// The hand-back, the text of `finishVortaGame`, is a JSON list of objects whose values are all texts. A result record
// carries "courseVersion", "courseMonth", "unitMark", "gameType", "gameId", "quesType", "subType", "isExp",
// "courseId", "totalNum", "accuracy", "starNum", "gameStartTime", "gameEndTime" (Unix milliseconds), "starDiff" and
// "fieldList"; an exit record only some of these. "info" says how the run ended, for the host to act on:
//   "finish"              the end panel's return; the end scene, or a challenge left, in a blind-box module.
//   "next", "nextUnit"    the end panel goes on to the next part of a course flow, or ends it; "next" also comes from
//                         the end scene.
//   "nextLession", "home" the child chose the next lesson or the course's home on the end scene.
//   "exit"                the child left before the end, or chose to update the app ("isUpdate" is then "1").
//   ""                    the child left a theme game before its end, without choosing to update.
//   "error"               the results could not be submitted.
//   "bookExit"            a picture book, the book shelf or the character park was left.
//   "challengeHome", "ChallengeHome", "exit_ChallengeHome"   a challenge, or a course flow, was left for its list.
//   "Festival"            an activity lesson has ended.
//   "ExitVideoGame"       the phone game was left.
//   "jifenShop"           the child opened the points shop from a theme map; "songshare" shares a song, whose "share"
//                         names where and "url" what.
// "isPromotion" carries the promotion's answer when a promotion runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tumbo/log_level.h"

// The version of this interface and of the module behind it, which the build and the installed packages take from here.
#define TUMBO_VERSION "1.0.0"

namespace tumbo {

class CameraInput;
class Display;
class Engine;

// A setting that the module cannot run with: what() names the setting and the path.
class SettingsError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The data folder is held by a module of another process; what() names it.
class DataFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Chooses folders, bundle prefixes, entry events and orientation. Linux runs as Android. The editors keep their
// downloads in and beside the packaged folder and delete them at start, so never give them folders that matter.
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
  // The start message picks one of the three with its key "severType": "0" production, "1" test, "2" acceptance.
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
  // Writable, kept between runs, and an absolute path. Nothing outside it is written or removed, but by the editors
  // (see Platform). Any number of modules of one process may share it, but while one lives a module of another
  // process is refused.
  std::filesystem::path dataFolder;
  // The art that ships with the module: the folder "packaged" that is installed with it.
  std::filesystem::path packagedFolder;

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
  // Throws SettingsError for an empty or relative data folder or a packaged folder without the art, and DataFolderInUse
  // when a module of another process holds the data folder. The first one of a process also tells the allocator to hand
  // large blocks back to the system, which keeps memory flat over many modules.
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
  std::shared_ptr<void> dataFolder;  // Held for as long as the engine lives.
  std::unique_ptr<Engine> run;
};

}  // namespace tumbo
