#include "games/choice/sc_ok_button.h"
#include "tests/support/module/lesson_test.h"
#include "ui/common_ui_control.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(SortingRules, ADropFillsReplacesOrReturns) {
  constexpr std::optional<int> kNone;
  const struct {
    TileGroups before;
    int tile;
    std::optional<int> area, slot;
    Drop drop;
    TileGroups after;
  } kCases[] = {
      {{{{3, 4}, {}}}, 7, 0, kNone, Drop::Placed, {{{3, 4, 7}, {}}}},
      {{{{3, 4}, {7, 8}}}, 7, 0, kNone, Drop::Placed, {{{3, 4, 7}, {8}}}},
      {{{{3, 4}, {7, 8}}}, 7, 0, 1, Drop::Replaced, {{{3, 7}, {8}}}},
      {{{{3, 4, 5}, {}}}, 3, 0, 2, Drop::Replaced, {{{4, 3}, {}}}},
      {{{{3, 4}, {}}}, 3, 0, 0, Drop::Unchanged, {{{3, 4}, {}}}},
      {{{{3, 4}, {}}}, 3, 0, kNone, Drop::Unchanged, {{{3, 4}, {}}}},
      {{{{9}, {0, 1, 2, 3, 4}}}, 9, 1, kNone, Drop::AreaFull, {{{9}, {0, 1, 2, 3, 4}}}},
      {{{{3, 4, 5}, {}}}, 3, kNone, kNone, Drop::Outside, {{{4, 5}, {}}}},
  };
  for (auto [placed, tile, area, slot, drop, after] : kCases) {
    EXPECT_EQ(DropTile(placed, tile, area, slot), drop);
    EXPECT_EQ(placed, after);
  }
}

TEST(SortingRules, AreasAreGenerousExceptTowardsEachOther) {
  const std::array<Rect, 2> areas{Rect{{0, 0}, {100, 50}}, Rect{{110, 0}, {100, 50}}};
  const std::pair<Vec2, std::optional<int>> kCases[] = {{{-19, 25}, 0}, {{-20, 25}, {}}, {{101, 25}, {}},
                                                        {{229, 25}, 1}, {{150, 64}, 1},  {{50, -15}, {}}};
  for (const auto& [point, area] : kCases) EXPECT_EQ(AreaAt(point, areas, 10), area) << point.x;
}

TEST(SortingRules, EmptyListsAreAllowedAndImpossibleOnesAreNot) {
  EXPECT_EQ(ReadSortingAnswer({"", "1,3", "", ""}, 4)->phase1, (TileGroups{{{}, {0, 2}}}));
  EXPECT_FALSE(ReadSortingAnswer({"1", "2", "", ""}, 4)->phase2);
  EXPECT_EQ(ReadSortingAnswer({"1,2", "3", "", "2"}, 4)->phase2, (TileGroups{{{}, {1}}}));
  EXPECT_TRUE(IsAreaRight({1}, {}));
}

// An answer that names a tile the board does not have, or more tiles than an area holds, can only be got wrong, and
// is played. What is refused either has no numbers, needs more tiles than can ever be placed, or would lay out an
// answer past the ten slots after a second mistake.
TEST(SortingRules, OnlyAnAnswerThatCouldNeverBeConfirmedOrShownIsRefused) {
  const std::pair<std::array<std::string_view, 4>, bool> kCases[] = {
      {{"1,4,7", "2,3", "", ""}, true},
      {{"0", "", "", ""}, true},
      {{"1,2,3,4,5,6", "", "", ""}, true},
      {{"9", "-2147483648", "", ""}, true},
      {{"1,2,3,4,5,6", "", "1", "2"}, true},
      {{"1,2", "7", "1", "2"}, true},
      {{"1,2", "3", "1,9", "2"}, true},
      {{"1,2", "", "1,2,3,4,5,6", ""}, true},
      {{"1,2", "7,8", "1,2,3", "4,5,6"}, true},
      {{"1,x", "", "", ""}, false},
      {{"1,,3", "", "", ""}, false},
      {{"1,2,3,4", "5,6,7", "", ""}, false},
      {{"0", "2", "1", ""}, false},
      {{"11", "2", "1", ""}, false},
      {{"", "1,2,3,4,5,6", "", "1"}, false},
      {{"1,2", "3,4", "1,2,5,6,7", ""}, false},
  };
  for (const auto& [lists, played] : kCases) {
    EXPECT_EQ(ReadSortingAnswer(lists, 6).has_value(), played) << fmt::format("{}", fmt::join(lists, " / "));
  }
  EXPECT_FALSE(ReadSortingAnswer({"", "1,2,3,4,5,6", "", "7"}, kSortingTiles)) << "six in the area that is put away";
}

