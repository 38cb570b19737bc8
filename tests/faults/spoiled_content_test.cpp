// Content that is well formed and wrong, one change at a time: each list of each reply emptied, cut to one item, its
// first item doubled or made an object, each object made a list, each key removed or null, each number -1, 0, huge,
// beyond an int, 1e300, 0.5 where it is whole, "abc", or one past its object's list, each text empty, each file's
// record pointing at a file of another kind; each skeleton of each package without its animations, without one of
// them, or gone from its bundle; each key of the device's store -1, huge, hugely negative, text, deleted or cut in
// half. The game may end in its dialog, hand back, or play on, but it may not crash, fault, keep the child waiting, or
// go on playing its sounds, videos and looping figures behind its dialog.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <set>

#include "demo/server/spoil.h"
#include "engine/io/store.h"
#include "tests/faults/fault_test.h"

namespace tumbo {
namespace {

// How much longer than it ever does unspoiled the game may leave the children with nothing to do: a flight or a story
// that plays by itself is no wait that never ends.
constexpr double kPatience = 30;

struct SpoilCase {
  std::string name;
  // Spoils the content of the run that is open.
  std::function<void(FaultTest&, demo::Server&)> apply;
};

// Each reply of JSON, known by its path and by how many of that path came before, spoiled once in each way.
std::vector<SpoilCase> ReplyCases(const demo::Server& server) {
  const std::vector<demo::Request> requests = server.Requests();
  const std::vector<std::string> answers = server.Answers();
  std::map<std::string, int> seen;
  std::vector<SpoilCase> cases;
  for (size_t i = 0; i < requests.size(); ++i) {
    const std::string& path = requests[i].path;
    const int after = seen[path]++;
    for (const demo::Spoil& spoil : demo::SpoilsOfReply(answers[i])) {
      const demo::Fault fault{.kind = demo::Fault::Spoiled, .path = path, .after = after, .times = 1, .spoil = spoil};
      cases.push_back({fmt::format("the reply #{} of {} with {}", after + 1, path, spoil.Name()),
                       [fault](FaultTest&, demo::Server& server) { server.Inject(fault); }});
    }
  }
  return cases;
}

// Each skeleton of each package that the run downloaded.
std::vector<SpoilCase> PackageCases(const demo::Server& server) {
  std::set<std::string> paths;
  for (const demo::Request& request : server.Requests("/files/*.zip")) paths.insert(request.path);
  std::vector<SpoilCase> cases;
  for (const std::string& path : paths) {
    const auto bytes = ReadFile(server.options().contentFolder / path.substr(1));
    if (!bytes) continue;
    for (const demo::Spoil& spoil : demo::SpoilsOfPackage(*bytes)) {
      const demo::Fault fault{.kind = demo::Fault::Spoiled, .path = path, .spoil = spoil};
      cases.push_back({fmt::format("{} with {}", path, spoil.Name()),
                       [fault](FaultTest&, demo::Server& server) { server.Inject(fault); }});
    }
  }
  return cases;
}

// Each key that the lesson's plays left in the store.
std::vector<SpoilCase> StoreCases(const std::vector<std::pair<std::string, Store::Kind>>& keys) {
  constexpr int kHuge = 1'000'000;
  std::vector<SpoilCase> cases;
  for (const auto& [key, kind] : keys) {
    for (const int value : {-1, kHuge, -kHuge}) {
      cases.push_back(
          {fmt::format("the stored {} set to {}", key, value), [key, kind, value](FaultTest&, demo::Server&) {
             if (kind == Store::Kind::Int) return Prefs().SetInt(key, value);
             if (kind == Store::Kind::Float) return Prefs().SetFloat(key, static_cast<float>(value));
             Prefs().SetString(key, std::to_string(value));
           }});
    }
    cases.push_back({fmt::format("the stored {} set to \"x\"", key),
                     [key](FaultTest&, demo::Server&) { Prefs().SetString(key, "x"); }});
    cases.push_back(
        {fmt::format("the stored {} deleted", key), [key](FaultTest&, demo::Server&) { Prefs().Delete(key); }});
    // A write that a kill cut short: the first half of a text, of a number's digits.
    cases.push_back({fmt::format("the stored {} cut in half", key), [key, kind](FaultTest&, demo::Server&) {
                       const auto half = [](std::string text) { return text.substr(0, text.size() / 2); };
                       if (kind == Store::Kind::Int) {
                         return Prefs().SetInt(key, ParseInt(half(std::to_string(Prefs().GetInt(key)))).value_or(0));
                       }
                       if (kind == Store::Kind::Float) {
                         const auto digits = half(fmt::format("{}", Prefs().GetFloat(key)));
                         return Prefs().SetFloat(key, ParseFloat(digits).value_or(0));
                       }
                       Prefs().SetString(key, half(Prefs().GetString(key)));
                     }});
  }
  return cases;
}

// The case in play, for the last words of a crash.
char caseInPlay[512];

void TellTheCrash(int signal) {
  constexpr std::string_view kCrashed = "crashed in the case: ";
  (void)!write(STDERR_FILENO, kCrashed.data(), kCrashed.size());
  (void)!write(STDERR_FILENO, caseInPlay, std::strlen(caseInPlay));
  (void)!write(STDERR_FILENO, "\n", 1);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// TUMBO_CASE=text plays only the cases whose name holds that text, to replay one.
bool IsWanted(const SpoilCase& each) {
  const char* wanted = std::getenv("TUMBO_CASE");
  return !wanted || Contains(each.name, wanted);
}

// A short round takes a few of each kind of those that are wanted.
std::vector<SpoilCase> Few(std::vector<SpoilCase> cases, size_t few) {
  std::erase_if(cases, [](const SpoilCase& each) { return !IsWanted(each); });
  if (IsLongRound() || cases.size() <= few) return cases;
  std::ranges::shuffle(cases, std::mt19937(RoundSeed()));
  cases.resize(few);
  return cases;
}

class SpoiledContent : public FaultTest {
 protected:
  std::optional<std::string> LineLogged(std::string_view text) const {
    const auto found = std::ranges::find_if(log, [&](const std::string& line) { return Contains(line, text); });
    return found == log.end() ? std::nullopt : std::optional(*found);
  }
  // An error that was raised while no dialog the child could leave through ever showed.
  std::optional<std::string> UnseenError() const {
    if (MetErrorDialog()) return std::nullopt;
    for (const UIEventCode code : {UIEventCode::NetErrorQuit, UIEventCode::ErrorForceQuit}) {
      if (const auto sent = Sent(code); !sent.empty()) return sent.front().Or<std::string>("");
    }
    return std::nullopt;
  }
};

TEST_P(SpoiledContent, EndsInTheDialogAHandBackOrPlaysOn) {
  // The first play of a template has a tutorial, which the others lack.
  ASSERT_TRUE(PlaysToTheEnd());
  const double firstWait = driver().longestWait();
  EmptyCache();
  KeepStore();
  ASSERT_TRUE(PlaysToTheEnd());
  const auto wholeLesson = answered;
  const double patience = std::max(firstWait, driver().longestWait()) + kPatience;
  std::vector<SpoilCase> cases = Few(ReplyCases(server), 2), packages = Few(PackageCases(server), 1);
  Restart();
  std::vector<SpoilCase> stored = Few(StoreCases(Prefs().Listing()), 1);
  cases.insert(cases.end(), packages.begin(), packages.end());
  cases.insert(cases.end(), stored.begin(), stored.end());
  cases = CasesOfRound(std::move(cases), SIZE_MAX);
  for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE}) std::signal(signal, TellTheCrash);

