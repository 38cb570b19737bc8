#include "demo/server/lesson.h"
#include "engine/base/strings.h"
#include "tests/support/module/desktop.h"

namespace tumbo {
namespace {

// The airship goes on whatever the child says; the lessons of every game play with the demo child's voice.
TEST(LetterLessons, TheAirshipFliesForASilentChildToo) {
  for (const char* lesson : {"letters-airship", "pinyin-airship"}) {
    const DesktopRun run = RunDesktop(fmt::format("{} --headless --autoplay --device pad --seed 3 --mic {}", lesson,
                                                  (demo::GeneratedContent() / "silence.wav").string()));
    SCOPED_TRACE(run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 3000)));
    EXPECT_EQ(run.status, 0) << lesson;
    EXPECT_TRUE(Contains(run.err, "录音结束")) << lesson;
    EXPECT_FALSE(Contains(run.err, "录音音量分贝")) << lesson;
  }
}

}  // namespace
}  // namespace tumbo
