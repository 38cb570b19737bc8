/*
 * Two checks of logging: lines sent while a HeldLog is alive are held back and then go out
 * together, and an overlong line is cut. The first test sends lines between CaptureStderr and
 * Written; the latter ends the capture, so each batch needs a new one. The second reads the lines
 * that the engine fixture keeps in `log`.
 */
#include <optional>
#include <regex>

#include "engine/base/limits.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// The texts of the lines that reached standard error, in order.
std::vector<std::string> Written() {
  const std::string text = GetCapturedStderr();
  // Matches messages made of a single word and drops their time and level, so a text with a space
  // would be missed.
  static const std::regex kLine(R"(\d\d:\d\d:\d\d\.\d\d\d [IWE] (\w+)\n)");
  std::vector<std::string> lines;
  for (auto line = std::sregex_iterator(text.begin(), text.end(), kLine); line != std::sregex_iterator(); ++line) {
    lines.push_back((*line)[1]);
  }
  return lines;
}

TEST(StandardError, AFramesLinesGoOutTogetherAndAWarningTakesThemAtOnce) {
  const LogSink log = StandardErrorLog();
  std::optional<HeldLog> frame(std::in_place);
  CaptureStderr();
  log(LogLevel::Info, "one");
  log(LogLevel::Info, "two");
  EXPECT_THAT(Written(), IsEmpty());

  CaptureStderr();
  log(LogLevel::Warning, "three");
  log(LogLevel::Info, "four");
  EXPECT_THAT(Written(), ElementsAre("one", "two", "three"));

  CaptureStderr();
  {
    // The inner hold ends while the outer one lives, so its line stays held.
    const HeldLog inner;
    log(LogLevel::Info, "five");
  }
  EXPECT_THAT(Written(), IsEmpty());

  CaptureStderr();
  frame.reset();
  log(LogLevel::Info, "six");
  EXPECT_THAT(Written(), ElementsAre("four", "five", "six"));
}

// A service may answer with megabytes, and a line that quotes the answer keeps only its start.
TEST_F(EngineTest, ALongLineKeepsItsStartAndSaysHowLongItWas) {
  const std::string reply = "{\"data\":\"" + std::string(1 << 20, 'a') + "猫\"}";
  LogError("回复: {}", reply);
  Log("短的一行");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_LE(log[0].size(), limits::kLongestLogLine + 100);
  EXPECT_THAT(log[0], testing::StartsWith("回复: {\"data\":\"aaaa"));
  // The length is that of the uncut message: 8 bytes of prefix and 1048590 of reply make 1048598.
  EXPECT_THAT(log[0], testing::EndsWith(fmt::format("（共{}字节）", reply.size() + std::string("回复: ").size())));
  EXPECT_THAT(log[1], testing::EndsWith("短的一行"));
}

}  // namespace
}  // namespace tumbo
