/*
 * Plays a short lesson to its end and checks what the end panel submits, what it hands back and
 * where it goes next. Helpers open a fixture and answer it from a string, then the panel is either
 * left to its count-down or pressed. Submission and hand-back are tied: the handed record is the
 * submitted form with an info field added, or a shorter error record when the submission fails.
 * Faults therefore have to be injected before the lesson is played.
 */
#include "ui/ending/end_panel.h"

#include "assets/load_resources.h"
#include "engine/net/http.h"
#include "tests/ui/ending_test.h"
#include "tests/ui/records.h"

namespace tumbo {
namespace {

using testing::ElementsAre;
using testing::Pair;

constexpr char kRecord[] = "/games/record";

struct EndPanelTest : EndingTest {
  // The defaults go in front, so a caller's own field, such as bigChallenge "0", comes after the
  // default "1" in the list. Each letter of answers settles one question, r for right and w for
  // wrong.
  void PlayOlderLesson(std::string_view answers, demo::Fields changes = {}) {
    changes.insert(changes.begin(), {{"bigChallenge", "1"}, {"obtainStar", "1"}});
    Open("choice-first", changes);
    ASSERT_TRUE(Answer(answers));
  }
  // The obtainStar "2+3" holds the stars earned before, 2 for the practice and 3 for the game
  // after it. The one wrong answer ends the practice with a single star.
  void PlayYoungerPractice(std::string unit = "2") {
    Open("flow-poster", {{"unitMark", unit}, {"obtainStar", "2+3"}});
    ASSERT_TRUE(Answer("w"));
  }
};

TEST_F(EndPanelTest, ALessonIsSubmittedAndHandedBackWithoutATouch) {
  PlayOlderLesson("rwr");
  // Nothing is pressed, so this is the time for the stars, the submission and the whole
  // count-down.
  EXPECT_NEAR(Time([&] { return !handBacks.empty(); }), 5.4, 0.15);

  const demo::Request form = server.Last(kRecord);
  EXPECT_EQ(form.Header("Authorization"), main().TestToken);
  // Two of three right is 66.67 percent, cut to 66 and not rounded. That earns 2 stars, and
  // against the 1 obtained before the difference is 1.
  EXPECT_THAT(form.form, testing::IsSupersetOf({Pair("totalNum", "3"), Pair("accuracy", "66"), Pair("starNum", "2"),
                                                Pair("starDiff", "1")}));
  EXPECT_EQ(form.Field("fieldList"),
            R"([{"fieldValue":"5","fieldName":"观察","quesNum":"3","correctNum":"2","correctRate":"66"}])");

  std::vector<std::string> keys = demo::NamesOf(form.form);
  EXPECT_THAT(keys, ElementsAre("courseVersion", "courseMonth", "unitMark", "gameType", "gameId", "quesType", "subType",
                                "isExp", "courseId", "totalNum", "accuracy", "starNum", "gameStartTime", "gameEndTime",
                                "starDiff", "fieldList"));
  // The record handed back has the form's sixteen keys in the same order and then info, so a key
  // added to one has to be added to the other.
  keys.push_back("info");
  EXPECT_EQ(KeysOf(Results().at(0)), keys);
  EXPECT_THAT(Infos(), ElementsAre("next"));
  // With two stars earned, the second is filled and the third stays a frame.
  EXPECT_EQ(stage().stars[1]->sprite(), LoadResources::ins().SolidStar);
  EXPECT_EQ(stage().stars[2]->sprite(), LoadResources::ins().StarFrame);
}

TEST_F(EndPanelTest, AnEndAnnouncedTwiceSendsOneRecord) {
  PlayOlderLesson("rwr");
  // The end was already announced when the lesson finished. This repeat must neither submit again
  // nor hand back a second record.
  DispatchUIEvent(UIEventCode::GameOverUIShow);
  ASSERT_THAT(Infos(), ElementsAre("next"));
  EXPECT_EQ(server.Count(kRecord), 1u);
}

TEST_F(EndPanelTest, TheMonthsAreAskedForTheHostsCourseAsOneName) {
  // The id contains a slash and a question mark, so it has to be escaped. Put in raw, "?y" would
  // be split off as the query, and the check for an empty query would fail.
  PlayOlderLesson("rrr", {{"courseVersion", "4"}, {"courseId", "7/x?y"}});
  ASSERT_TRUE(server.WaitFor("*/queryMonth/*"));
  const demo::Request asked = server.Last("*/queryMonth/*");
  EXPECT_THAT(asked.path, testing::EndsWith("/commonGame/queryMonth/7/x?y"));
  EXPECT_THAT(asked.query, testing::IsEmpty());
}

TEST_F(EndPanelTest, AFailedSubmissionStaysAnError) {
  server.Inject({demo::Fault::Status, kRecord});
  PlayOlderLesson("rwr");
  ASSERT_TRUE(Press(stage().nextBtn));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), ElementsAre("数据发送失败[500]"));
  EXPECT_THAT(Infos(), ElementsAre("error"));
  // The error record has 11 members against the 17 of a submitted one, and it carries isUpdate in
  // place of the score.
  EXPECT_EQ(Results().at(0).members().size(), 11);
  EXPECT_EQ(Results().at(0)["isUpdate"].text(), "0");
}

