#include "demo/server/lesson.h"
#include "engine/base/strings.h"
#include "engine/io/json.h"
#include "tests/support/module/desktop.h"

namespace tumbo {
namespace {

using testing::HasSubstr;
using testing::Not;

std::vector<std::string> LessonNames() {
  std::vector<std::string> names;
  for (const auto& lesson : demo::Lesson::All()) names.push_back(lesson.name);
  return names;
}

// The character tests end with an empty list: their only result is what they post.
bool HandsBackNothing(std::string_view lesson) { return lesson.starts_with("cnchar-test"); }

struct EveryLesson : testing::TestWithParam<std::string> {
  void Play(std::string_view options) {
    const DesktopRun run = RunDesktop(fmt::format("{} --headless --autoplay {}", GetParam(), options));
    constexpr size_t kLogShown = 3000;
    SCOPED_TRACE(run.err.substr(run.err.size() - std::min(run.err.size(), kLogShown)));
    ASSERT_EQ(run.status, 0);
    const auto results = Json::Parse(run.out);
    ASSERT_TRUE(results && results->isArray()) << run.out;
    EXPECT_EQ(results->items().empty(), HandsBackNothing(GetParam())) << run.out;
    // The children also leave through the error dialog, which only the lessons about errors may need.
    EXPECT_EQ(Contains(run.err, "the error dialog says"), Contains(GetParam(), "error-"));
    EXPECT_THAT(run.err, Not(HasSubstr("demo-access")));
  }
};

// With --stats every frame is prepared for drawing too.
TEST_P(EveryLesson, IsPlayedRightOnAPhone) { Play("--device phone --seed 1 --stats"); }

TEST_P(EveryLesson, IsPlayedWithMistakesOnAPad) { Play("--device pad --seed 2 --answers wrwrwrwrwrwrwr"); }

INSTANTIATE_TEST_SUITE_P(Demo, EveryLesson, testing::ValuesIn(LessonNames()),
                         [](const auto& info) { return ReplaceAll(info.param, "-", "_"); });

}  // namespace
}  // namespace tumbo
