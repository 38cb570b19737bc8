/*
 * Plays phone calls in the running game and checks what is shown and heard, which events and
 * records reach the server, and how the lesson is handed back. A test opens a lesson, editing its
 * content first where a case needs it, and waits out the spoken question, since the count-downs
 * run from its end. From there taps alternate with waits for the state they should bring. A call
 * can vanish during such a wait, so a handle is tested before its fields where the call may have
 * ended.
 */
#include "core/requests.h"
#include "engine/graphics/bitmap.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "games/phone/finger_guessing.h"
#include "games/phone/multiple_options.h"
#include "games/phone/tumbo_exit_panel.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {
namespace {

using namespace testing;

constexpr char kRecords[] = "/api/v1.0/lms/behavior/record";
// Both are in seconds. The same 15 s pass before the reminder and again between the reminder's end
// and the farewell. kFrame is the tolerance of the timing checks, three frames of 1/60 s.
constexpr double kCountdown = 15, kFrame = 0.05;

class PhoneCalls : public LessonTest {
 protected:
  template <class Game>
  Handle<Game> Open(std::string_view lesson, Edit edit = {}) {
    Begin(lesson, std::move(edit));
    return Await<Game>();
  }
  template <class Game>
  Handle<Game> Await() {
    // Throws because a fatal gtest assertion needs a function that returns void, and this one
    // returns a handle.
    if (!RunUntil([] { return !demo::Visible<Game>().empty(); })) throw std::runtime_error("the call did not open");
    return demo::Visible<Game>().front();
  }
  // Once the opening voice has been heard out.
  void Asked(const PhoneCall& game) {
    // The start must be seen before the end: a wait for silence alone would pass at once, before
    // the voice has begun.
    ASSERT_TRUE(RunUntil([&] { return game.subPlay; }));
    ASSERT_TRUE(RunUntil([&] { return !game.subPlay; }));
  }
  void Tap(Node& node) { ASSERT_TRUE(Do(demo::Tap(Handle<Node>(node)))); }

