/*
 * Drags pieces about in the card game and in the picture games for younger children, and checks
 * where the pieces end up, how answers are judged and when hints, sounds and dialogs come.
 * Verdicts travel two ways that the tests keep apart: Stars() collects what was shown to the
 * child, Records() what was reported. The helpers reach into the live scene through its
 * controllers, so a lesson has to be open before they are called. The stored "DragGame" value
 * marks the tutorial as seen, and tests that set it do so before the lesson opens.
 */
#include "games/drag/drag_game.h"

#include "assets/load_resources.h"
#include "engine/io/store.h"
#include "games/drag/drag_small_game.h"
#include "tests/support/module/lesson_test.h"
#include "ui/alert_panel.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using namespace testing;
using enum UIEventCode;

class DragGameTest : public LessonTest {
 protected:
  // Up to the moment at which the first question is asked.
  void Open(std::string_view lesson, Edit edit = {}) {
    Begin(lesson, std::move(edit));
    // A failed assertion inside a helper ends the helper alone; the calling test goes on with its
    // next line.
    ASSERT_TRUE(RunUntilEvent(GameStartPlayAudio));
  }

  // With duplicate keys the first piece found wins. When nothing has the key, the index equals the
  // number of pieces and at() throws instead of reading past the end.
  template <class Piece = Draggable>
  Node& WithKey(int key) {
    const auto pieces = SceneRoot().AllBelow<Piece>();
    const auto found = std::ranges::find_if(pieces, [&](const Piece* piece) { return piece->key == key; });
    return pieces.at(found - pieces.begin())->node();
  }

  ShowCardNumItem& Card(int index) { return *DragGameController::Instance()->cards.at(index); }
  Node& MainArea() { return *SmallAgeDragGame::Instance()->mainGroupTransform; }
  Node& Cell(int key) { return *MainArea().Find(fmt::format("mask/ImageGroup/{}", key)); }
  void Drop(int key, Node& target) { ASSERT_TRUE(Do(demo::Drag(WithKey(key), target))); }
  // Verdicts in the order in which they were sent, with those that were not reported among them.
  std::vector<bool> Stars() {
    std::vector<bool> verdicts;
    for (const EventData& verdict : Sent(AswerRightShowStar)) verdicts.push_back(verdict.As<bool>());
    return verdicts;
  }
};

// In "drag-cards" the rabbit wants 3 and the cat 1.
TEST_F(DragGameTest, AWrongAnswerIsMarkedReportedAndLeftBehindAndOnlyTheFirstPlayHasATutorial) {
  Open("drag-cards");
  EXPECT_THAT(Sent(NoviceVideoEnd), SizeIs(1));
  // This is right, but one filled card is not yet an answer: nothing is recorded until the second
  // drop fills the board. Each card is then coloured by its own result, while the record covers
  // both together.
  Drop(3, Card(0).node());
  EXPECT_THAT(Records(), IsEmpty());
  Drop(2, Card(1).node());
  EXPECT_EQ(Card(0).card_select_yesOrNo_bg->color, Color::Hex(0x55dbcb));
  EXPECT_EQ(Card(1).card_select_yesOrNo_bg->color, Color::Hex(0xff8c82));
  EXPECT_THAT(Records(), ElementsAre(false));
  EXPECT_EQ(Prefs().GetInt("DragGame"), 1);
  // The lesson then gives the next question's files 0.2 s to settle.
  EXPECT_NEAR(Time([&] { return Question() == 2; }), 1.2, 0.2);

  // The tutorial would come before the second question is asked, so the count is taken at that
  // moment and must still be one.
  ASSERT_TRUE(RunUntil([&] { return Sent(GameStartPlayAudio).size() == 2; }));
  EXPECT_THAT(Sent(PlayNoviceTutorial), SizeIs(1));
}

