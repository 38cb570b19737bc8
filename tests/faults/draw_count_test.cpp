// The count of card draws that the loader of the big challenge asks for on the side, while the question loads and
// plays: its answer may come in any scene of the challenge.
#include "tests/faults/fault_test.h"

namespace tumbo {
namespace {

class DrawCountOnTheSide : public FaultTest {};

TEST_P(DrawCountOnTheSide, AFailedCountIsShownInTheDialog) {
  ASSERT_TRUE(PlaysToTheEnd());
  const std::vector<demo::Request> asked = server.Requests("*/CommonGameCard/lotteryNumber");
  ASSERT_FALSE(asked.empty());
  const int last = static_cast<int>(asked.size()) - 1;
  for (const demo::Fault::Kind kind : {demo::Fault::Status, demo::Fault::Refuse}) {
    SCOPED_TRACE(kind);
    EmptyCache();
    Restart();
    server.Inject({.kind = kind, .path = asked.back().path, .after = last, .times = 1});
    EXPECT_TRUE(Play());
    server.ClearFaults();
    (void)engine().TakeFaults();
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::ElementsAre("网络数据错误079"));
    EXPECT_TRUE(Logged("the error dialog says 网络数据错误079"));
  }
}

INSTANTIATE_TEST_SUITE_P(Lessons, DrawCountOnTheSide, testing::Values("blindbox-challenge"), LessonLabel);

}  // namespace
}  // namespace tumbo