  static std::string Clip(const FileRecord& sound) { return fs::path(std::string(sound.localPath)).stem(); }
  // Questions count from 1 and the list from 0, so question 2 reads entry 1. The entry is looked
  // up at each call and therefore follows the lesson as it moves on.
  const QuesContent& Content() { return main().testDetails.at(Question() - 1).quesContents; }
  std::string Event(std::string_view name) {
    // With no event in time the result is "none", so that a comparison fails with a readable value
    // instead of reading the back of an empty list. An event of this name from an earlier call
    // ends the wait at once.
    if (!RunUntil([&] { return !server.Events(name).empty(); }, 5)) return "none";
    return server.Events(name).back()["game"];
  }
  static Handle<TumboExitPanel> Panel() { return TumboExitPanel::Instance(); }
  bool PanelAsks(std::string_view question) {
    // One panel serves several questions, so being shown is not enough; its text has to match as
    // well.
    return RunUntil([&] { return Panel()->isShown() && Panel()->quitTtext->text == question; }, 40);
  }
  // Both calls of the first stage, each played right.
  void PlayStageOne() {
    const auto throwing = Await<FingerGuessingGameManager>();
    Asked(*throwing);
    Tap(throwing->shitou->node());
    // The second call is of another type, so waiting for that type also waits for the first call
    // to give way.
    const auto picking = Await<MutipleOptionsManager>();
    Asked(*picking);
    // Tiles are numbered from 1 and options from 0: tiles 1 and 3 are options 0 and 2.
    for (const int tile : {1, 3}) Tap(*picking->options.at(tile - 1));
    Tap(picking->confirmBtn->node());
  }
};

TEST_F(PhoneCalls, ARockAgainstACertainWinShowsBothThrowsTheResultAndThenTheNextCall) {
  const auto game =
      Open<FingerGuessingGameManager>("phone-call", [](TestDetails& call) { call.quesContents->probability = 99.5f; });
  Asked(*game);
  // 99.5 rounds to 100, a rate that wins on every draw, so the hands and the result below are
  // certain.
  EXPECT_EQ(game->rateOfWinner, 100);
  EXPECT_EQ(Event("tumbophone_start"), "1");
  Tap(game->shitou->node());
  // The view is tested first because it may not have been set yet.
  ASSERT_TRUE(RunUntil([&] { return game->tumbo_result.view && game->tumbo_result.view->node().active(); }));
  EXPECT_EQ(game->player_battle.view->Current().name(), "rock");
  EXPECT_EQ(game->tumbo_battle.view->Current().name(), "scissors");
  EXPECT_EQ(game->tumbo_result.view->Current().name(), "child");
  EXPECT_TRUE(IsPlaying(Clip(Content().victoryAudio)) && IsPlaying(Clip(Content().userVictoryAudio)));
  // Read before the wait, at whose end the call may be gone. The call stops taking touches one
  // second after the animation has run through, so one of 2 s would give 3 s.
  const double resultSeconds = game->tumbo_result.view->Current().duration();
  EXPECT_NEAR(Time([&] { return !game || !game->raycast->active(); }), resultSeconds + 1, kFrame);
  EXPECT_EQ(Event("tumbophone_fingerguessing_result"), "3");
  EXPECT_EQ(Event("tumbophone_finish"), "1");
  const demo::Request record = server.Last(kRecords);
  EXPECT_EQ(record.Field("operaName"), "39");
  EXPECT_EQ(record.Field("element4"), "阶段1");
  EXPECT_EQ(record.Field("operaDesc"), "完成");
  EXPECT_EQ(record.Field("operaPercentage"), "100");

  // The stage's second call opens the scene again on the other canvas, and only it ends in the question.
  const auto next = Await<MutipleOptionsManager>();
  EXPECT_EQ(Question(), 2);
  EXPECT_FALSE(Panel()->isShown());
  // The scene was opened anew, so the first call's manager must not have survived into it.
  EXPECT_FALSE(FingerGuessingGameManager::Instance());
  Asked(*next);
  for (const int tile : {3, 1}) Tap(*next->options.at(tile - 1));
  Tap(next->confirmBtn->node());
  ASSERT_TRUE(PanelAsks("还要再来一局吗？"));
  EXPECT_EQ(Panel()->exitText->text, "不玩了");
  EXPECT_EQ(Panel()->continueText->text, "再玩一次");

  // Leaving here is no quit, and sends no exit record.
  ASSERT_TRUE(RunUntil([] { return demo::CanTouch(Panel()->leftBtn->node()); }));
  // Gives records already on their way a few frames to arrive, so that they count in the number
  // taken before the tap.
  RunFrames(3);
  const size_t records = server.Count(kRecords);
  Tap(Panel()->leftBtn->node());
  ASSERT_TRUE(RunUntilHandBack(2));
  // A record sent late, just after the hand-back, would still be caught here.
  RunFrames(3);
  EXPECT_EQ(server.Count(kRecords), records);
}

// A tile call whose answer names no tile, or that has no answer at all, can never be answered right; it is played
// all the same, and the lesson goes on to its end.
TEST_F(PhoneCalls, ACallWhoseAnswerNamesNoTileIsStillPlayedToTheEnd) {
  // The first two cases spoil one tile number inside the first answer set; the third empties the
  // list of sets itself.
  const std::pair<demo::Spoil::Way, std::string> cases[] = {
      {demo::Spoil::MinusOne, "/data/answerChoiseList/0/theAnswerList/0"},
      {demo::Spoil::Huge, "/data/answerChoiseList/0/theAnswerList/0"},
      {demo::Spoil::EmptyList, "/data/answerChoiseList"}};
  for (const auto& [way, place] : cases) {
    Reopen();
    // Each case is to meet its own fault alone, without the one injected before it.
    server.ClearFaults();
    server.Inject({.kind = demo::Fault::Spoiled,
                   .path = "/api/v2.0/commonGame/queryContent/9602",
                   .spoil = {.way = way, .place = place}});
    StartLesson("phone-call");
    EXPECT_TRUE(Autoplay()) << place;
    // Exactly one: a lesson that ended twice would fail here too.
    EXPECT_EQ(handBacks.size(), 1u) << place;
  }
}

TEST_F(PhoneCalls, ACallWhoseSoundsAndAnimationsCannotBeReadIsStillPlayedToItsEnd) {
  const auto game = Open<FingerGuessingGameManager>("phone-call", [this](TestDetails& call) {
    fs::remove_all(data / "AssetBundle/1");
    call.quesContents->subAudio.localPath = "file://" + (data / "missing.mp3").string();
    // All four sounds share the missing path, which subAudio has to be given first because the
    // others copy it.
    call.quesContents->victoryAudio.localPath = call.quesContents->failAudio.localPath =
        call.quesContents->tieAudio.localPath = call.quesContents->subAudio.localPath;
  });
  // Asked would wait for a voice that has no file. The test waits instead until loading has
  // finished, which arrived reports even when no view came of it.
  ASSERT_TRUE(RunUntil([&] { return game->tumbo_result.arrived && demo::CanTouch(game->shitou->node()); }));
  EXPECT_FALSE(game->tumbo_wait.view || game->tumbo_result.view);
  Tap(game->shitou->node());
  // The chance of winning is left as the lesson has it, so the outcome may vary; what counts is
  // that one was reported.
  EXPECT_NE(Event("tumbophone_fingerguessing_result"), "none");
  EXPECT_EQ(Event("tumbophone_finish"), "1");
}

TEST_F(PhoneCalls, AChildWhoNeverThrowsIsRemindedOnceAndThenHandedBack) {
  const auto game = Open<FingerGuessingGameManager>("phone-call");
  Asked(*game);
  const std::string reminder = Clip(Content().tipAudio), farewell = Clip(Content().endAudio);
  EXPECT_NEAR(Time([&] { return IsPlaying(reminder); }), kCountdown, kFrame * 2);
  // The second count-down runs from the end of the reminder, not from its start.
  ASSERT_TRUE(RunUntil([&] { return !IsPlaying(reminder); }));
  EXPECT_NEAR(Time([&] { return IsPlaying(farewell); }), kCountdown, kFrame * 2);
  ASSERT_TRUE(RunUntilHandBack());

  const auto handBack = Json::Parse(handBacks.at(0));
  ASSERT_TRUE(handBack && handBack->items().size() == 1);
  const auto& entry = handBack->items()[0].members();
  // The members are checked by position below, so one added or moved would show up as well.
  ASSERT_EQ(entry.size(), 11u);
  EXPECT_EQ(entry[9], (std::pair<std::string, Json>{"isUpdate", "0"}));
  EXPECT_EQ(entry[10], (std::pair<std::string, Json>{"info", "ExitVideoGame"}));
  // Nothing was thrown, so the record carries 0 percent and an empty description, where a finished
  // call sends 100 and "完成".
  EXPECT_EQ(server.Last(kRecords).Field("operaPercentage"), "0");
  EXPECT_EQ(server.Last(kRecords).Field("operaDesc"), "");
}

TEST_F(PhoneCalls, GoingBackFromTheQuitQuestionCountsAFullCountdownAndQuittingThereIsRecorded) {
  const auto game = Open<FingerGuessingGameManager>("phone-call");
  Asked(*game);
  RunFor(10);
  Tap(game->returnBtn->node());
  ASSERT_TRUE(RunUntil([] { return demo::CanTouch(Panel()->leftBtn->node()); }));
  // With the 10 s before, this makes up the whole 15 s. A count that ran on behind the question
  // would be over by now, yet it is still pending.
  RunFor(5);
  EXPECT_TRUE(game->tipCountD);
  Tap(Panel()->rightBtn->node());
  // The restart goes out with the tap, while the panel is still on show, so the new 15 s count
  // from the tap and not from the panel's closing.
  EXPECT_TRUE(Sent(UIEventCode::RestartCountDown).size() == 1 && Panel()->isShown());
  EXPECT_NEAR(Time([&] { return IsPlaying(Clip(Content().tipAudio)); }), kCountdown, 0.2);

  Tap(game->returnBtn->node());
  ASSERT_TRUE(RunUntil([] { return demo::CanTouch(Panel()->leftBtn->node()); }));
  const size_t records = server.Count(kRecords);
  Tap(Panel()->leftBtn->node());
  ASSERT_TRUE(RunUntilHandBack());
  RunFrames(3);
  // Quitting in the middle of a call sends exactly one record more, unlike leaving from the
  // question after a finished stage.
  EXPECT_EQ(server.Count(kRecords), records + 1);
  EXPECT_EQ(server.Last(kRecords).Field("operaPercentage"), "0");
}

TEST_F(PhoneCalls, TwoTilesOfTheSecondSetAreRightAndShowItsPicture) {
  const auto game = Open<MutipleOptionsManager>("phone-stage-3", [](TestDetails& call) {
    auto& sets = call.quesContents->answerChoiseList;
    // The second set starts as a copy of the first, so it has a picture too; the tile lists are
    // then set apart.
    sets.push_back(sets.at(0));
    sets[0].theAnswerList = "[1,2]";
    sets[1].theAnswerList = "[3,4]";
    sets[0].answerPic.localPath = sets[1].answerPic.localPath;
  });
  Asked(*game);
  for (const int tile : {4, 3}) Tap(*game->options.at(tile - 1));
  // The tiles are kept in the order of the taps, unsorted, and 4, 3 must still match the set
  // [3,4].
  EXPECT_THAT(game->ints, ElementsAre(4, 3));
  Tap(game->confirmBtn->node());
  ASSERT_TRUE(RunUntil([&] { return game->winSke && game->winSke->node().active(); }));
  EXPECT_TRUE(game->maskImg->active());
  EXPECT_TRUE(IsPlaying(Clip(Content().victoryAudio)));
  ASSERT_TRUE(RunUntil([&] { return game->answerRight->node().active(); }));
  // The picture goes by the index of the matching set: [3,4] is the second, so index 1.
  EXPECT_EQ(game->answerRight->sprite(), game->answerRights.at(1));
  EXPECT_TRUE(IsPlaying(Clip(Content().userVictoryAudio)));
  EXPECT_EQ(Event("tumbophone_multiplechoice_result"), "3");
  EXPECT_EQ(Event("tumbophone_finish"), "2");
  EXPECT_TRUE(!game || game->maskImg->active());
}

// The tiles pulse in turn once the question is asked; a chosen tile pulses with its frame, which stays inside the
// call's upright frame on either side.
TEST_F(PhoneCalls, APulsingChosenTileKeepsItsFrameInsideTheCall) {
  const auto game = Open<MutipleOptionsManager>("phone-stage-3");
  Asked(*game);
  for (const int tile : {1, 3}) Tap(*game->options.at(tile - 1));
  const Rect call = game->panel->worldBounds();
  // Each starts at the opposite edge, so that the first frame measured replaces it; from then on
  // left can only fall and right only grow.
  float left = call.max().x, right = call.min.x;
  // 240 steps of 1/60 s watch four seconds of pulsing frame by frame, so that the widest moment is
  // not skipped.
  for (int frame = 0; frame < 4 * 60; ++frame) {
    for (const auto& option : game->options) {
      const Node* mark = option->Find("Checkmark");
      if (!mark || !mark->active()) continue;
      const Rect bounds = mark->worldBounds();
      left = std::min(left, bounds.min.x);
      right = std::max(right, bounds.max().x);
    }
    RunFor(1.0 / 60);
  }
  EXPECT_GE(left, call.min.x);
  EXPECT_LE(right, call.max().x);
}

TEST_F(PhoneCalls, AChosenTileOfTheUpperRowGrowsClearOfTheTileBelowIt) {
  const auto game = Open<MutipleOptionsManager>("phone-stage-3");
  Asked(*game);
  Tap(*game->options.at(2));
  float deepest = -1e9f;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    const Rect grown = game->options.at(2)->Find("Checkmark")->worldBounds();
    // Rows hold three tiles, so the one below option 2 is option 5.
    const Rect under = game->options.at(5)->worldBounds();
    // The lower of the two tops less the higher of the two bottoms: above 0 it is the depth of an
    // overlap, below 0 a gap. A frame from 110 to 220 over a tile from 0 to 100 gives 100 - 110 =
    // -10.
    deepest = std::max(deepest, std::min(grown.max().y, under.max().y) - std::max(grown.min.y, under.min.y));
    RunFor(1.0 / 60);
  }
  EXPECT_LT(deepest, 0) << "the grown frame reaches into the tile below it";
}

