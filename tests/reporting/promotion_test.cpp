/*
 * Finishes promotion tasks and follows each to three places: the post to the points service, the
 * log events, and the outcome handed back to the host. StartActivity sends the message that
 * describes the activity, Finish reports a kind of task and runs frames so that the reply is
 * handled, and HandedBack shows what the host would get, with nullopt while there is no outcome. A
 * kind that has been handled is not posted again, so the order of the Finish calls within a test
 * matters.
 */
#include "reporting/up_load_active.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

constexpr char kPoints[] = "/activityIntegral/send";

class Promotion : public ModuleTest {
 protected:
  // By default an activity that is running and unfinished. isFestival also selects the service: 3
  // posts to the points address, 4 to the upgrade address, and 2 posts nothing.
  void StartActivity(const char* isFestival = "3", const char* isPromotionFinish = "0") {
    StartIdle({{"isFestival", isFestival},
               {"isPromotionFinish", isPromotionFinish},
               {"festivalTypeID", "51"},
               {"festivalTaskID", "52"},
               {"festivalType", "2"},
               {"festivalWeek", "4"}});
  }
  void Finish(const PromotionTask& task) {
    UpLoadActive::ins().JudgeActiveRequest(task);
    RunFrames(2);
  }
  std::optional<std::string> HandedBack() { return UpLoadActive::ins().HandBackPromotion(); }
  std::multiset<std::string> TaskTypes() {
    std::multiset<std::string> types;
    for (const auto& event : server.Events("activating_task_finish")) types.insert(event["tasktype"]);
    return types;
  }
};

TEST_F(Promotion, AKindOfGameIsReportedOnceAndTheHostHearsTheOutcome) {
  // The reply's data is the JSON text "2", and this is the value handed back to the host further
  // down.
  server.Override(kPoints, demo::Reply::Data(R"("2")"));
  StartActivity();
  EXPECT_EQ(HandedBack(), std::nullopt);
  Finish(promotion::kLetters);
  Finish(promotion::kLetters);

  EXPECT_EQ(server.Count(kPoints), 1u);
  // The number posted for this kind is 7, while the log event for the same kind has tasktype 8;
  // the two numberings are separate.
  EXPECT_EQ(server.Last(kPoints).body, R"({"id":"51","resId":"52","integerType":7,"activityType":"2","version":6})");
  EXPECT_THAT(TaskTypes(), ElementsAre("8"));
  EXPECT_FALSE(demo::Has(server.Events("activating_alltask_finish").at(0).pairs, "week"));
  EXPECT_EQ(HandedBack(), "2");

  UpLoadActive::ins().JudgeReturnApp(7);
  // Returning to the app adds the outcome to the hand-back as isPromotion and also stops the play
  // time.
  EXPECT_THAT(handBacks, ElementsAre(R"([{"info":"finish","isPromotion":"2"}])"));
  EXPECT_EQ(Sent(UIEventCode::StopCalculateGameTime).size(), 1u);
}

TEST_F(Promotion, OverlappingPostsKeepToTheirOwnKinds) {
  StartActivity();
  // No frame runs before the next task, so both posts are under way together, and each reply has
  // to be matched to the kind that caused it.
  UpLoadActive::ins().JudgeActiveRequest(promotion::kLetters);
  Finish(promotion::kPictureBook);
  EXPECT_THAT(TaskTypes(), ElementsAre("6", "8"));

  // Both kinds were marked as handled, so a repeat of the first leaves the count at two.
  Finish(promotion::kLetters);
  EXPECT_EQ(server.Count(kPoints), 2u);
}

TEST_F(Promotion, TheUpgradeActivityHasItsOwnAddressAndNamesTheWeek) {
  StartActivity("4");
  Finish(promotion::kChallenge);
  EXPECT_EQ(server.Last("/largeAgeUpgrade/send").body, R"({"largeAgeId":"51","resId":"52"})");
  EXPECT_EQ(server.Events("activating_task_finish").at(0)["week"], "4");
  EXPECT_THAT(server.Events("activating_alltask_finish"), testing::IsEmpty());
}

TEST_F(Promotion, NothingIsPostedOutsideAnUnfinishedActivity) {
  StartActivity("2");
  Finish(promotion::kLetters);
  EXPECT_EQ(HandedBack(), std::nullopt);

  StartActivity("3", "1");
  Finish(promotion::kLetters);
  // A finished activity still hands back "0", whereas outside an activity nothing is handed back;
  // neither of them posts.
  EXPECT_EQ(HandedBack(), "0");
  EXPECT_EQ(server.Count(kPoints), 0u);
}

TEST_F(Promotion, AFailedPostCountsAsHandledButAnUnreadableAnswerDoesNot) {
  StartActivity();
  // Garbage strikes one reply. It cannot be read, so the kind stays open and the Finish further
  // down posts the same kind again.
  server.Inject({.kind = demo::Fault::Garbage, .path = kPoints, .times = 1});
  Finish(promotion::kLetters);
  EXPECT_EQ(HandedBack(), std::nullopt);

  server.ExpireTokens();
  // With the tokens expired and this flag set, the post fails outright: "0" is handed back and the
  // quit message is shown, but no task is logged as finished.
  main().isNetErrorToken = true;
  Finish(promotion::kLetters);
  EXPECT_EQ(HandedBack(), "0");
  EXPECT_THAT(TaskTypes(), testing::IsEmpty());
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常090"));
}

}  // namespace
}  // namespace tumbo
