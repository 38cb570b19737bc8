/*
 * Keeps one run of the real module for a test, together with the server it talks to and a record
 * of what it sent. The constructor fills in the settings and callbacks and opens the module
 * through Reopen(), which a test may call again for a fresh run. The events, hand-backs and log
 * lines gathered since then are what the waiting and reading helpers look at. Close() turns faults
 * of the run into test failures, and the destructor goes through it too.
 */
#include "tests/support/module/module_test.h"

#include <iostream>

#include "demo/server/module_settings.h"
#include "engine/net/http.h"

namespace tumbo {
namespace {

// Noon on 15 September 2024, UTC.
constexpr int64_t kTestDate = 1'726'401'600'000;
constexpr size_t kLogLinesShown = 40;

// Otherwise, whether the server has seen a request of the last frame would be a matter of luck.
void LetRequestsArrive() {
  // The server calls this hook at times when no engine may exist, such as between two runs.
  if (Engine::CurrentOrNull()) Get<Http>().WaitForReplies();
}

}  // namespace

ModuleTest::ModuleTest()
    : server({.beforeLooking = LetRequestsArrive}), settings(demo::ModuleSettings(server.Url(), server.options())) {
  settings.dataFolder = data.path();
  settings.virtualClock = true;
  settings.seed = 1;
  settings.startUnixMillis = kTestDate;
  settings.log = KeepLog();
  callbacks.finishVortaGame = [this](const std::string& results) { handBacks.push_back(results); };
  callbacks.HideSplash = [this] { ++splashesHidden; };
  Reopen();
}

ModuleTest::~ModuleTest() {
  server.Release();
  Close();
  if (!HasFailure()) return;
  // Taking the smaller of the two sizes keeps the unsigned subtraction from wrapping: 100 lines
  // start at 60, and 12 lines start at 0.
  for (size_t i = log.size() - std::min(log.size(), kLogLinesShown); i < log.size(); ++i) {
    std::cerr << "  log: " << log[i] << '\n';
  }
}

void ModuleTest::Close() {
  // Makes a second call harmless, and lets the constructor's Reopen() pass through before there is
  // a module.
  if (!module) return;
  EXPECT_THAT(engine().faults(), testing::IsEmpty());
  // Faults of the closing itself outlive the engine only in the log.
  const size_t linesBefore = log.size();
  module.reset();
  // Only lines added by the closing are checked: if the log grew from 10 lines to 13, the last
  // three.
  for (const std::string& line : std::span(log).subspan(linesBefore)) EXPECT_FALSE(line.starts_with("fault:")) << line;
}

void ModuleTest::Reopen() {
  // The old module must close before the records are cleared, because Close() still reads the log.
  Close();
  log.clear();
  events.clear();
  handBacks.clear();
  splashesHidden = 0;
  module.emplace(settings, callbacks);
  // The recorder joins after the module is built, so events dispatched during its construction are
  // not in the list.
  EventMgr::Instance().onDispatch.Connect(
      owner, [this](UIEventCode code, const EventData& payload) { events.emplace_back(code, payload); });
}

void ModuleTest::StartLesson(std::string_view lesson, const demo::Fields& changes) {
  module->Send("Main", "messageFromApp", server.StartMessage(lesson, changes));
}

void ModuleTest::StartIdle(const demo::Fields& changes, std::string_view lesson) {
  Scenes& scenes = Get<Scenes>();
  scenes.Register("LoadScene", [](Node& root) { root.AddChild("Dialog").Add<ErrorDialogStandIn>(); }, kLoadingScene);
  StartLesson(lesson, changes);
  // Waits for the count of visits to rise rather than for a scene's name, so that the scene open
  // now cannot satisfy it.
  const int before = scenes.visits();
  EXPECT_TRUE(RunUntil([&] { return scenes.visits() > before; }));
}

void ModuleTest::AddScene(std::string name, Scenes::Build build) {
  Get<Scenes>().Register(std::move(name), [build = std::move(build)](Node& root) {
    root.AddChild("Dialog").Add<ErrorDialogStandIn>();
    build(root);
  });
}

void ModuleTest::OpenScene(std::string name) {
  LoadScene(std::move(name));
  RunFrames(2);
}

bool ModuleTest::RunUntilScene(std::string_view name, double seconds) {
  return RunUntil([&] { return scene() == name; }, seconds);
}

bool ModuleTest::RunUntilEvent(UIEventCode code, double seconds) {
  // Looks at everything recorded since the last Reopen(), so an event sent before the call ends
  // the wait at once.
  return RunUntil([&] { return !Sent(code).empty(); }, seconds);
}

bool ModuleTest::RunUntilHandBack(double seconds) {
  return RunUntil([&] { return !handBacks.empty(); }, seconds);
}

demo::Driver& ModuleTest::driver() {
  if (auto* found = engine().Find<demo::Driver>()) return *found;
  // Made on first use and held by the engine, so a new run gets its own driver. The comma makes
  // the step function return true whatever Step() yields.
  return engine().Provide(std::make_shared<demo::Driver>(*module, [this] { return module->Step(), true; }));
}

testing::AssertionResult ModuleTest::Do(Routine routine) {
  const auto outcome = driver().Do(std::move(routine));
  return outcome ? testing::AssertionSuccess() : testing::AssertionFailure() << outcome.failure().reason;
}

void ModuleTest::StartChildren(std::string answers) { driver().StartChildren(std::move(answers)); }

testing::AssertionResult ModuleTest::Autoplay(std::string answers, double patience) {
  StartChildren(std::move(answers));
  const auto outcome = driver().RunToHandBack(patience);
  return outcome ? testing::AssertionSuccess() : testing::AssertionFailure() << outcome.failure().reason;
}

std::vector<EventData> ModuleTest::Sent(UIEventCode code) const {
  std::vector<EventData> payloads;
  for (const auto& [sent, payload] : events) {
    if (sent == code) payloads.push_back(payload);
  }
  return payloads;
}

std::vector<std::string> ModuleTest::Texts(UIEventCode code) const {
  std::vector<std::string> texts;
  for (const EventData& payload : Sent(code)) texts.push_back(payload.text());
  return texts;
}

}  // namespace tumbo