// The question's picture fills its white card, leaving only a thin rim, not a wide halo round it.
TEST_F(PhoneCalls, TheQuestionPictureFillsItsCardToAThinRim) {
  const auto game = Open<MutipleOptionsManager>("phone-stage-3");
  Asked(*game);
  const Rect card = game->explain->node().worldBounds(), picture = game->explain->node().Find("Image")->worldBounds();
  // Three percent of the card's width bounds all four sides, so a card 400 wide allows 12 above
  // and below as well.
  const float rim = card.size.x * 0.03f;
  EXPECT_LE(picture.min.x - card.min.x, rim);
  EXPECT_LE(card.max().x - picture.max().x, rim);
  EXPECT_LE(picture.min.y - card.min.y, rim);
  EXPECT_LE(card.max().y - picture.max().y, rim);
}

TEST_F(PhoneCalls, WrongTilesShowTheQuestionMarkForAsLongAsTheVoice) {
  const auto game = Open<MutipleOptionsManager>("phone-stage-3");
  Asked(*game);
  for (const int tile : {3, 4, 5}) Tap(*game->options.at(tile - 1));
  Tap(game->confirmBtn->node());
  ASSERT_TRUE(RunUntil([&] { return game->failSke && game->failSke->node().active(); }));
  EXPECT_TRUE(IsPlaying(Clip(Content().failAudio)) && IsPlaying(Clip(Content().userDefeatedAudio)));
  const std::string failPath(WithoutPrefix(Content().failAudio.localPath, "file://"));
  // The expected time comes from the clip itself, so the test still holds when the recording is
  // replaced.
  const ClipRef voice = *AudioClip::FromFileBytes(*ReadFile(failPath));
  EXPECT_NEAR(Time([&] { return !game || !game->failSke->node().active(); }), voice->length(), 0.1);
  EXPECT_EQ(Event("tumbophone_multiplechoice_result"), "4");
}

