// The fixture of tests that run the real module: on the virtual clock, with a scratch data folder and the generated
// art, against the stand-in server. The test plays the host.
//
//   TEST_F(ModuleTest, AnUnknownKindOfModuleIsRefused) {
//     Start({{"isSpecialTheme", "5"}});
//     ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
//     EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络异常034或APP版本过低"));
//   }
#pragma once

#include "core/screen.h"
#include "demo/players/driver.h"
#include "demo/server/server.h"
#include "engine/scene/scenes.h"
#include "tests/support/engine/engine_test.h"
#include "tumbo/tumbo.h"

namespace tumbo {

// Stands in for the dialog in a scene of a test's own: it hears the errors, which the test reads from what was sent. A
// scene of the module's own without a listener for its error is a fault, which fails the test.
class ErrorDialogStandIn : public MonoBase {
 protected:
  void OnCreate() override {
    EventMgr::Instance().AddHandlers({std::begin(kErrorCodes), std::end(kErrorCodes)}, *this);
  }
};

class ModuleTest : public FrameTest {
 protected:
  // Opens the module, which then waits in its start scene.
  ModuleTest();
  // When the test failed, prints the end of the module's log.
  ~ModuleTest() override;

  // Fails the test when an exception escaped; a test that expects one takes it with engine().TakeFaults().
  void Close();
  // A new run on the same data folder and server, with `settings` and `callbacks` as they are now. What was recorded
  // of the old run is forgotten, and what the test registered is gone.
  void Reopen();

  Engine& engine() { return module->engine(); }
  Main& main() { return Main::Instance(); }

  // Sends the start message of a lesson of the server, or its default one, with some keys changed.
  void Start(const demo::Fields& changes = {}) { StartLesson("", changes); }
  void StartLesson(std::string_view lesson, const demo::Fields& changes = {});
  // Applies such a message but stops in a loading scene that holds only an ErrorDialogStandIn, for tests of one service
  // or screen.
  void StartIdle(const demo::Fields& changes = {}, std::string_view lesson = "");

  // Adds a scene, or replaces one of the module's, with an ErrorDialogStandIn.
  void AddScene(std::string name, Scenes::Build build = [](Node&) {});
  // Opens a scene, and runs its first frame.
  void OpenScene(std::string name);
  std::string scene() { return Get<Scenes>().current(); }
  // A T on a new node of its own.
  template <class T>
  T& Spawn(std::string name = "Test") {
    return SceneRoot().AddChild(std::move(name)).Add<T>();
  }

  [[nodiscard]] bool RunUntilScene(std::string_view name, double seconds = 60);
  [[nodiscard]] bool RunUntilEvent(UIEventCode code, double seconds = 60);
  [[nodiscard]] bool RunUntilHandBack(double seconds = 60);

  // Runs a routine of demo/players/hands.h to its end: `ASSERT_TRUE(Do(demo::Tap("ReturnBtn")))`.
  [[nodiscard]] testing::AssertionResult Do(Routine routine);
  // The scripted children play from now on, in whatever frames the test runs; "rwr" answers right, wrong, right.
  void StartChildren(std::string answers = {});
  // Lets them play up to the hand-back.
  [[nodiscard]] testing::AssertionResult Autoplay(std::string answers = {}, double patience = demo::Driver::kPatience);
  demo::Driver& driver();

  // What was sent on the bus under that code.
  std::vector<EventData> Sent(UIEventCode code) const;
  std::vector<std::string> Texts(UIEventCode code) const;

  ScratchFolder data;
  demo::Server server;
  Settings settings;
  Callbacks callbacks;

  std::vector<std::pair<UIEventCode, EventData>> events;
  std::vector<std::string> handBacks;
  int splashesHidden = 0;

  std::optional<Module> module;
};

inline void PrintTo(UIEventCode code, std::ostream* out) { *out << NameOf(code); }

}  // namespace tumbo
