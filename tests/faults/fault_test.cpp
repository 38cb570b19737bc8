/*
 * Replays one demo lesson from a fixed starting point and judges each play by the log.
 * PlaysToTheEnd runs Restart and then Play; a test that wants a fault calls Restart itself,
 * injects the fault and then calls Play. The kept store and the service's first progress outlive a
 * restart, while the list of answers begins anew.
 */
#include "tests/faults/fault_test.h"

namespace tumbo {

using namespace std::string_literals;

namespace {

constexpr char kStore[] = "store.db";

}  // namespace

void FaultTest::Restart() {
  settings.seed = RoundSeed();
  // A demo scene's entry gets no start message: the module opens its scene, with the service's tokens for it.
  if (const auto entry = demo::Lesson::Find(GetParam()); entry && !entry->scene.empty()) {
    const std::string& url = server.Url();
    settings.demo = {.scene = entry->scene,
                     .token = server.Token(GetParam()),
                     .refreshToken = server.RefreshToken(GetParam()),
                     .courseApi = url + "/api/v2.0",
                     .testCourseApi = url + "/api/v2.0",
                     .tokenHost = url,
                     .testDataHost = url,
                     .contentHost = url};
  }
  // The module is closed before its store is overwritten, and Reopen below then starts it on the
  // kept bytes.
  if (storeKept) {
    Close();
    ASSERT_TRUE(WriteFile(data / kStore, *storeKept));
  }
  Reopen();
  // The first restart takes the snapshot and every restart puts it back, so progress saved in one
  // play does not change what the next is served.
  if (!progressAtStart) progressAtStart = server.Progress();
  server.SetProgress(*progressAtStart);
  server.ClearRecord();
  answered.clear();
  EventMgr::Instance().onDispatch.Connect(owner, [this](UIEventCode code, const EventData&) {
    // A logic-four level asks no question: its end stands for its answer.
    const bool levelEnded = code == UIEventCode::CurrentGameEndAni && scene() == "LogicFourGame";
    if (code != UIEventCode::AnswerOver && code != UIEventCode::AnswerOver_2309 && !levelEnded) return;
    answered.push_back(QuestionInPlay());
  });
}

// Index 2 in game type 3 gives "2 of game type 3". Tests match that ending to leave out a game
// type's answers.
std::string FaultTest::QuestionInPlay() {
  return fmt::format("{} of game type {}", LevelProgress::Instance().CurrQuesIndex, main().gameType);
}

void FaultTest::KeepStore() {
  // Closed, the store is whole in its one file.
  Close();
  const auto bytes = ReadFile(data / kStore);
  ASSERT_TRUE(bytes) << bytes.failure().reason;
  storeKept = *bytes;
}

// Leaves the module closed and its store in place, so a Restart has to come before the next Play.
void FaultTest::EmptyCache() {
  Close();
  // The downloads, and the shelf's covers and books, which lie apart.
  for (const char* folder : {"Download", "Books", "BookShelf"}) fs::remove_all(data / folder);
}

testing::AssertionResult FaultTest::Play(double patience) {
  // Restart has filled in the demo scene for an entry that has one; only the others need a start
  // message.
  if (settings.demo.scene.empty()) StartLesson(GetParam());
  if (const auto played = Autoplay({}, patience); !played) return played;
  for (const std::string& secret :
       {"demo-access"s, "demo-refresh"s, settings.cloudLog.accessKey, settings.cdnPrivateKey}) {
    if (Logged(secret)) return testing::AssertionFailure() << "the log holds " << secret;
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult FaultTest::PlaysToTheEnd(double patience) {
  Restart();
  if (const auto played = Play(patience); !played) return played;
  // Play also succeeds when the children leave through the error dialog, so its line in the log is
  // what tells the two endings apart.
  const auto error =
      std::ranges::find_if(log, [](const auto& line) { return Contains(line, "the error dialog says"); });
  return error == log.end() ? testing::AssertionSuccess() : testing::AssertionFailure() << *error;
}

std::vector<std::string> LessonNames(std::initializer_list<std::string_view> prefixes) {
  std::vector<std::string> names;
  for (const auto& lesson : demo::Lesson::All()) {
    const auto fits = [&](std::string_view prefix) { return lesson.name.starts_with(prefix); };
    // Given "flow-", a name such as "flow-race" stays. Given no prefix, names that start with
    // "error-" or contain "-error-" drop out.
    if (prefixes.size() > 0 ? std::ranges::any_of(prefixes, fits)
                            : !fits("error-") && lesson.name.find("-error-") == std::string::npos)
      names.push_back(lesson.name);
  }
  return names;
}

std::vector<std::string> EveryEntry() {
  std::vector<std::string> names = LessonNames();
  for (const auto& entry : demo::Lesson::Entries()) {
    if (!entry.scene.empty()) names.push_back(entry.name);
  }
  return names;
}

}  // namespace tumbo