TEST_F(PhoneCalls, ATileTurnedOnAndOffAgainEndsTheRemindersAndCountTimeZeroRemindsAtOnce) {
  auto game = Open<MutipleOptionsManager>("phone-stage-3");
  Asked(*game);
  Tap(*game->options.at(1));
  Tap(*game->options.at(1));
  EXPECT_THAT(game->ints, IsEmpty());
  // Long enough for both count-downs of 15 s, had either still been running.
  RunFor(30);
  EXPECT_FALSE(game->tipPlay || game->tipCountD || game->endCountD);

  Reopen();
  game = Open<MutipleOptionsManager>("phone-stage-3", [](TestDetails& call) { call.quesContents->countTime = 0; });
  Asked(*game);
  EXPECT_LT(Time([&] { return IsPlaying(Clip(Content().countDowntip)); }), 0.2);
}

TEST_F(PhoneCalls, FourReplaysRestartTheModuleAndTheFifthPlayAsksForARest) {
  Begin("phone-call", [](TestDetails& call) { call.quesContents->probability = 100; });
  // The lambda runs on the spot and counts the files fetched up to the first opening of the scene;
  // the replays must add none.
  const size_t fetched = [&] {
    EXPECT_TRUE(RunUntilScene("TumboPhone"));
    return server.Requests("/files/*").size();
  }();
  for (int play = 1; play <= TumboExitPanel::kPlaysBeforeRest; ++play) {
    SCOPED_TRACE(play);
    PlayStageOne();
    ASSERT_TRUE(PanelAsks("还要再来一局吗？"));
    ASSERT_TRUE(RunUntil([] { return demo::CanTouch(Panel()->rightBtn->node()); }));
    // The token changes before each replay, "t" to "t.1" to "t.1.2", to show that the restart
    // passes on the current one and not the one the lesson began with.
    main().TestToken = fmt::format("{}.{}", main().TestToken, play);
    Tap(Panel()->rightBtn->node());
    EXPECT_EQ(main().paramApp.at("TestToken"), main().TestToken);
    // The phone scene is still the current one at the tap, so the loading scene must be seen
    // first; otherwise the next wait would pass at once.
    ASSERT_TRUE(RunUntilScene("LoadScene"));
    ASSERT_TRUE(RunUntilScene("TumboPhone"));
  }
  EXPECT_EQ(server.Requests("/files/*").size(), fetched);
  EXPECT_EQ(main().replayNums, 4);

  PlayStageOne();
  ASSERT_TRUE(PanelAsks("已经玩了5次了，休息一下吧！"));
  EXPECT_FALSE(Panel()->leftBtn->node().active());
  std::vector<std::string> labels;
  const double seconds = Time([&] {
    // A label is noted only when it differs from the last, so each second of the count-down
    // appears once however often the condition is tested.
    if (labels.empty() || labels.back() != Panel()->continueText->text) labels.push_back(Panel()->continueText->text);
    return !handBacks.empty();
  });
  EXPECT_THAT(labels, ElementsAre("休息一下(5)", "休息一下(4)", "休息一下(3)", "休息一下(2)", "休息一下(1)"));
  EXPECT_NEAR(seconds, 5, 0.1);
  // Waits longer than the whole count-down, so that a second hand-back would show.
  RunFor(6);
  EXPECT_EQ(handBacks.size(), 1u);
}