  int dialogs = 0, handBacksEarly = 0, playedOn = 0, failed = 0;
  for (const SpoilCase& each : cases) {
    // Named ahead, so that a crash can be traced to its case.
    fmt::format_to_n(caseInPlay, sizeof caseInPlay - 1, "{}: {}", GetParam(), each.name).out[0] = '\0';
    EmptyCache();
    Restart();
    each.apply(*this, server);
    const testing::AssertionResult played = Play(patience);
    server.ClearFaults();
    // Told in the failure, where there was one.
    (void)engine().TakeFaults();
    const std::optional<std::string> unseen = UnseenError();
    std::string_view outcome = "failed";
    if (!played) {
      ADD_FAILURE() << GetParam() << ", " << each.name << ": " << played.message()
                    << fmt::format(" (after {:.0f} s)", patience);
    } else if (unseen) {
      ADD_FAILURE() << GetParam() << ", " << each.name << ": the error \"" << *unseen
                    << "\" was raised, and the lesson went on without showing it";
    } else if (const auto behind = LineLogged("behind the error dialog go on")) {
      ADD_FAILURE() << GetParam() << ", " << each.name << ": " << *behind;
    } else if (MetErrorDialog()) {
      outcome = "ended in the dialog";
    } else if (answered == wholeLesson) {
      outcome = "played on";
    } else {
      outcome = "handed back early";
    }
    failed += outcome == "failed";
    dialogs += outcome == "ended in the dialog";
    playedOn += outcome == "played on";
    handBacksEarly += outcome == "handed back early";
    fmt::print("{}: {}\n", each.name, outcome);
  }
  fmt::print("figure: {}: {} spoils, {} ended in the dialog, {} in an early hand-back, {} played on, {} failed\n",
             GetParam(), cases.size(), dialogs, handBacksEarly, playedOn, failed);
}

INSTANTIATE_TEST_SUITE_P(Lessons, SpoiledContent, testing::ValuesIn(EveryEntry()), LessonLabel);

}  // namespace
}  // namespace tumbo