class SortingTest : public LessonTest {
 protected:
  // The lesson's second question, with fewer tiles: 0 and 1 against 2, and then 0 against 1.
  bool OpenTwoPhases() {
    Begin("choice-sorting", [this](TestDetails& question) {
      Borrow(2)(question);
      QuesContent& content = question.quesContents;
      content.choiceList.resize(4);
      content.answerFst1 = "1,2";
      content.answerFst2 = "3";
      content.answerSnd1 = "1";
      content.answerSnd2 = "2";
    });
    return RunUntilEvent(SCGameStartPlayAudio);
  }

  SCGameController& Game() { return *SCGameController::Instance(); }
  SCOKButton& Judge() { return *SCOKButton::Instance(); }
  Node& Tile(int tile) { return Game().choices.at(tile)->node(); }
  Node& Slot(int area, int slot) { return Game().areas.at(area).slots->node().child(slot); }

  void Put(std::initializer_list<int> tiles, int area) {
    for (const int tile : tiles) ASSERT_TRUE(Do(demo::Drag(Tile(tile), Game().areas.at(area).Caption->node())));
  }
  void PressConfirm() { ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(Judge().node())))); }
  bool Lies(int tile, int area, int slot) {
    return glm::distance(Tile(tile).worldPosition(), Slot(area, slot).worldPosition()) < 0.1f;
  }
};

// On a phone the confirm button stands at the right-hand side, its whole face well inside the screen's edge.
TEST_F(SortingTest, OnAPhoneTheConfirmButtonKeepsClearOfTheEdge) {
  constexpr float kMargin = 40;
  ASSERT_TRUE(OpenTwoPhases());
  RunFor(1);
  const Rect button = Judge().node().worldBounds();
  EXPECT_LE(button.max().x, settings.screen.width - kMargin) << "the button's right edge is at " << button.max().x;
  EXPECT_GT(button.min.x, settings.screen.width * 0.75f) << "the button left the right-hand side";
}

TEST_F(SortingTest, TilesTakeTheNextFreeSlotAndSendAnOccupantBackToTheTray) {
  ASSERT_TRUE(OpenTwoPhases());
  const Vec2 home = Tile(0).worldPosition();
  Put({0, 1}, 0);
  EXPECT_TRUE(Lies(0, 0, 0) && Lies(1, 0, 1));
  EXPECT_TRUE(IsPlaying("IntoAudio"));
  PressConfirm();
  EXPECT_FALSE(Judge().isDeciding());

  ASSERT_TRUE(Do(demo::Drag(Tile(3), Tile(0))));
  EXPECT_TRUE(Lies(3, 0, 0));
  EXPECT_EQ(Tile(0).worldPosition(), home);
  EXPECT_TRUE(IsPlaying("ReplaceAudio"));
}