TEST_F(DragGameTest, TheFirstQuestionIsAskedAMomentAfterTheIntroAndTouchesAreFreeMeanwhile) {
  Prefs().SetInt(Defines::DragGame, 1);
  Begin("drag-cards");
  ASSERT_TRUE(RunUntil([&] { return DragGameController::Instance().get() != nullptr; }));
  RunFrames(2);
  EXPECT_FALSE(CourseShell::Instance().raycast->active());
  const float intro = CourseShell::Instance().alertPanel->audioTimeLen;
  // With no intro length the check below would measure the pause alone. An intro of 3 s puts the
  // question at 4.5 s.
  ASSERT_GT(intro, 0);
  EXPECT_NEAR(Time([&] { return !Sent(GameStartPlayAudio).empty(); }), intro + 1.5, 0.1);
}

TEST_F(DragGameTest, AChoiceCanBeTakenBackAndOneLeftOnAFullCardTakesItsPlace) {
  Prefs().SetInt("DragGame", 1);
  Open("drag-cards");
  // Both places are read before the first drag, as a piece's position changes once it lies on a
  // card.
  const Vec2 home = WithKey(2).worldPosition(), otherHome = WithKey(1).worldPosition();
  Drop(2, Card(0).node());
  Drop(1, Card(0).node());
  EXPECT_EQ(Card(0).haveNum, 2);
  // The card kept 2, and 1 was left lying over it. Dragged off to the side, 1 returns to its own
  // place and the card is not affected.
  ASSERT_TRUE(Do(demo::DragBy(WithKey(1), {-600, 0})));
  EXPECT_THAT(WithKey(1).worldPosition(), IsAt(otherHome.x, otherHome.y));

  // Here 3 waits on top of the full card. The tap on the card sends 2 home, and 3 moves in without
  // being dragged again, which makes the answer right once 1 is on the other card.
  Drop(3, Card(0).node());
  ASSERT_TRUE(Do(demo::Tap(Card(0).card_select_Btn->node())));
  RunFor(0.1);
  EXPECT_THAT(WithKey(2).worldPosition(), IsAt(home.x, home.y));
  EXPECT_EQ(Card(0).haveNum, 3);
  Drop(1, Card(1).node());
  EXPECT_THAT(Records(), ElementsAre(true));
}

// A choice let go where it overlaps a card but lies beside it stays there; taken up again and let go elsewhere, it
// goes back to its own place in the list.
TEST_F(DragGameTest, AChoiceLeftLyingBesideACardGoesBackToItsPlaceInTheList) {
  Prefs().SetInt("DragGame", 1);
  Open("drag-cards");
  const Vec2 home = WithKey(2).worldPosition();
  const Rect card = Card(0).node().worldBounds();
  // The centre lies a quarter of the choice's width outside the card, so a choice 200 wide is
  // centred 50 to the left of the edge and still covers 50 of the card.
  const Vec2 beside{card.min.x - WithKey(2).worldBounds().size.x / 4, card.center().y};
  ASSERT_TRUE(Do(demo::DragBy(WithKey(2), beside - demo::CenterOf(WithKey(2)))));
  RunFor(0.1);
  ASSERT_EQ(Card(0).haveNum, 0);
  ASSERT_GT(glm::distance(WithKey(2).worldPosition(), home), 100) << "it did not stay where it was let go";
  ASSERT_TRUE(Do(demo::DragBy(WithKey(2), {0, -500})));
  RunFor(0.1);
  EXPECT_THAT(WithKey(2).worldPosition(), IsAt(home.x, home.y));
}

TEST_F(DragGameTest, AfterAWrongAnswerTheCardsGiveTheirChoicesBack) {
  Open("drag-cards");
  // An empty slot shows the plain card face in its brown-grey tint, and nothing on it.
  const auto showsEmptyFace = [](const ShowCardNumItem& card) {
    return card.slot.mainImg->sprite() == LoadResources::ins().SelectItem_BG &&
           card.slot.mainImg->color == Color::Hex(0xab9783);
  };
  EXPECT_TRUE(showsEmptyFace(Card(0)));
  // Only the last question stays long enough.
  main().testDetails.resize(1);
  Drop(1, Card(0).node());
  EXPECT_EQ(Card(0).slot.mainImg->color, kWhite) << "the choice's own picture is shown untinted";
  Drop(2, Card(1).node());
  EXPECT_NEAR(Time([&] { return Card(0).haveNum == 0 && Card(1).haveNum == 0; }), 3, 0.2);
  // All three choices are on offer again, the two that were placed and the one that was not.
  EXPECT_THAT(demo::Visible<SelectAreaItem>(), SizeIs(3));
  EXPECT_TRUE(showsEmptyFace(Card(0)) && showsEmptyFace(Card(1)));
}

