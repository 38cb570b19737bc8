#include "ui/ending/end_scene.h"

#include "assets/load_resources.h"
#include "core/tools.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "engine/skeleton/skeleton_view.h"
#include "tests/ui/ending_test.h"
#include "ui/challenge_submit.h"

namespace tumbo {
namespace {

using testing::ElementsAre;

constexpr char kNextLesson[] = "/courseV3/queryNextCourseDetails";

struct EndSceneTest : EndingTest {
  NextLesson& card() { return *EndScene::Instance()->nextLesson; }

  void FinishTask() {
    server.MergeProgress(R"({"courses": {"7300": {"stars": {"1": 3}}}})");
    Open("flow-next-lesson", {{"gameType", "2"}});
    ASSERT_TRUE(Answer("w"));
  }

  // As the race leaves things, with a draw left.
  void FinishRace(int stars, std::string isShowAnimation = "0") {
    StartIdle({{"isSpecialTheme", "4"}, {"gameType", "3"}});
    main().quesContents->isShowAnimation = isShowAnimation;
    main().starNums = stars;
    main().quesContents->guessStart = 2;
    main().bigchallengemaxCardNum = 1;
    OpenScene("EndScene");
  }
};

// The flow keeps every verdict of the run: a replay is rated with the right answers of the first play too.
TEST_F(EndSceneTest, EachPartOfAFlowIsRatedByEveryRightAnswerOfTheRun) {
  Open("flow-next-lesson");
  ASSERT_TRUE(Answer("rrr"));
  ASSERT_TRUE(Press(stage().restartBtn));
  EXPECT_EQ(server.Last("/studyV3/savePracticeRecord").body,
            R"({"version":5,"courseId":7300,"practiceId":22,"basicId":12,"obtainStar":3})");

  ASSERT_TRUE(Answer("www"));
  EXPECT_EQ(challengeSubmit::Instance().challengeresultList.size(), 6);
  ASSERT_TRUE(Press(stage().nextBtn));
  EXPECT_EQ(server.Last("/studyV3/savePracticeRecord").Field("obtainStar"), "3");

  ASSERT_TRUE(Answer("w"));
  ASSERT_TRUE(Press(stage().returnBtn));
  EXPECT_EQ(server.Last("/studyV3/saveTaskRecord").body,
            R"({"version":5,"taskId":23,"basicId":12,"courseId":7300,"monthInfo":202409,"obtainStar":3})");
  EXPECT_THAT(Infos(), ElementsAre("exit"));
  EXPECT_EQ(Sent(UIEventCode::StopCalculateGameTime).size(), 1);
}

TEST_F(EndSceneTest, AFlowReportsEachAnswerAndHowEachPartWasLeft) {
  Open("flow-next-lesson");
  ASSERT_TRUE(Answer("rww"));
  ASSERT_TRUE(Answer("r"));
  ASSERT_TRUE(Press(stage().returnBtn));
  Close();

  using testing::UnorderedElementsAre;
  const auto reported = [&](std::string_view event, std::string_view key) {
    std::vector<std::string> values;
    for (const demo::LogItem& item : server.Events(event)) values.push_back(item[key]);
    return values;
  };
  EXPECT_THAT(reported("cls_large_upgrade_flow2_firstpositiverate", "iscorrect"),
              UnorderedElementsAre("回答正确", "回答错误", "回答错误"));
  EXPECT_THAT(reported("cls_large_flow_finish", "flow"), UnorderedElementsAre("2", "3"));
  EXPECT_THAT(reported("cls_large_flow2_over", "button"), ElementsAre("3"));
  EXPECT_THAT(reported("cls_large_zari3_over", "button"), ElementsAre("1"));
}

TEST_F(EndSceneTest, TheTrialMonthUsesTheOlderPaths) {
  Open("flow-next-lesson", {{"courseMonth", "210009"}});
  ASSERT_TRUE(Answer("rrr"));
  ASSERT_TRUE(Answer("r"));
  EXPECT_THAT(Infos(), ElementsAre("home"));
  EXPECT_EQ(server.Count("/studyV2/save*Record"), 2);
  EXPECT_EQ(server.Count("/*V3/*"), 0);
}

TEST_F(EndSceneTest, TheNextLessonsCardSlidesInAndLeadsOn) {
  FinishTask();
  RunFor(3);
  // The cover is the way on, with nothing drawn over its picture that looks like the next button.
  ASSERT_TRUE(card().nextBgMask->active());
  const Node& cover = card().nextImageBtn->node();
  for (const auto& image : demo::Visible<Image>()) {
    for (const Node* up = image->node().parent(); up; up = up->parent()) {
      EXPECT_NE(up, &cover) << image->node().name << " stands on the cover";
    }
  }
  EXPECT_EQ(card().textType->text, "逻辑");
  EXPECT_EQ(card().image1->color, Color::Hex(0x6ebaff));
  EXPECT_EQ(card().imageText->text, "海边的朋友");
  ASSERT_TRUE(Press(card().nextImageBtn));
  EXPECT_THAT(Infos(), ElementsAre("nextLession"));
}

// The card comes in over the party without hiding it on a pad, and names the kind of lesson on a label, cut in at
// its ends, which a child does not take for a button like the pill-shaped replay button beside it.
TEST_F(EndSceneTest, OnAPadTheCardLeavesTheBalloonsInSightAndNamesTheLessonOnALabel) {
  settings.screen = {2048, 1536};
  Reopen();
  FinishTask();
  RunFor(3);
  ASSERT_TRUE(card().nextBgMask->active());
  const Bitmap screen = Get<Renderer>().CaptureScreen();
  const Rect covered = card().nextBgMask->Find("NextBg")->worldBounds();
  const auto isBalloon = [](Color c) { return c.r > 0.85f && c.g < 0.4f && c.b < 0.45f; };
  int balloon = 0;
  for (float x = screen.width * 0.6f; x < screen.width; x += 2) {
    for (float y = 0; y < screen.height; y += 2) {
      if (!covered.Contains({x, y}) && isBalloon(screen.Sample({x, y}))) {
        ++balloon;
      }
    }
  }
  EXPECT_GT(balloon, 1500) << "no balloon shows on the right beside the card";

  const Rect label = card().image1->node().worldBounds();
  const Color end = screen.Sample({label.min.x + 6, label.center().y});
  EXPECT_GT(glm::distance(Vec3(end.r, end.g, end.b),
                          Vec3(Color::Hex(0x6ebaff).r, Color::Hex(0x6ebaff).g, Color::Hex(0x6ebaff).b)),
            0.2f)
      << "the label's end is round, like a button's";
}

// The big challenge's card shows the rocket flying towards the cup with sky between them, not touching it.
TEST_F(EndSceneTest, TheChallengesCardShowsTheRocketApartFromTheCup) {
  server.MergeProgress(R"({"courses": {"9803": {"stars": {"1": 3, "2": 3}}}})");
  Open("flow-race", {{"gameType", "2"}});
  ASSERT_TRUE(Answer("r"));
  RunFor(3);
  ASSERT_TRUE(card().nextBgMask->active());
  ASSERT_EQ(card().textType->text, "大挑战");
  const Bitmap screen = Get<Renderer>().CaptureScreen();
  const Rect cover = card().nextImageBtn->node().worldBounds();
  // The sky fades from top to bottom, so a pixel of a thing differs from the sky at the cover's left edge on its row.
  const auto hasThing = [&](float x) {
    for (float y = cover.min.y + cover.size.y * 0.2f; y < cover.max().y - cover.size.y * 0.2f; y += 2) {
      const Color sky = screen.Sample({cover.min.x + 4, y}), here = screen.Sample({x, y});
      if (glm::distance(Vec3(sky.r, sky.g, sky.b), Vec3(here.r, here.g, here.b)) > 0.25f) return true;
    }
    return false;
  };
  std::vector<int> thingColumns;
  for (int x = static_cast<int>(cover.min.x) + 4; x < static_cast<int>(cover.max().x) - 4; ++x) {
    if (hasThing(static_cast<float>(x))) thingColumns.push_back(x);
  }
  ASSERT_FALSE(thingColumns.empty());
  int widestGap = 0;
  for (size_t i = 1; i < thingColumns.size(); ++i) {
    widestGap = std::max(widestGap, thingColumns[i] - thingColumns[i - 1] - 1);
  }
  EXPECT_GE(widestGap, 15) << "the rocket touches the cup";
}

// The card is filled with the lesson's study and practice, but it only comes in once the task has its stars too.
TEST_F(EndSceneTest, ATaskThatHasNoStarsYetShowsNoNextLessonCard) {
  server.Inject({demo::Fault::Status, "/studyV3/saveTaskRecord"});
  FinishTask();
  RunFor(4);
  EXPECT_EQ(card().imageText->text, "海边的朋友");
  EXPECT_FALSE(card().nextBgMask->active());
  EXPECT_THAT(Infos(), ElementsAre("nextLession"));
}

TEST_F(EndSceneTest, WithoutANextLessonTheChildGoesHome) {
  server.Inject({demo::Fault::Status, kNextLesson});
  FinishTask();
  EXPECT_THAT(Infos(), ElementsAre("home"));
  EXPECT_FALSE(card().nextBgMask->active());
}

TEST_F(EndSceneTest, TheTaskLeadsIntoTheChallengeWhichIsSubmitted) {
  Open("flow-challenge");
  for (const char* answers : {"r", "r", "rw"}) ASSERT_TRUE(Answer(answers));
  EXPECT_THAT(Infos(), ElementsAre("challengeHome"));
  // Each part's rating adds the run's right answers so far: 1, then 2, then 3.
  EXPECT_EQ(server.Last("/gameV3/saveSynthRecord").Field("bestNum"), "6");
  EXPECT_EQ(server.Last("/gameV3/saveSynthRecord").Field("obtainStar"), "3");
  EXPECT_THAT(server.Last("/gameV3/saveSynthDetailRecord").body,
              testing::HasSubstr(R"("resultList":[{"id":730111,"result":"1"},{"id":730121,"result":"1"},)"
                                 R"({"id":730131,"result":"1"},{"id":730132,"result":"2"}])"));
}

// The reply names the lesson after this one as well as the week's challenge, which the task's card shows: as both its
// label and its name.
TEST_F(EndSceneTest, InAChallengeWeekTheNextLessonIsKnownAndTheTasksCardNamesTheChallenge) {
  Open("flow-challenge");
  ASSERT_TRUE(Answer("r"));
  ASSERT_TRUE(RunUntil([&] { return card().answered(); }));
  EXPECT_TRUE(card().outlook().jumpIsCorrect);
  ASSERT_TRUE(Press(stage().nextBtn));

  ASSERT_TRUE(Answer("r"));
  RunFor(3);
  EXPECT_TRUE(card().nextBgMask->active());
  EXPECT_EQ(card().textType->text, "大挑战");
  EXPECT_EQ(card().image1->color, Color::Hex(0x487af7));
  EXPECT_EQ(card().imageText->text, "大挑战");
}

TEST_F(EndSceneTest, APictureBookCanBeTheThirdPart) {
  Open("flow-next-lesson", {{"gameTogether2309", "2"}, {"bookID", "8"}, {"bookID2", "9"}});
  ASSERT_TRUE(Answer("rrr"));
  ASSERT_TRUE(Press(stage().nextBtn));
  EXPECT_EQ(main().isSpecialTheme, "2");
  EXPECT_EQ(main().bookID, "9");
  EXPECT_EQ(main().InSpecialThemeType, "32");
}

// A third part of no kind the course knows changes nothing in the message, and the module starts again with it: the
// practice part once more, by "next" and by the count-down alike.
TEST_F(EndSceneTest, AnUnknownThirdPartStartsThePracticeAgain) {
  for (const char* third : {"0", "7", ""}) {
    for (const bool byCountDown : {false, true}) {
      SCOPED_TRACE(fmt::format("\"{}\", {}", third, byCountDown ? "count-down" : "next"));
      Reopen();
      Open("flow-next-lesson", {{"gameTogether2309", third}});
      ASSERT_TRUE(Answer("rrr"));
      if (!byCountDown) ASSERT_TRUE(Press(stage().nextBtn));
      ASSERT_TRUE(Answer("rrr")) << "the practice part again";
      EXPECT_EQ(main().gameType, "1");
      EXPECT_EQ(main().isSpecialTheme, "4");
      EXPECT_TRUE(handBacks.empty());
    }
  }
}

TEST_F(EndSceneTest, AGoodChallengeOpensTheBlindBoxOnceADay) {
  FinishRace(1);
  EXPECT_THAT(Infos(), ElementsAre("challengeHome"));

  Reopen();
  FinishRace(2);
  EXPECT_EQ(scene(), "LoadScene");
  EXPECT_EQ(main().isSpecialTheme, "3");
  EXPECT_EQ(Prefs().GetString("10001612date"), Tools::GetSystemDate());

  Reopen();
  FinishRace(3);
  EXPECT_THAT(Infos(), ElementsAre("challengeHome"));
}

TEST_F(EndSceneTest, TheExitWaitsForAChallengesResultButNotForEver) {
  FinishRace(1);
  challengeSubmit::Instance().isCalculate = false;
  ASSERT_TRUE(Press(stage().nextBtn));
  RunFor(1);
  EXPECT_TRUE(Sent(UIEventCode::StopCalculateGameTime).empty());
  EXPECT_THAT(Infos(), ElementsAre("challengeHome"));
  EXPECT_EQ(Sent(UIEventCode::StopCalculateGameTime).size(), 1);
}

TEST_F(EndSceneTest, TheSettlementAnimationTakesTheMascotsPlace) {
  const auto bundle = ReadFile(settings.packagedFolder / "Spine/Android/RightStar/rightstar.rightstar");
  ASSERT_TRUE(WriteFile(data / "AssetBundle/1/Android/spine.action_settlement", *bundle));
  FinishRace(1, "1");
  RunFor(0.5);
  EXPECT_TRUE(EndScene::Instance()->Skeleton_settlement->data());
  EXPECT_FALSE(stage().tumboImg->active());
}

// Some games of a course lesson end here rather than on the end panel; their record must still reach the host.
TEST_F(EndSceneTest, ACourseLessonThatEndsHereIsSubmittedAndHandedBack) {
  StartIdle({{"isSpecialTheme", "0"}, {"gameType", "1"}, {"period", "1"}});
  main().testDetails.resize(2);
  for (const bool right : {true, false}) DispatchUIEvent(UIEventCode::AnswerOver, AnswerRecord{5, "观察", right});
  OpenScene("EndScene");
  ASSERT_TRUE(RunUntil([&] { return server.Count("/games/record") == 1; }));
  EXPECT_EQ(server.Last("/games/record").Field("accuracy"), "50");
  ASSERT_TRUE(RunUntil([&] { return stage().btns->active(); }));
  ASSERT_TRUE(Press(stage().returnBtn));
  const Json::Array results = Results();
  ASSERT_EQ(results.size(), 1);
  EXPECT_EQ(results[0]["starNum"].text(), "2");
  EXPECT_EQ(results[0]["info"].text(), "next");
}

TEST_F(EndSceneTest, AGameThatRatesItselfMayEarnNoStar) {
  StartIdle({{"isSpecialTheme", "4"}, {"gameType", "2"}});
  main().curr_quesType = "24";
  OpenScene("EndScene");
  RunFor(3);
  EXPECT_EQ(server.Last("/studyV3/saveTaskRecord").Field("obtainStar"), "0");
  EXPECT_EQ(stage().stars[0]->sprite(), LoadResources::ins().StarFrame);
}

}  // namespace
}  // namespace tumbo
