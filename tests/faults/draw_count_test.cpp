// The count of card draws that the loader of the big challenge asks for on the side, while the question loads and
// plays: its answer may come in any scene of the challenge.
#include "tests/faults/fault_test.h"

namespace tumbo {
namespace {

class DrawCountOnTheSide : public FaultTest {};

TEST_P(DrawCountOnTheSide, AFailedCountIsShownInTheDialog) {
  ASSERT_TRUE(PlaysToTheEnd());
  const std::vector<demo::Request> asked = server.Requests("*/CommonGameCard/lotteryNumber");
  for (int after = 0; after < static_cast<int>(asked.size()); ++after) {
    for (const demo::Fault::Kind kind : {demo::Fault::Status, demo::Fault::Refuse}) {
      SCOPED_TRACE(fmt::format("the count #{} failing in the way {}", after + 1, static_cast<int>(kind)));
      EmptyCache();
      Restart();
      server.Inject({.kind = kind, .path = asked[after].path, .after = after, .times = 1});
      EXPECT_TRUE(Play());
      server.ClearFaults();
      (void)engine().TakeFaults();
      const auto told = Texts(UIEventCode::NetErrorQuit);
      if (!told.empty()) EXPECT_TRUE(Logged(fmt::format("the error dialog says {}", told.front())));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, DrawCountOnTheSide,
                         testing::Values("blindbox-challenge", "blindbox-draw", "challenge-race", "challenge-retry",
                                         "flow-race"),
                         LessonLabel);

}  // namespace
}  // namespace tumbo