TEST_F(DragGameTest, WithItsAnimationsOnTheBoardStillComesInAndLeaves) {
  // Cleared before Begin, so that the board's entrance runs with the flag off as well as its exit.
  main().bigAgeAniStop = false;
  Begin("drag-cards");
  StartChildren();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
  EXPECT_THAT(Sent(CurrentGameEndAni), SizeIs(1));
}

// The second question of "drag-small-right" has the sub-type 2, and 1 is right.
TEST_F(DragGameTest, AWrongOptionThatSlipsFromTheHandCostsAStarButIsNotReported) {
  Open("drag-small-right", Borrow(2));
  ASSERT_TRUE(Do(demo::DragBy(WithKey(2), {-250, 0})));
  EXPECT_THAT(WithKey(2).position, IsAt(0, 0));
  EXPECT_THAT(Stars(), ElementsAre(false));
  EXPECT_THAT(Records(), IsEmpty());

  Drop(1, MainArea());
  EXPECT_THAT(Records(), ElementsAre(true));
  // The star for the right drop may come later than its record, so the stars are read again after
  // the change of question.
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Stars(), ElementsAre(false, true));
}

// Each option tells the service how its first drop on the picture went. In the third question, 2 is right of three.
TEST_F(DragGameTest, EachOptionThatReachesThePictureIsReportedOnce) {
  // Repeated drops are the point of this table: 1, 1, 2 gives false, true because the second 1
  // adds nothing, and 1, 3, 1, 2 gives false, false, true.
  const struct {
    int question;
    std::vector<int> drops;
    std::vector<bool> records;
  } cases[] = {
      {1, {1, 2}, {false, true}},
      {1, {1, 1, 2}, {false, true}},
      {3, {1, 3, 1, 2}, {false, false, true}},
      {3, {2}, {true}},
  };
  for (const auto& c : cases) {
    Reopen();
    Open("drag-small-right", Borrow(c.question));
    for (const int key : c.drops) {
      ASSERT_TRUE(Do(demo::DragBy(WithKey(key), {0, 180})));
      // The drags are relative to where the option lies, so a refused one needs time to get back
      // before it is taken up again.
      RunFor(1.1);
    }
    ASSERT_TRUE(RunUntilQuestion(2));
    EXPECT_EQ(Records(), c.records) << c.question << ": " << testing::PrintToString(c.drops);
  }
}

