// A service turned hostile: packages built to fill the disk or take minutes to unpack, a reply of 200 MB, one that
// trickles, and file names that are no plain names. Each ends in the lesson's dialog within seconds, with memory, disk
// and log bounded, and the next start plays.
#include <fstream>

#include "engine/base/limits.h"
#include "engine/net/http.h"
#include "tests/faults/fault_test.h"

namespace tumbo {
namespace {

using namespace std::chrono_literals;
using Kind = demo::Fault::Kind;

// Where each lesson meets each attack: its question list, a package it unpacks and a loose file.
struct Target {
  std::string lesson, questions, package, looseFile;
};

const Target kTargets[] = {
    {"loader-whole", "/games/queryTestGame", "/files/downloads/visit_frog.zip", "/files/downloads/*.png"},
    {"logicfour-first", "/commonGame/queryGuideDetails/*", "/files/logic_four/map/map.zip", "/files/logic_four/*.png"},
    {"phone-call", "/commonGame/queryContent/*", "/files/phone/pvtumbo.zip", "/files/phone/*.png"},
};

struct Attack {
  std::string name;
  Kind kind;
  std::string Target::* path;
  std::chrono::seconds most;  // Of the whole play, from the start message to the hand-back.
};

const Attack kAttacks[] = {
    {"a package of 100,000 entries", Kind::ManyEntries, &Target::package, 10s},
    {"a package of one 1 GiB entry", Kind::HugeEntry, &Target::package, 10s},
    {"a reply of 200 MB", Kind::Flood, &Target::questions, 10s},
    {"a reply at one byte a second", Kind::Trickle, &Target::questions, 30s},
    {"a file name with a line break and a backslash", Kind::BadName, &Target::looseFile, 10s},
};

// How much more a hostile answer may make the process hold than a normal run. The sanitizers' own bookkeeping
// grows with every allocation, so they measure more for the same work.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int64_t kMemorySlack = int64_t{150} << 20;
#else
constexpr int64_t kMemorySlack = int64_t{50} << 20;
#endif
#else
constexpr int64_t kMemorySlack = int64_t{50} << 20;
#endif

// "VmRSS", what the process holds now, or "VmHWM", the most that it has held since the last reset.
int64_t ResidentBytes(std::string_view which) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(which)) return std::stoll(line.substr(which.size() + 1)) * 1024;
  }
  return 0;
}

void ResetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

uintmax_t BytesUnder(const fs::path& folder) {
  uintmax_t bytes = 0;
  std::error_code ignored;
  for (const auto& item : fs::recursive_directory_iterator(folder, ignored)) {
    if (item.is_regular_file(ignored)) bytes += item.file_size(ignored);
  }
  return bytes;
}

class HostileService : public FaultTest {
 protected:
  const Target& target() const { return *std::ranges::find(kTargets, GetParam(), &Target::lesson); }

  struct Measure {
    std::chrono::milliseconds took;
    int64_t peakBytes;  // Beyond what the process held as the play began.
    uintmax_t diskBytes;
    size_t longestLine;
  };

  Measure PlayMeasured() {
    ResetPeakResident();
    const int64_t before = ResidentBytes("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Play());
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    size_t longest = 0;
    for (const std::string& line : log) longest = std::max(longest, line.size());
    return {took, ResidentBytes("VmHWM") - before, BytesUnder(data.path()), longest};
  }

  // Each attack on the lesson as a phone or a pad of that size shows it, and the next start after it.
  void AttackOnThisScreen(const std::string& device);
};

struct Device {
  std::string name;
  ScreenPixels screen;
};

const Device kDevices[] = {{"phone", {2340, 1080}}, {"pad", {2048, 1536}}};

TEST_P(HostileService, EachAttackEndsInTheDialogWithinSecondsAndBounds) {
  for (const Device& device : kDevices) {
    SCOPED_TRACE(device.name);
    settings.screen = device.screen;
    AttackOnThisScreen(device.name);
  }
}

void HostileService::AttackOnThisScreen(const std::string& device) {
  EmptyCache();
  ASSERT_TRUE(PlaysToTheEnd());
  EmptyCache();
  KeepStore();
  Restart();
  const Measure normal = PlayMeasured();
  ASSERT_FALSE(MetErrorDialog());
  // A trickle on the virtual clock is waited out on its own time, unless the round is long.
  const bool realTime = IsLongRound();
  for (const Attack& attack : kAttacks) {
    SCOPED_TRACE(attack.name);
    EmptyCache();
    Restart();
    server.Inject({.kind = attack.kind, .path = target().*attack.path});
    if (attack.kind == Kind::Trickle && !realTime) {
      std::string piece = target().questions;
      if (piece.ends_with('*')) piece.pop_back();
      Get<Http>().ExpectStall(piece);
    }
    const Measure hostile = PlayMeasured();
    EXPECT_TRUE(MetErrorDialog());
    EXPECT_LT(hostile.took, attack.most);
    EXPECT_LT(hostile.peakBytes, normal.peakBytes + kMemorySlack);
    EXPECT_LE(hostile.diskBytes, normal.diskBytes);
    EXPECT_LE(hostile.longestLine, limits::kLongestLogLine + 100);
    fmt::print("figure: {} {} {}: {:.1f} s, {} MB more at the peak, {} MB on disk, longest log line {} bytes\n",
               GetParam(), device, attack.name, hostile.took.count() / 1000.0, hostile.peakBytes >> 20,
               hostile.diskBytes >> 20, hostile.longestLine);
    server.ClearFaults();
    Get<Http>().ExpectNoStalls();
    EXPECT_TRUE(PlaysToTheEnd()) << "on the next start";
  }
  fmt::print(
      "figure: {} {} without an attack: {:.1f} s, {} MB more at the peak, {} MB on disk, longest log line {} bytes\n",
      GetParam(), device, normal.took.count() / 1000.0, normal.peakBytes >> 20, normal.diskBytes >> 20,
      normal.longestLine);
}

INSTANTIATE_TEST_SUITE_P(Lessons, HostileService, testing::Values("loader-whole", "logicfour-first", "phone-call"),
                         LessonLabel);

}  // namespace
}  // namespace tumbo