TEST_F(EndPanelTest, AnEarlyPressWaitsForTheSubmission) {
  server.Inject({demo::Fault::Stall, kRecord});
  // Announces the stall to the client, as this test causes it on purpose.
  Get<Http>().ExpectStall(kRecord);
  PlayOlderLesson("rrr");
  ASSERT_TRUE(Press(stage().nextBtn));
  RunFor(1);
  // A second after the press the submission is still open, so nothing may be handed back yet. The
  // record follows as an error once the request is given up, with status 0 because no answer came.
  EXPECT_TRUE(handBacks.empty());
  EXPECT_THAT(Infos(), ElementsAre("error"));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), ElementsAre("数据发送失败[0]"));
}

TEST_F(EndPanelTest, AReplayThatWaitsForTheSubmissionLeavesTheCountDownRunning) {
  server.Inject({demo::Fault::Stall, kRecord});
  Get<Http>().ExpectStall(kRecord);
  PlayOlderLesson("rrr");
  ASSERT_TRUE(RunUntil([&] { return stage().btns->active(); }));
  RunFor(0.5);
  ASSERT_TRUE(Press(stage().restartBtn));
  // The count-down is drawn on the next button's image, so a changed sprite means that it has
  // moved on.
  const Image& face = *stage().nextBtn->node().Get<Image>();
  const Sprite shown = face.sprite();
  // Just over a second, enough for the count-down to change its picture while the replay still
  // waits.
  RunFor(1.1);
  EXPECT_NE(face.sprite(), shown);
  EXPECT_TRUE(RunUntil([&] { return main().redoing; }));
}

TEST_F(EndPanelTest, LeavingKeepsTheCountDownFromChaining) {
  PlayOlderLesson("rrr", {{"bigChallenge", "0"}, {"isExp", "0"}});
  ASSERT_TRUE(Press(stage().returnBtn));
  // Longer than the 5.4 s an untouched panel takes, so a count-down that was still alive would
  // have chained by now and changed gameType from "1".
  RunFor(8);
  EXPECT_THAT(Infos(), ElementsAre("finish"));
  EXPECT_EQ(main().gameType, "1");
}

TEST_F(EndPanelTest, ReplaysReplaceTheirRecordsAndKeepTokensOutOfTheLog) {
  PlayYoungerPractice();
  ASSERT_TRUE(Press(stage().restartBtn));
  // The practice's part of "2+3" is now the 1 star just earned, while the 3 of the following game
  // is left alone.
  EXPECT_EQ(main().currentStar, "1+3");
  ASSERT_TRUE(Answer("r"));
  ASSERT_TRUE(Press(stage().nextBtn));
  EXPECT_EQ(main().gameType, "2");
  // Going on drops the practice's part, leaving the stars of the game that now runs.
  EXPECT_EQ(main().currentStar, "3");

  ASSERT_TRUE(Answer("r"));
  ASSERT_TRUE(Press(stage().restartBtn));
  ASSERT_TRUE(Answer("w"));
  ASSERT_TRUE(Press(stage().nextBtn));
  // Four plays give two records, as each replay replaces the record of the play before it. The
  // practice keeps the 3 stars of its second try, and the other game ends on 1 star against the 3
  // obtained, a difference of -2.
  ASSERT_THAT(Infos(), ElementsAre("next", "nextUnit"));
  EXPECT_EQ(Results()[0]["starNum"].text(), "3");
  EXPECT_EQ(Results()[1]["starDiff"].text(), "-2");
  EXPECT_TRUE(Logged("再玩一次1="));
  EXPECT_FALSE(Logged(main().RefreshToken));
  EXPECT_FALSE(Logged(main().TestToken));
  EXPECT_EQ(server.Events("cls_automatic_jump").size(), 2);
}

TEST_F(EndPanelTest, QuittingTheTryKeepsThePracticesRecord) {
  PlayYoungerPractice();
  // No button is pressed here: the count-down leads through LoadScene into the next game.
  ASSERT_TRUE(RunUntilScene("LoadScene"));
  ASSERT_TRUE(RunUntilScene("SingleChoice"));
  AlertPanel::Instance()->ReturnApp();
  ASSERT_THAT(Infos(), ElementsAre("next", "exit"));
  // The practice's full record stays first, and the game that was quit adds only a bare exit.
  EXPECT_THAT(KeysOf(Results()[1]), ElementsAre("gameStartTime", "gameEndTime", "info"));
}