TEST_F(DragGameTest, AnOptionThatHasSlippedIsNotReportedWhenItReachesThePictureAfterAll) {
  Open("drag-small-right");
  ASSERT_TRUE(Do(demo::DragBy(WithKey(1), {-250, 0})));
  RunFor(1.1);
  ASSERT_TRUE(Do(demo::DragBy(WithKey(1), {0, 180})));
  Drop(2, MainArea());
  // Both lost stars belong to option 1, one for the slip and one for reaching the picture. The
  // single record is that of option 2, because the slip used up the first option's report.
  EXPECT_THAT(Stars(), ElementsAre(false, false));
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(DragGameTest, FourCellsHaveToBeFilledEvenAfterAWrongFirstDrop) {
  Open("drag-small-shadows", Borrow(2));
  Drop(1, Cell(2));
  EXPECT_THAT(Records(), ElementsAre(false));
  for (const int key : {1, 2, 3}) Drop(key, Cell(key));
  // Three of the four cells are right by now. The wait shows that no further verdict comes while
  // the last one is empty.
  RunFor(3);
  EXPECT_THAT(Stars(), ElementsAre(false));
  Drop(4, Cell(4));
  ASSERT_TRUE(RunUntilQuestion(2));
  // The wrong first drop has settled the result, and completing the picture adds no second record.
  EXPECT_THAT(Records(), ElementsAre(false));
}

TEST_F(DragGameTest, TheChosenPresentPicksTheReactionAndAnAnimationWithoutOpeningStillAsks) {
  const auto playing = [&] {
    return MainArea().Find("mask/MainImg/default_SkeletonData")->Get<SkeletonView>()->Current().name();
  };
  // Counts the questions asked since the lesson opened, so it holds at once if that number has
  // already been reached.
  const auto asked = [&](size_t times) { return RunUntil([&] { return Sent(GameStartPlayAudio).size() == times; }); };
  Open("drag-small-animated");
  Drop(2, MainArea());
  EXPECT_EQ(playing(), "soccer");

  ASSERT_TRUE(asked(2));
  EXPECT_EQ(playing(), "idle");
  Drop(2, MainArea());
  EXPECT_EQ(playing(), "red_car");
  EXPECT_NEAR(Time([&] { return Stars().size() == 2; }), 2.1, 0.15);

  ASSERT_TRUE(asked(3));
  Drop(2, MainArea());
  EXPECT_EQ(playing(), "airplane");
}

TEST_F(DragGameTest, TheOpeningAnimationFollowsTheIntroClosely) {
  Begin("drag-small-animated");
  const auto figure = [] {
    const Node* found = FindNode("default_SkeletonData");
    return found ? found->Get<SkeletonView>() : nullptr;
  };
  ASSERT_TRUE(RunUntil([&] { return figure() != nullptr; }));
  const float intro = CourseShell::Instance().alertPanel->audioTimeLen;
  ASSERT_GT(intro, 0);
  // The name is taken from the skeleton itself, whose first animation is the opening. With an
  // intro of 3 s it has to start between 4.0 and 4.2 s.
  const std::string opening = figure()->data()->animations.front().name;
  EXPECT_NEAR(Time([&] { return figure()->Current().name() == opening; }), 1 + intro + 0.1, 0.1);
}

TEST_F(DragGameTest, AChildWhoDoesNothingIsShownWhatToDragWhere) {
  Open("drag-small-right");
  // The hint carries two points, first the picture to drag to and then the right option to drag.
  ASSERT_TRUE(RunUntilEvent(UseAudioRemind));
  EXPECT_THAT(Sent(UseAudioRemind).front().As<std::vector<Vec2>>(),
              ElementsAre(MainArea().worldPosition(), WithKey(2).worldPosition()));
}

// The question heard again starts the wait for the first hint afresh: one hand comes, the wait's length after it.
TEST_F(DragGameTest, TheQuestionHeardAgainRestartsTheWaitForTheFirstHint) {
  Open("drag-small-right");
  ASSERT_TRUE(RunUntil([&] { return std::ranges::any_of(Sent(StartVolumeOver), &EventData::As<bool>); }));
  // These two seconds tell the waits apart: if the first one were still running, the hint would
  // come 2 s too early, far outside the tolerance.
  RunFor(2);
  DispatchUIEvent(StartVolumeOver, true);
  EXPECT_NEAR(Time([&] { return !Sent(UseAudioRemind).empty(); }), Defines::FirstShowTime(), 0.1);
  RunFor(1);
  EXPECT_THAT(Sent(UseAudioRemind), SizeIs(1));
}

TEST_F(DragGameTest, NoHandPointsAtAnOptionThatHasBeenPlaced) {
  Open("drag-small-right");
  ASSERT_TRUE(RunUntilEvent(StartVolumeOver));
  // The drop falls two seconds before the hint is due, which leaves a wait that was not cancelled
  // the chance to show itself.
  RunFor(Defines::FirstShowTime() - 2);
  Drop(2, MainArea());
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Sent(UseAudioRemind), IsEmpty());
}

