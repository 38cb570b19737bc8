#include "tests/faults/fault_test.h"
#include "tests/support/module/request_faults.h"

namespace tumbo {
namespace {

using FailingRequest = FaultTest;

TEST_P(FailingRequest, EndsInAFinishedLessonOrInTheDialog) {
  // The first play of a template has a tutorial, which the others lack.
  ASSERT_TRUE(PlaysToTheEnd());
  EmptyCache();
  ASSERT_TRUE(PlaysToTheEnd());
  const auto wholeLesson = answered;

  const auto faults = CasesOfRound(FaultsOf(server.Requests()), 4);
  int dialogs = 0;
  for (const RequestFault& each : faults) {
    SCOPED_TRACE(each.name);
    EmptyCache();
    Restart();
    each.Inject(server);
    EXPECT_TRUE(Play());
    server.Release();
    server.ClearFaults();
    if (!MetErrorDialog()) {
      EXPECT_EQ(answered, wholeLesson);
    } else {
      ++dialogs;
      EXPECT_TRUE(PlaysToTheEnd()) << "on the next start";
    }
  }
  fmt::print("figure: {}: {} failing requests, {} ended in the dialog\n", GetParam(), faults.size(), dialogs);
}

INSTANTIATE_TEST_SUITE_P(Lessons, FailingRequest, testing::ValuesIn(LessonNames({"loader-", "flow-"})), LessonLabel);

}  // namespace
}  // namespace tumbo
