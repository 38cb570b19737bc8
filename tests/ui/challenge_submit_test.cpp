#include "ui/challenge_submit.h"

#include "engine/io/store.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

// The question mark matches either digit, so one pattern finds requests to gameV2 and to gameV3.
constexpr char kResult[] = "/gameV?/saveSynthRecord";

struct ChallengeResult : ModuleTest {
  // A race with three stars, of which a card costs two, and one card left.
  void Win(const demo::Fields& changes = {}) {
    // The start message is applied first, so that the values below are set on top of what it
    // brings.
    StartIdle(changes);
    main().starNums = 3;
    main().quesContents->guessStart = 2;
    main().bigchallengemaxCardNum = 1;
  }
  void Submit(std::string_view status) {
    challengeSubmit::Instance().CalculateResults(status);
    ASSERT_TRUE(RunUntil([] { return challengeSubmit::Instance().isCalculate; }));
  }
  int Draws() { return Prefs().GetInt(main().webID + "DrawNumber"); }
};

TEST_F(ChallengeResult, ADrawIsCountedOnlyOnceTheServerHasTheResult) {
  Win({{"courseMonth", "202408"}});
  Submit(challengeSubmit::kFinished);
  EXPECT_EQ(server.Last("/gameV2/saveSynthRecord").body,
            R"({"version":6,"basicId":12,"monthInfo":"202408","synthId":24,"obtainStar":3,"hasChance":1})");
  EXPECT_EQ(Draws(), 1);

  // The second result meets a failing server, so the count must stay at the 1 that the first one
  // earned.
  server.Inject({demo::Fault::Status, kResult});
  Submit(challengeSubmit::kFinished);
  EXPECT_EQ(Draws(), 1);
}

TEST_F(ChallengeResult, LeavingEarlyCostsTheStarsAndTheDraw) {
  Win();
  Submit(challengeSubmit::kLeftEarly);
  EXPECT_THAT(server.Last(kResult).body, testing::EndsWith(R"("obtainStar":0,"hasChance":0})"));
  EXPECT_EQ(Draws(), 0);
}

TEST_F(ChallengeResult, TheMonthChoosesThePathAndAThirdEditionSendsTheAgeInMonths) {
  struct Case {
    const char *version, *month, *monthage, *path, *progress;
  };
  // August 2024 goes to V2 and September to V3, but 210009 goes to V2 although it is later. In the
  // third edition's V3 rows an age of "24个月" is sent as 24, a text without digits as 0, and an
  // empty one leaves the field out. An empty last column means that the body begins with the
  // version.
  const Case cases[] = {
      {"6", "202408", "", "/gameV2/saveSynthRecord", ""},
      {"6", "202409", "", "/gameV3/saveSynthRecord", R"({"bestNum":4,"synthStatus":"2","version":6,)"},
      {"6", "210009", "", "/gameV2/saveSynthRecord", ""},
      {"3", "202409", "24个月", "/gameV3/saveSynthRecord",
       R"({"bestNum":4,"synthStatus":"2","monthAge":24,"version":3,)"},
      {"3", "202409", "两岁", "/gameV3/saveSynthRecord", R"({"bestNum":4,"synthStatus":"2","monthAge":0,"version":3,)"},
      {"3", "202409", "", "/gameV3/saveSynthRecord", R"({"bestNum":4,"synthStatus":"2","version":3,)"},
      {"3", "202408", "24个月", "/gameV2/saveSynthRecord", ""},
  };
  for (const Case& c : cases) {
    Reopen();
    Win({{"courseVersion", c.version}, {"courseMonth", c.month}, {"monthage", c.monthage}});
    challengeSubmit::Instance().questrueindex = 4;
    // The server outlives Reopen() and keeps counting, so each case compares with the count before
    // it.
    const auto before = server.Count(kResult);
    Submit(challengeSubmit::kFinished);
    ASSERT_EQ(server.Count(kResult), before + 1) << c.month;
    const auto last = server.Last(kResult);
    EXPECT_TRUE(last.Matches(c.path)) << c.month;
    const std::string body = last.body;
    if (*c.progress) {
      EXPECT_THAT(body, testing::StartsWith(c.progress)) << c.version << " " << c.month << " " << c.monthage;
    } else {
      EXPECT_THAT(body, testing::StartsWith(R"({"version":)")) << c.version << " " << c.month << " " << c.monthage;
    }
  }
}

TEST_F(ChallengeResult, WithoutItsIdsNothingIsSentAndNobodyWaits) {
  Win({{"basicId", ""}});
  // Calls the calculation directly, without the waiting in Submit(), to show that the flag is set
  // before another frame runs. The two frames after it would let a late request show.
  challengeSubmit::Instance().CalculateResults(challengeSubmit::kFinished);
  EXPECT_TRUE(challengeSubmit::Instance().isCalculate);
  RunFrames(2);
  EXPECT_EQ(server.Count(kResult), 0);
}

}  // namespace
}  // namespace tumbo
