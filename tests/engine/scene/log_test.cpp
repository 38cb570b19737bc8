#include <optional>
#include <regex>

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
    const HeldLog inner;
    log(LogLevel::Info, "five");
  }
  EXPECT_THAT(Written(), IsEmpty());

  CaptureStderr();
  frame.reset();
  log(LogLevel::Info, "six");
  EXPECT_THAT(Written(), ElementsAre("four", "five", "six"));
}

}  // namespace
}  // namespace tumbo
