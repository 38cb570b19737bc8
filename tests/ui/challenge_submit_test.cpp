#include "ui/challenge_submit.h"

#include "engine/io/store.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

constexpr char kResult[] = "/gameV?/saveSynthRecord";

struct ChallengeResult : ModuleTest {
  // A race with three stars, of which a card costs two, and one card left.
  void Win(const demo::Fields& changes = {}) {
    StartIdle(changes);
    main().starNums = 3;
    main().quesContents.guessStart = 2;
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

TEST_F(ChallengeResult, WithoutItsIdsNothingIsSentAndNobodyWaits) {
  Win({{"basicId", ""}});
  challengeSubmit::Instance().CalculateResults(challengeSubmit::kFinished);
  EXPECT_TRUE(challengeSubmit::Instance().isCalculate);
  RunFrames(2);
  EXPECT_EQ(server.Count(kResult), 0);
}

}  // namespace
}  // namespace tumbo
