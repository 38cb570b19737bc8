/*
 * Plays the jigsaw by dropping pieces into cells and pressing the submit button, then checks which
 * cell holds what, where the ticks and crosses appear and what is recorded. A placed piece carries
 * its own mark, while a hole left empty carries a cross itself. Cells are reached through
 * PuzzlesManager, so the lesson has to be open first, and the stored "PuzzleGame" value is set
 * before that to skip the tutorial.
 */
#include "engine/io/store.h"
#include "games/drag/puzzle_manager.h"
#include "tests/support/module/lesson_test.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using namespace testing;

// The first jigsaw has the decoys option0 and option3; option1 belongs in cell 8 and option2 in cell 2.
class PuzzleTest : public LessonTest {
 protected:
  void Open() {
    Prefs().SetInt("PuzzleGame", 1);
    Begin("jigsaw-animals");
    ASSERT_TRUE(RunUntilEvent(UIEventCode::GameStartPlayAudio));
  }

  DragItem& Piece(int index) { return *FindNode(fmt::format("option{}", index))->Get<DragItem>(); }
  // Cells count from 1, as the question's positions do, so cell 8 is entry 7 of the list.
  TargetItem& Cell(int number) { return *PuzzlesManager::Instance()->targetItems.at(number - 1); }
  void Drop(int piece, int cell) { ASSERT_TRUE(Do(demo::Drag(Piece(piece).node(), Cell(cell).node()))); }
  void Submit() { ASSERT_TRUE(Do(demo::Tap("SubmitBtn"))); }
};

TEST_F(PuzzleTest, ASecondPieceSendsTheFirstHomeAndAnEmptyHoleIsCrossed) {
  Open();
  EXPECT_THAT(demo::Visible<DragItem>(), SizeIs(4));
  Drop(0, 2);
  Drop(2, 2);
  // The evicted decoy needs this time to travel back to its place, which is the origin of its
  // parent.
  RunFor(0.6);
  EXPECT_THAT(Piece(0).node().position, IsAt(0, 0));

  Submit();
  EXPECT_TRUE(Cell(8).resultImg->isLive());
  EXPECT_EQ(Cell(8).resultImg->sprite(), Art("Common/Images/no"));
  EXPECT_EQ(Piece(2).resultImg->sprite(), Art("Common/Images/yes"));
  // Cell 1 is not a hole in this jigsaw, so there is nothing to mark.
  EXPECT_FALSE(Cell(1).resultImg->isLive());
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
}

TEST_F(PuzzleTest, APieceThatGrazesAHoleEvictsWithoutTakingItAndOneDraggedOutLeavesItEmpty) {
  Open();
  Drop(2, 2);
  // The centre is 0.6 of the width from the hole's centre: for a hole 200 wide that is 120 to the
  // right, 20 past its edge, while the piece still overlaps it.
  const Vec2 beside = demo::CenterOf(Cell(2).node()) + Vec2(Cell(2).node().worldBounds().size.x * 0.6f, 0);
  ASSERT_TRUE(Do(demo::DragBy(Piece(0).node(), beside - demo::CenterOf(Piece(0).node()))));
  EXPECT_FALSE(Cell(2).option);

  Drop(1, 8);
  // Cell 1 takes no piece, so the piece goes home, and cell 8 must have let go of it.
  Drop(1, 1);
  EXPECT_FALSE(Cell(8).option);
  EXPECT_THAT(Piece(1).node().position, IsAt(0, 0));

  // Taking the grazing piece away must not free a hole that it never held.
  Drop(2, 2);
  Drop(0, 1);
  Drop(1, 8);
  Submit();
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(PuzzleTest, EveryMarkSitsOnTheOuterSideOfItsPieceOffTheAnimalInTheMiddle) {
  // Moves option2 through holes on different sides of the board. Option1 is left out on purpose,
  // so that the empty cell 8 shows its cross in each round.
  for (const int hole : {2, 4, 6, 7}) {
    Reopen();
    Prefs().SetInt("PuzzleGame", 1);
    Begin("jigsaw-animals", [&](TestDetails& q) { q.quesContents->choiceList[2].position = std::to_string(hole); });
    ASSERT_TRUE(RunUntilEvent(UIEventCode::GameStartPlayAudio));
    Drop(2, hole);
    Submit();
    const Vec2 middle = PuzzlesManager::Instance()->mainImg->node().worldPosition();
    for (const auto& [name, mark] : {std::pair("piece", Piece(2).resultImg), std::pair("hole", Cell(8).resultImg)}) {
      ASSERT_TRUE(mark->isLive()) << name << " " << hole;
      const Rect holder = mark->node().parent()->worldBounds();
      EXPECT_TRUE(holder.Contains(mark->node().worldBounds().center())) << name << " " << hole;
      // The mark must be further from the middle than its holder's centre by more than a quarter
      // of the width, so by over 50 for a piece 200 wide.
      EXPECT_GT(glm::distance(mark->node().worldBounds().center(), middle),
                glm::distance(holder.center(), middle) + holder.size.x / 4)
          << name << " " << hole;
    }
  }
}

TEST_F(PuzzleTest, WithItsAnimationsOnTheBoardStillComesInAndLeaves) {
  main().bigAgeAniStop = false;
  Begin("jigsaw-animals");
  StartChildren();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

// On the first question the board and the pieces slide in during the second half of the curtain's rise, and the
// question is asked when both are done; a later question is asked while they slide.
TEST_F(PuzzleTest, TheBoardSlidesInAsTheCurtainRisesAndALaterQuestionIsAskedAtOnce) {
  main().bigAgeAniStop = false;
  Prefs().SetInt("PuzzleGame", 1);
  Begin("jigsaw-animals");
  const auto asked = [&](size_t times) { return Sent(UIEventCode::GameStartPlayAudio).size() == times; };
  ASSERT_TRUE(RunUntil([] { return PuzzlesManager::Instance() && CourseShell::Instance().alertPanel->introIsOver(); }));
  const float rise = 2;
  EXPECT_NEAR(Time([&] { return asked(1); }), rise, 0.15);

  StartChildren();
  ASSERT_TRUE(RunUntilQuestion(2));
  // Between two scenes the instance may be null, so the new board is awaited before its position
  // is read.
  ASSERT_TRUE(RunUntil([] { return PuzzlesManager::Instance().get() != nullptr; }));
  const float boardX = PuzzlesManager::Instance()->mainImgRect->position.x;
  EXPECT_LT(Time([&] { return asked(2); }), 0.3);
  // Frames passed while waiting for the question, and a changed x shows that the board was still
  // sliding.
  EXPECT_NE(PuzzlesManager::Instance()->mainImgRect->position.x, boardX);
}

TEST_F(PuzzleTest, PiecesThatFitNoBoardEndInTheQuitDialog) {
  // The element type is spelled out because the lambdas have different types. A board has nine
  // cells, so "10" lies outside it.
  for (const Edit& edit : std::initializer_list<Edit>{
           [](TestDetails& q) { q.quesContents->choiceNum = ""; },
           [](TestDetails& q) { q.quesContents->choiceList[0].position = "10"; },
           [](TestDetails& q) { q.quesContents->choiceList[0].position = "x"; },
       }) {
    Reopen();
    Begin("jigsaw-animals", edit);
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
    // The dialog comes up while the puzzle's own scene is the current one.
    EXPECT_EQ(scene(), "PuzzleGame");
  }
}

}  // namespace
}  // namespace tumbo
