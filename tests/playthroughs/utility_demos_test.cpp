/*
 * Runs the host once per demo entry and device, headless and playing itself, and checks its exit
 * status, its output and log, and that the packaged files stay unchanged. The entry names are
 * gathered as the tests are registered, so each entry gets its own phone and pad test. Two plain
 * tests cover the console and the order of the list.
 */
#include <filesystem>

#include "demo/server/lesson.h"
#include "engine/base/strings.h"
#include "tests/support/module/desktop.h"

namespace tumbo {
namespace {

using testing::HasSubstr;
using testing::Not;

std::vector<std::string> DemoEntries() {
  std::vector<std::string> names;
  for (const auto& entry : demo::Lesson::Entries()) {
    // An entry with an empty scene gets no test here.
    if (!entry.scene.empty()) names.push_back(entry.name);
  }
  return names;
}

// Every file below the folder, with its size and time.
std::vector<std::string> Listing(const std::filesystem::path& folder) {
  std::vector<std::string> files;
  for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    // The time shows a file rewritten at the same size.
    files.push_back(fmt::format("{} {} {}", file.path().string(), file.file_size(),
                                file.last_write_time().time_since_epoch().count()));
  }
  // Directory iteration has no set order, so two listings compare equal only once sorted.
  std::ranges::sort(files);
  return files;
}

struct DemoEntry : testing::TestWithParam<std::string> {
  void Play(std::string_view device) {
    const auto packaged = Listing(demo::GeneratedContent() / "packaged");
    const DesktopRun run = RunDesktop(fmt::format("{} --headless --autoplay --device {}", GetParam(), device));
    // Keeps the log's last 3000 bytes: 5000 start at 2000, while 1200 start at 0, where a plain
    // subtraction would wrap around.
    SCOPED_TRACE(run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 3000)));
    ASSERT_EQ(run.status, 0);
    // A demo scene hands nothing back, tells no token, and leaves what ships with the module as it was.
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, Not(HasSubstr("demo-access")));
    EXPECT_THAT(run.err, Not(HasSubstr("demo-refresh")));
    EXPECT_EQ(Listing(demo::GeneratedContent() / "packaged"), packaged);
  }
};

TEST_P(DemoEntry, IsWalkedToItsEndOnAPhone) { Play("phone"); }

TEST_P(DemoEntry, IsWalkedToItsEndOnAPad) { Play("pad"); }

// GoogleTest takes no dashes in a test name, so util-demo becomes util_demo.
INSTANTIATE_TEST_SUITE_P(Demo, DemoEntry, testing::ValuesIn(DemoEntries()),
                         [](const auto& info) { return ReplaceAll(info.param, "-", "_"); });

TEST(DemoEntries, TakeTheConsoleAsLessonsDo) {
  const DesktopRun run = RunDesktop("util-demo --headless --console",
                                    "scene KivToolDemo\ntap Canvas/Position/>\nscene KivToolDemo\nquit\n");
  SCOPED_TRACE(run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 2000)));
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(run.err, HasSubstr("rightButton PageViewIndex = 1"));
}

TEST(DemoEntries, ComeAfterTheLessonsInTheList) {
  const DesktopRun run = RunDesktop("--list");
  ASSERT_EQ(run.status, 0);
  const auto lines = Split(run.out, '\n');
  const auto first = std::ranges::find_if(lines, [](const std::string& line) { return line.starts_with("util-"); });
  // Without a match the range below would be empty, and all_of would pass on it.
  ASSERT_NE(first, lines.end());
  EXPECT_TRUE(std::all_of(first, lines.end(),
                          [](const std::string& line) { return line.empty() || line.starts_with("util-"); }));
}

}  // namespace
}  // namespace tumbo