TEST_F(EndPanelTest, TheMonthEndsOnItsPosterAndWaits) {
  PlayYoungerPractice("4");
  ASSERT_TRUE(Answer("r"));
  // Far longer than any count-down in these tests, so the poster does wait for a press.
  RunFor(20);
  EXPECT_TRUE(handBacks.empty());
  EXPECT_TRUE(EndPanel::Instance()->playImgRect->isLive() && EndPanel::Instance()->playImgRect->sprite());
  EXPECT_FALSE(stage().tumboImg->active());
  ASSERT_TRUE(Press(stage().returnBtn));
  EXPECT_THAT(Infos(), ElementsAre("next", "next"));
}

// Without a picture the poster stands empty, and the mascot and the stars still go.
TEST_F(EndPanelTest, AMonthWithoutAPosterPictureShowsTheEmptyPoster) {
  // The cover is removed each time LoadScene is left, after loading had its chance to set it and
  // before the end panel wants it.
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left == "LoadScene") main().posterCover.clear();
  });
  PlayYoungerPractice("4");
  ASSERT_TRUE(Answer("r"));
  ASSERT_TRUE(RunUntil([&] { return stage().btns->active(); }, 20));
  const auto& poster = EndPanel::Instance()->playImgRect;
  EXPECT_TRUE(poster->node().active());
  EXPECT_FALSE(poster->sprite());
  EXPECT_FALSE(stage().tumboImg->active());
  for (const auto& star : stage().stars) EXPECT_FALSE(star->node().active());
  EXPECT_EQ(stage().nextBtn->node().Get<Image>()->sprite(), LoadResources::ins().Success);
}

TEST_F(EndPanelTest, CourseFourGoesOnToItsChallengeInTheOlderBand) {
  Open("flow-poster", {{"courseVersion", "4"}, {"isExp", "0"}});
  ASSERT_TRUE(Answer("r"));
  ASSERT_TRUE(Answer("r"));
  // The practice and its challenge have both been answered, and the period has moved on with no
  // press in between.
  EXPECT_EQ(main().period, "2");
  // The server names further months, so the count-down runs here too.
  EXPECT_THAT(Infos(), ElementsAre("next", "finish"));
  EXPECT_EQ(main().curr_quesType, "20");
}

TEST_F(EndPanelTest, AChallengeInAPromotionHandsBackWhatItEarned) {
  Open("flow-poster",
       {{"gameType", "2"}, {"period", "2"}, {"courseVersion", "5"}, {"isFestival", "3"}, {"isPromotionFinish", "0"}});
  ASSERT_TRUE(Answer("r"));
  ASSERT_TRUE(Press(stage().nextBtn));
  // A promotion adds its field after info, which is otherwise the last key.
  EXPECT_EQ(KeysOf(Results().at(0)).back(), "isPromotion");
  EXPECT_EQ(Results().at(0)["isPromotion"].text(), "1");
}

TEST_F(EndPanelTest, AThemeGameGoesBackToItsListByItself) {
  PlayOlderLesson("rrr");
  // Set only after the lesson has been answered, so the lesson itself runs as an ordinary one and
  // just the panel sees the theme.
  main().isSpecialTheme = "2";
  AddScene("LoadScene");
  EXPECT_NEAR(Time([&] { return scene() == "LoadScene"; }), 5.2, 0.15);
  EXPECT_TRUE(handBacks.empty());
}

// Theme five tells the host at the end of the stars that it takes over, with the lesson's record, and the panel then
// goes on to its buttons.
TEST_F(EndPanelTest, ThemeFiveHandsTheLessonBackAndGoesOnToItsButtons) {
  PlayOlderLesson("rrr");
  main().isSpecialTheme = "5";
  EXPECT_NEAR(Time([&] { return !handBacks.empty(); }), 2.2, 0.2) << "not as the stars end";
  EXPECT_THAT(handBacks, testing::SizeIs(1));
  EXPECT_EQ(Results().at(0)["totalNum"].text(), "3");
  EXPECT_TRUE(RunUntil([&] { return stage().btns->activeInTree(); }, 2));
}

TEST_F(EndPanelTest, AFestivalSubmitsNothingAndEndsByItself) {
  PlayOlderLesson("rrr", {{"isFestival", "1"}});
  // Sooner than the 5.4 s of a submitted lesson, and the server has received no record.
  EXPECT_NEAR(Time([&] { return !handBacks.empty(); }), 4.2, 0.15);
  EXPECT_THAT(Infos(), ElementsAre("Festival"));
  EXPECT_EQ(server.Count(kRecord), 0);

  Reopen();
  PlayOlderLesson("rrr", {{"isFestival", "2"}});
  ASSERT_TRUE(Press(stage().returnBtn));
  // Both entries come from this second round: the festival record first, and then an empty list
  // for the press on return.
  EXPECT_THAT(handBacks, ElementsAre(R"([{"info":"Festival"}])", "[]"));
}

}  // namespace
}  // namespace tumbo