// Behind a failure the call is silent: the reminder that its count-down still brings is cut as it starts.
TEST_F(PhoneCalls, AFailureSilencesTheCallBehindThePanel) {
  const auto game = Open<FingerGuessingGameManager>("phone-call");
  Asked(*game);
  const std::string reminder = Clip(Content().tipAudio);
  DispatchUIEvent(UIEventCode::NetErrorQuit, "文件不正确047");
  int framesHeard = 0;
  // Counts the checks at which the reminder is heard. One is allowed, as it may be caught just
  // starting; a second ends the wait and fails the test. The 20 s reach past the 15 s at which it
  // is due.
  EXPECT_FALSE(RunUntil([&] { return (framesHeard += IsPlaying(reminder)) > 1; }, kCountdown + 5));
}

TEST_F(PhoneCalls, AFailureLeavesOnlyTheWayOutEvenAfterACancelledQuitQuestion) {
  const auto game = Open<FingerGuessingGameManager>("phone-call");
  Asked(*game);
  Tap(game->returnBtn->node());
  ASSERT_TRUE(RunUntil([] { return demo::CanTouch(Panel()->leftBtn->node()); }));
  Tap(Panel()->rightBtn->node());
  ASSERT_TRUE(RunUntil([] { return !Panel()->isShown(); }));
  DispatchUIEvent(UIEventCode::NetErrorQuit, "文件不正确047");
  ASSERT_TRUE(RunUntil([] { return demo::CanTouch(Panel()->rightBtn->node()); }));
  // The panel was last used with both buttons, so the failure has to hide the left one again. The
  // right one, which went back to the call before, now leads out.
  EXPECT_FALSE(Panel()->leftBtn->node().active());
  Tap(Panel()->rightBtn->node());
  EXPECT_TRUE(RunUntilHandBack(2));

  // A picture of the wrong size is such a failure.
  Reopen();
  // One more than the stated size is enough for the file no longer to match it.
  Open<FingerGuessingGameManager>("phone-call",
                                  [](TestDetails& call) { call.quesContents->bottombackground.size += 1; });
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("文件不正确047"));
  ASSERT_TRUE(RunUntil([] { return demo::CanTouch(Panel()->rightBtn->node()); }));
}

TEST_F(PhoneCalls, AnUprightModuleAndThenALandscapeOneDrawTheirOwnWay) {
  const auto shotSize = [&] {
    const auto path = data / "shot.png";
    EXPECT_TRUE(driver().SaveScreenshot(path));
    const auto picture = DecodePicture(*ReadFile(path));
    // A picture that cannot be decoded gives a default Vec2, so that the size check reports it.
    return picture ? Vec2(picture->width, picture->height) : Vec2();
  };
  Open<FingerGuessingGameManager>("phone-call");
  RunFor(1);
  EXPECT_EQ(shotSize(), Vec2(1080, 2340));
  Reopen();
  StartLesson("choice-first");
  ASSERT_TRUE(RunUntilScene("SingleChoice"));
  // The same screen turned on its side: the upright call before it must not leave its orientation
  // behind.
  EXPECT_EQ(shotSize(), Vec2(2340, 1080));
}

}  // namespace
}  // namespace tumbo