TEST_F(SortingTest, WrongThenRightAndRightAgainIsOneRightRecord) {
  ASSERT_TRUE(OpenTwoPhases());
  Put({0}, 0);
  Put({1, 2}, 1);
  PressConfirm();
  EXPECT_TRUE(IsPlaying("Wrong1Audio") && Game().areas[0].Mistake->active());
  RunFor(1);
  Put({1}, 0);
  PressConfirm();
  ASSERT_TRUE(RunUntil([&] { return Game().Phase == 2; }, 1.1));
  EXPECT_EQ(Sent(SCGameStartPlayAudio).back().As<SCTopicAudio>().periodType, 1);
  EXPECT_THAT(Records(), IsEmpty());

  Put({0}, 0);
  Put({1}, 1);
  PressConfirm();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(SortingTest, TwoMistakesShowTheAnswerAndSpoilTheRecord) {
  ASSERT_TRUE(OpenTwoPhases());
  Put({2, 3}, 0);
  Put({0}, 1);
  PressConfirm();
  RunFor(1);
  PressConfirm();
  EXPECT_TRUE(IsPlaying("Wrong2Audio"));
  ASSERT_TRUE(RunUntil([&] { return Lies(1, 0, 1); }, 1.1));
  EXPECT_TRUE(Lies(0, 0, 0) && Lies(2, 1, 0));
  EXPECT_NEAR(Time([&] { return Game().Phase == 2; }), 5, 0.1);
  EXPECT_TRUE(!Tile(2).active() && Tile(3).active());

  Put({0}, 0);
  Put({1}, 1);
  PressConfirm();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
}

TEST_F(SortingTest, OnePhaseEndsAtItsFirstConfirmationWhateverIsTappedMeanwhile) {
  Begin("choice-sorting");
  ASSERT_TRUE(RunUntilEvent(SCGameStartPlayAudio));
  Put({0, 1, 2}, 0);
  Put({3, 4, 5}, 1);
  PressConfirm();
  Game().Release(0, Tile(0).worldPosition());
  PressConfirm();
  RunFor(5);
  EXPECT_THAT(Records(), ElementsAre(false));
  EXPECT_EQ(Question(), 2);
}

// From the second question on, the instruction is asked as the board comes, with no curtain to wait for.
TEST_F(SortingTest, TheSecondQuestionIsAskedAsItsBoardComes) {
  Begin("choice-sorting");
  ASSERT_TRUE(RunUntilEvent(SCGameStartPlayAudio));
  Put({0, 1, 2}, 0);
  Put({3, 4, 5}, 1);
  PressConfirm();
  ASSERT_TRUE(RunUntilQuestion(2));
  const double asked = Time([&] { return Sent(SCGameStartPlayAudio).size() == 2; });
  EXPECT_GE(asked, 0);
  EXPECT_LT(asked, 0.05);
  EXPECT_EQ(Sent(SCGameStartPlayAudio).back().As<SCTopicAudio>().periodType, 0);
}

// An answer that names a tile the board lacks is played: five tiles placed make the button ready, and the
// confirmation is judged wrong and reported like any other.
TEST_F(SortingTest, AnAnswerNamingAMissingTileIsJudgedWrongOnceFiveArePlaced) {
  Begin("choice-sorting", [](TestDetails& question) {
    QuesContent& content = question.quesContents;
    content.choiceList.resize(6);
    content.answerFst1 = "1,4,7";
    content.answerFst2 = "2,3";
    content.answerSnd1 = content.answerSnd2 = "";
  });
  ASSERT_TRUE(RunUntilEvent(SCGameStartPlayAudio));
  Put({0, 3}, 0);
  Put({1, 2}, 1);
  EXPECT_FALSE(Judge().OkButton->interactable) << "four tiles are not yet all that belong to an area";
  Put({5}, 0);
  EXPECT_TRUE(Judge().OkButton->interactable);
  PressConfirm();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
  EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
}

// Six tiles belong in the first area, which holds five: the phase can only be got wrong, and after the second mistake
// the answer is laid out with its sixth tile on the second area's first slot, beside that area's own tile.
TEST_F(SortingTest, AFirstAreaOfSixIsShownRunningOnIntoTheSecond) {
  Begin("choice-sorting", [this](TestDetails& question) {
    Borrow(2)(question);
    QuesContent& content = question.quesContents;
    content.choiceList.resize(7);
    content.answerFst1 = "1,2,3,4,5,6";
    content.answerFst2 = "7";
    content.answerSnd1 = "1";
    content.answerSnd2 = "2";
  });
  ASSERT_TRUE(RunUntilEvent(SCGameStartPlayAudio));
  Put({0, 1, 2, 3, 4}, 0);
  Put({6, 5}, 1);
  PressConfirm();
  RunFor(1);
  PressConfirm();
  EXPECT_TRUE(IsPlaying("Wrong2Audio"));
  ASSERT_TRUE(RunUntil([&] { return Lies(5, 1, 0) && Lies(6, 1, 0); }, 1.1));
  EXPECT_TRUE(Lies(0, 0, 0) && Lies(4, 0, 4));
  EXPECT_FALSE(Slot(1, 1).active());
  EXPECT_NEAR(Time([&] { return Game().Phase == 2; }), 5, 0.1);
  EXPECT_TRUE(Tile(5).active() && !Tile(6).active());

  Put({0}, 0);
  Put({1}, 1);
  PressConfirm();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
}

// The scripted child puts what an area of six cannot hold into the other one, is judged wrong and goes on, so that
// a round that meets such an answer judges the game and not its player.
TEST_F(SortingTest, AChildPlaysAnAreaOfSixToTheNextQuestion) {
  Begin("choice-sorting", [](TestDetails& question) {
    QuesContent& content = question.quesContents;
    content.choiceList.resize(8);
    content.answerFst1 = "1,2,3,4,5,6";
    content.answerFst2 = "7";
    content.answerSnd1 = content.answerSnd2 = "";
  });
  ASSERT_TRUE(Autoplay());
  ASSERT_THAT(Records(), testing::Not(IsEmpty()));
  EXPECT_FALSE(Records().front());
}

// A sorting answer that names no tile ends the question in the data dialog before it is asked: the board does not
// open behind the dialog, and its question does not play.
TEST_F(SortingTest, AnAnswerNamingNoTileEndsInTheDialogWithNothingAskedBehindIt) {
  Begin("choice-sorting", [](TestDetails& question) { question.quesContents->answerFst1 = "1,x"; });
  ASSERT_TRUE(RunUntilEvent(NetErrorQuit));
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络数据异常"));
  RunFor(10);
  EXPECT_THAT(Sent(SCGameStartPlayAudio), IsEmpty()) << "the question is asked behind the dialog";
  EXPECT_THAT(Records(), IsEmpty());
}

}  // namespace
}  // namespace tumbo