TEST_F(DragGameTest, AnOlderChildIsPromptedOnceTheQuestionHasBeenAskedUntilItBegins) {
  for (const char* lesson : {"drag-cards", "jigsaw-animals", "flip-pairs", "line-pairs"}) {
    Reopen();
    Open(lesson);
    EXPECT_THAT(Sent(OldAgeRemind), IsEmpty()) << lesson;
    EXPECT_TRUE(RunUntilEvent(OldAgeRemind, 10)) << lesson;
    // Forgets what came before the child's first move, so that the closing event found below was
    // caused by it.
    events.clear();
    StartChildren();
    // The wait ends on whichever comes first, a closed prompt or a record. A record at this point
    // means that the prompt stayed up until the answer.
    ASSERT_TRUE(RunUntil([&] { return !Sent(CloseOldAgeRemind).empty() || !Records().empty(); }));
    EXPECT_THAT(Records(), IsEmpty()) << lesson;
  }
}

// A kind of board that the game does not have lays everything out at no size: the child hears the question, is shown
// where the hand would go, and leaves by the return button.
TEST_F(DragGameTest, AnUnknownSubTypeAsksItsQuestionOverNothingToDrag) {
  for (const char* subType : {"15", "0", "two"}) {
    Reopen();
    Open("drag-small-right", [=](TestDetails& q) { q.subType = subType; });
    EXPECT_EQ(MainArea().worldBounds().size, Vec2(0)) << subType;
    for (const SmallAgeDragGameItem* option : SceneRoot().AllBelow<SmallAgeDragGameItem>()) {
      EXPECT_EQ(option->node().worldBounds().size, Vec2(0)) << subType;
    }
    ASSERT_TRUE(RunUntilEvent(UseAudioRemind)) << subType;
    EXPECT_THAT(Texts(NetErrorQuit), IsEmpty()) << subType;
    ASSERT_TRUE(Do(demo::Tap(CourseShell::Instance().returnBtn)));
    RunFor(1.5);
    ASSERT_TRUE(Do(demo::Tap(AlertPanel::Instance()->confirmBtn->node())));
    EXPECT_TRUE(RunUntilHandBack()) << subType;
    EXPECT_THAT(Records(), IsEmpty()) << subType;
  }
}

// Choices without their keys, and a toddler's question with only the right option: a child who means to answer wrong
// still makes a move, and the lesson is played to its end.
TEST_F(DragGameTest, TheScriptedChildrenMoveWhereNoPieceFitsTheirPlan) {
  // Keys of 0 leave no choice that matches what a card wants. In the other lesson 2 is right, so
  // taking away the first choice leaves nothing wrong to drag.
  const std::pair<const char*, Edit> cases[] = {
      {"drag-cards",
       [](TestDetails& q) { std::ranges::for_each(q.quesContents->choiceList, [](auto& c) { c.key = 0; }); }},
      {"drag-small-right",
       [](TestDetails& q) { q.quesContents->choiceList.erase(q.quesContents->choiceList.begin()); }},
  };
  for (const auto& [lesson, edit] : cases) {
    Reopen();
    Begin(lesson, edit);
    EXPECT_TRUE(Autoplay("w")) << lesson;
    EXPECT_THAT(Texts(NetErrorQuit), IsEmpty()) << lesson;
  }
}

TEST_F(DragGameTest, AQuestionThatCannotBePlayedEndsInTheQuitDialog) {
  const struct {
    const char* lesson;
    Edit edit;
    // Rows without a text of their own expect this one. The last row, which changes the type,
    // names another.
    const char* text = "网络数据异常";
  } cases[] = {
      {"drag-cards", [](TestDetails& q) { q.quesContents->choiceList.pop_back(); }},
      {"drag-small-right", [](TestDetails& q) { q.quesContents->answer = "7"; }},
      {"drag-small-shadows", [](TestDetails& q) { q.quesContents->choiceList.pop_back(); }},
      // Three cells and two pieces.
      {"drag-small-shadows",
       [](TestDetails& q) { q.quesContents->answerList.push_back(q.quesContents->answerList[0]); }},
      {"drag-small-right", [](TestDetails& q) { q.quesContents->type = "1"; }, "资源加载错误002"},
  };
  for (const auto& c : cases) {
    Reopen();
    Begin(c.lesson, c.edit);
    ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
    EXPECT_THAT(Texts(NetErrorQuit), ElementsAre(c.text));
  }
}

}  // namespace
}  // namespace tumbo
