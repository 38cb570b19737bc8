/*
 * Drives the LoadFirstPositive service in an idle module and reads what reached the test server.
 * Requests need frames to go out, so each test runs some before it looks at the server.
 */
#include "ui/first_positive.h"

#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using FirstPositiveTest = ModuleTest;

// Question 5 belongs to the lesson but was not reported, so it stays "0". Question 6 was reported
// and gives "1", as does an id that the lesson does not list.
TEST_F(FirstPositiveTest, AQuestionThatWasReportedCountsAsLearned) {
  server.AddLesson("flow", R"({"modules": {"1": [{"id": 5}, {"id": 6}]}})");
  StartIdle({}, "flow");
  LoadFirstPositive& service = LoadFirstPositive::ins();
  service.Flowtopicidlist = {"6"};
  service.FlowCalculateResults();
  RunFrames();
  EXPECT_EQ(server.Last("/gameV3/savePracticeDetailRecord").body,
            R"({"version":6,"basicId":12,"courseId":1,"practiceId":22,"detailsIdList":["6"]})");

  service.FlowQuesCorrectOnce();
  RunFrames();
  for (const auto& [id, learned] : {std::pair{"5", "0"}, {"6", "1"}, {"unknown", "1"}}) {
    service.topicIdLearned(id);
    EXPECT_EQ(main().upLoadBI.islearned, learned) << id;
  }
}

TEST_F(FirstPositiveTest, TheChallengeReportFollowsTheMonthAndNeedsItsIds) {
  StartIdle({{"courseMonth", "210009"}});
  LoadFirstPositive& service = LoadFirstPositive::ins();
  service.BigchallengeCalculateResults();
  main().synthId = "";
  // Without a `synthId` this second call must send nothing, so the count below stays at 1.
  service.BigchallengeCalculateResults();
  RunFrames();
  ASSERT_EQ(server.Count("*SynthDetailRecord"), 1u);
  EXPECT_THAT(server.Last("/gameV2/saveSynthDetailRecord").body, testing::HasSubstr("detailsIdList"));
}

}  // namespace
}  // namespace tumbo
