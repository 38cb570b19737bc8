/*
 * Builds the small world in which loaders and jobs are tested: lesson answers and files on the
 * demo server, a loading scene, and games that do nothing but ask for their next question. A test
 * serves a lesson, calls Begin for a new run and adds a loader, then reads back the server's
 * record, the data folder or the dialog.
 */
#include "tests/download/loader_test.h"

#include "engine/net/http.h"
#include "engine/ui/builder.h"
#include "ui/alert_panel.h"

namespace tumbo {
namespace {

// Serving and beginning share this one name, so serving again replaces the lesson for the next
// run.
constexpr char kLesson[] = "loading";

void BuildGame(Builder scene) {
  auto canvas = scene.Canvas("GameCanvas");
  canvas.With<IdleGame>("Game");
  Instantiate("AlertPanel", canvas);
}

// Add and bar() find these nodes by name, so "LoadView" and "Slider" have to stay as they are.
void BuildLoadingView(Builder scene) {
  auto canvas = scene.Canvas("Canvas");
  canvas.Child("LoadView").With<Slider>("Slider").With<Text>("Text");
  Instantiate("AlertPanel", canvas);
}

}  // namespace

void IdleGame::OnStart() {
  GetMainInfo();
  StartRoutine(NextLevelResLoad());
}

// The size is that of the bytes served, so a file that arrives whole passes the size check.
Json LoaderTest::File(const std::string& name, const std::string& bytes) {
  return Members{{"name", name}, {"url", server.AddFile(name, bytes)}, {"size", bytes.size()}};
}

Json LoaderTest::Package(const std::string& name, const std::string& entry) {
  // The archive is read back into memory before the function returns, so the server does not
  // depend on the scratch folder.
  const ScratchFolder scratch;
  EXPECT_TRUE(WriteZip(scratch / "package", {{entry.empty() ? name + ".ab" : entry, "bundle"}}));
  return File(name + ".zip", *ReadFile(scratch / "package"));
}

Json LoaderTest::Question(int id, const std::string& quesType, Members content, const std::string& subType) {
  return Members{
      {"id", id}, {"period", "2"}, {"quesType", quesType}, {"subType", subType}, {"quesContent", std::move(content)}};
}

void LoaderTest::Serve(Items questions, Members data, Members more) {
  // The same questions stand under every module key used here, so that loaders reading different
  // modules get the same answer.
  const Members modules{{"1", questions}, {"3", questions}, {"think", questions}, {"logic", questions}};
  Json lesson = Members{{"modules", modules}, {"data", std::move(data)}};
  for (auto& [name, value] : more) lesson.Set(name, std::move(value));
  server.AddLesson(kLesson, lesson.Dump());
}

void LoaderTest::ServeLesson(const Json& lesson) { server.AddLesson(kLesson, lesson.Dump()); }

void LoaderTest::Begin(const demo::Fields& changes) {
  Reopen();
  StartIdle(changes, kLesson);
  // Requests made while the run was being set up are dropped, so Fetched starts empty.
  server.ClearRecord();
  main().tokenRefreshed = true;
  for (const char* game : {"SingleChoice", "ClickGame"}) AddScene(game, BuildGame);
  for (const char* game :
       {"ChinesecharacterChoice", "LetterBridgeCourse", "BigChallengeFive", "LetterBiscuitsMain1", "LogicFourGame",
        "PhoneticGame", "ThreeWordGame1", "ThinkingGame", "ThinkingGameV2", "ChineseCharacterTestGame"}) {
    AddScene(game);
  }
  SceneRoot().Assemble("Loading", BuildLoadingView);
}

Component& LoaderTest::Add(std::string_view loader) { return *AddLoader(loader, *FindNode("LoadView")); }

void LoaderTest::Stall(const std::string& file, demo::Fault::Kind kind) {
  server.Inject({kind, "*/" + file});
  // The engine's client is told of the stall too; Release takes back both.
  Get<Http>().ExpectStall(file);
}

void LoaderTest::Release() {
  server.Release();
  Get<Http>().ExpectNoStalls();
}

std::vector<std::string> LoaderTest::Fetched() const {
  std::vector<std::string> names;
  for (const demo::Request& request : server.Requests("/files/*")) names.push_back(fs::path(request.path).filename());
  return names;
}

std::vector<std::string> LoaderTest::FilesIn(const std::string& folder) const {
  std::vector<std::string> names;
  // With an error code, a folder that does not exist gives an empty list instead of an exception.
  std::error_code ignored;
  for (const auto& each : fs::directory_iterator(data / folder, ignored)) names.push_back(each.path().filename());
  // Directory order is unspecified, so the names are sorted to be comparable.
  std::ranges::sort(names);
  return names;
}

Json::Array LoaderTest::Record(const std::string& folder) const {
  const auto text = ReadFile(data / "Download" / folder / "ResumeFromBreakPoint.json");
  return text ? (*Json::Parse(*text))["dicForVersions"].items() : Json::Array();
}

bool LoaderTest::DialogShown() const { return AlertPanel::Instance() && AlertPanel::Instance()->isShown(); }

// Each way of not finding a fatal dialog returns its own sentence, so a failed comparison says
// what happened instead.
std::string LoaderTest::FatalDialog() {
  if (!RunUntil([&] { return DialogShown(); }, 3)) return "no dialog";
  // The extra second gives a later verdict time to replace the text, or the game time to open.
  RunFor(1);
  const Handle<AlertPanel> dialog = AlertPanel::Instance();
  if (!dialog) return "the game opened all the same";
  return dialog->cancelBtn->node().active() ? "a dialog that can be cancelled" : dialog->quitTtext->text;
}

}  // namespace tumbo
