#include "engine/io/store.h"
#include "games/drag/puzzle_manager.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {
namespace {

using namespace testing;

// The first jigsaw has the decoys option0 and option3; option1 belongs in cell 8 and option2 in cell 5.
class PuzzleTest : public LessonTest {
 protected:
  void Open() {
    Prefs().SetInt("PuzzleGame", 1);
    Begin("jigsaw-animals");
    ASSERT_TRUE(RunUntilEvent(UIEventCode::GameStartPlayAudio));
  }

  DragItem& Piece(int index) { return *FindNode(fmt::format("option{}", index))->Get<DragItem>(); }
  TargetItem& Cell(int number) { return *PuzzlesManager::Instance()->targetItems.at(number - 1); }
  void Drop(int piece, int cell) { ASSERT_TRUE(Do(demo::Drag(Piece(piece).node(), Cell(cell).node()))); }
  void Submit() { ASSERT_TRUE(Do(demo::Tap("SubmitBtn"))); }
};

TEST_F(PuzzleTest, ASecondPieceSendsTheFirstHomeAndAnEmptyHoleIsCrossed) {
  Open();
  EXPECT_THAT(demo::Visible<DragItem>(), SizeIs(4));
  Drop(0, 5);
  Drop(2, 5);
  RunFor(0.6);
  EXPECT_THAT(Piece(0).node().position, IsAt(0, 0));

  Submit();
  EXPECT_TRUE(Cell(8).resultImg->isLive());
  EXPECT_EQ(Cell(8).resultImg->sprite(), Art("Common/Images/no"));
  EXPECT_EQ(Piece(2).resultImg->sprite(), Art("Common/Images/yes"));
  EXPECT_FALSE(Cell(1).resultImg->isLive());
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
}

TEST_F(PuzzleTest, APieceThatGrazesAHoleEvictsWithoutTakingItAndOneDraggedOutLeavesItEmpty) {
  Open();
  Drop(2, 5);
  const Vec2 beside = demo::CenterOf(Cell(5).node()) + Vec2(Cell(5).node().worldBounds().size.x * 0.6f, 0);
  ASSERT_TRUE(Do(demo::DragBy(Piece(0).node(), beside - demo::CenterOf(Piece(0).node()))));
  EXPECT_FALSE(Cell(5).option);

  Drop(1, 8);
  Drop(1, 1);
  EXPECT_FALSE(Cell(8).option);
  EXPECT_THAT(Piece(1).node().position, IsAt(0, 0));

  // Taking the grazing piece away must not free a hole that it never held.
  Drop(2, 5);
  Drop(0, 1);
  Drop(1, 8);
  Submit();
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(PuzzleTest, WithItsAnimationsOnTheBoardStillComesInAndLeaves) {
  main().bigAgeAniStop = false;
  Begin("jigsaw-animals");
  StartChildren();
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(PuzzleTest, PiecesThatFitNoBoardEndInTheQuitDialog) {
  for (const Edit& edit : std::initializer_list<Edit>{
           [](TestDetails& q) { q.quesContents->choiceNum = ""; },
           [](TestDetails& q) { q.quesContents->choiceList[0].position = "10"; },
           [](TestDetails& q) { q.quesContents->choiceList[0].position = "x"; },
       }) {
    Reopen();
    Begin("jigsaw-animals", edit);
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
    EXPECT_EQ(scene(), "PuzzleGame");
  }
}

}  // namespace
}  // namespace tumbo
