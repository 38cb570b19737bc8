/*
 * Checks the rules of play on small drawn boards: what scores, where a piece fits, how the
 * computer moves and how runs are marked. Cells are numbered row by row from 0, so the cell below
 * is the number plus the column count. Board finds runs and lays pieces, Opponent proposes moves
 * to a callback that does the laying, and Marks works on the runs Board reports. The order of
 * calls on Marks matters: the same run gives other results after ageing or a take-back.
 */
#include <gmock/gmock.h>

#include "games/logicfour/marks.h"
#include "games/logicfour/opponent.h"

namespace tumbo::logicfour {
namespace {

using testing::ElementsAre;
using testing::Pair;

// A board drawn row by row: '.' empty, 'c' the computer, 'k' the child, '#' blocked.
Board Draw(int columns, std::string_view rows) {
  std::vector<int> cells;
  for (const char mark : rows) {
    if (mark == ' ') continue;
    cells.push_back(mark == 'c' ? kComputer : mark == 'k' ? kChild : mark == '#' ? 3 : kEmpty);
  }
  // The row count comes from the number of marks, so spaces are only for the reader and a drawing
  // must fill its last row.
  return Board(static_cast<int>(cells.size()) / columns, columns, cells);
}

Board Empty(int rows = 8, int columns = 10) { return Board(rows, columns, std::vector<int>(rows * columns, kEmpty)); }

TEST(LogicFourBoard, RunsScoreOnceEachAndEndAtTheEdges) {
  const struct {
    const char* name;
    int columns;
    std::string_view rows;
    // Length beyond four adds nothing, so eight in line score 1. In kkkkckkkk the computer's cell
    // ends one run and lets a second begin, which makes 2.
    int childScore;
  } kCases[] = {
      {"four in a row", 10, "kkkk...... .......... .......... ..........", 1},
      {"eight in a row", 10, "kkkkkkkk.. .......... .......... ..........", 1},
      {"four, a computer cell, four", 10, "kkkkckkkk. .......... .......... ..........", 2},
      {"a row and a column that cross", 6, "kkkk.. k..... k..... k.....", 2},
      {"a diagonal each way", 5, "k...k .k.k. ..k.. .k.k. k...k", 2},
      {"three and a block", 6, "kkk#kk k..... ...... ......", 0},
      // The diagonal from the right edge would go on from the left edge of the next row if cells were numbers.
      {"a diagonal across the edge", 5, "...k. ....k k.... .k...", 0},
      {"down-left across the edge", 5, ".k... k.... ....k ...k.", 0},
      {"a column longer than the board is wide", 2, "k. k. k. k. .. ..", 1},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(Draw(row.columns, row.rows).Score(kChild), row.childScore) << row.name;
  }
  // Cell 0 belongs to both runs: a cell used in one direction still counts in another.
  EXPECT_THAT(Draw(6, "kkkk.. k..... k..... k.....").Runs(kChild),
              ElementsAre(logicfour::Run{{0, 1, 2, 3}, kRow}, logicfour::Run{{0, 6, 12, 18}, kColumn}));
  // With 5 columns a step down-left adds 4. The diagonal goes on to cell 20, but a run lists just
  // its first four cells.
  EXPECT_EQ(Draw(5, "k...k .k.k. ..k.. .k.k. k...k").Runs(kChild)[1], (logicfour::Run{{4, 8, 12, 16}, kDownLeft}));
}

TEST(LogicFourBoard, APieceFitsOnlyOnTwoEmptyCellsOnTheBoard) {
  Board board = Draw(4, ".... .c#. ....");
  const struct {
    // The rotation says where the partner lies from the anchor: 0 right, 90 up, 180 left, 270
    // down. With 4 columns, anchor 8 at 90 reaches cell 4, while anchor 3 at 0 would leave the
    // board.
    int anchor, rotation;
    bool fits;
  } kCases[] = {
      {0, 0, true},   {3, 0, false}, {0, 90, false}, {0, 180, false}, {4, 180, false}, {8, 270, false},
      {0, 270, true}, {4, 0, false}, {8, 90, true},  {3, 270, true},  {11, 90, true},  {6, 0, false},
  };
  for (const auto& row : kCases)
    EXPECT_EQ(board.Fits(row.anchor, row.rotation), row.fits) << row.anchor << "@" << row.rotation;
  // Laying fills the partner too, so cell 4 is now the child's and the computer's try on the same
  // two cells is refused.
  EXPECT_TRUE(board.Lay(0, 270, kChild));
  EXPECT_EQ(board.At(4), kChild);
  EXPECT_FALSE(board.Lay(4, 90, kComputer));
}

TEST(LogicFourBoard, TheGameGoesOnWhileTwoEmptyNeighboursRemain) {
  EXPECT_TRUE(Draw(3, "c.c k.k ..k").HasFreePair());
  EXPECT_FALSE(Draw(3, "c.c kck .k.").HasFreePair());
  // Five cells are empty, but they touch only at their corners, and a piece needs two that share a
  // side.
  EXPECT_FALSE(Draw(3, ".c. c.c .c.").HasFreePair());
  const struct {
    // Two cells make a piece, and the first player gets the odd one: 14 cells are 7 pieces, split
    // 4 and 3. A fifteenth cell changes nothing.
    int empty, first, other;
  } kCounts[] = {{80, 20, 20}, {14, 4, 3}, {15, 4, 3}, {16, 4, 4}, {1, 0, 0}};
  for (const auto& row : kCounts) {
    EXPECT_THAT(CountPieces(row.empty), testing::FieldsAre(row.first, row.other)) << row.empty;
  }
}

TEST(LogicFourBoard, NeighboursCountOnTheAnchorsOwnLinesAndOnlyWhereThePieceFits) {
  const Board board = Draw(5, "c.c.c ..... c.... ...c. ..c..");
  EXPECT_EQ(board.Neighbours(6, 270, kComputer, 1), 3);  // 0 and 2 above, 10 down-left
  // Cell 12 between 6 and 18 is empty, so a gap does not stop the count within the given distance.
  EXPECT_EQ(board.Neighbours(6, 270, kComputer, 2), 4);  // and 18 two down-right
  EXPECT_EQ(board.Neighbours(1, 180, kComputer, 1), 0);  // its partner would be a computer cell
  EXPECT_EQ(board.Neighbours(5, 0, kComputer, 1), 2);    // 0 and 10, but not 4 at the end of the row above
  const auto read = Board::Read("2", "2", {"0", "1", "2", "3"});
  ASSERT_TRUE(read);
  EXPECT_EQ(read->At(3), 3);
  // Reading fails as a whole: four cells cannot fill 2 by 3, and a size or cell that is no number
  // gives no board either.
  EXPECT_FALSE(Board::Read("2", "3", {"0", "1", "2", "3"}));
  EXPECT_FALSE(Board::Read("2", "x", {"0", "1"}));
  EXPECT_FALSE(Board::Read("1", "2", {"0", "?"}));
}

// Lays the computer's choices on the board it plays on, as the game does.
struct Table {
  Board board = Empty();
  // Must stay declared before opponent, whose initialiser uses it: members are initialised in the
  // order of their declaration.
  int laid = 0;
  Opponent opponent{laid};

  std::pair<int, int> Turn(std::string_view difficulty, int draw = 0) {
    // Stays at -1, -1 when no proposal could be laid, so a test cannot mistake a missing move for
    // a real one.
    std::pair<int, int> move{-1, -1};
    laid = 0;
    opponent.Turn(board, difficulty, draw, [&](int cell, int rotation) {
      // A rotation of 360 leaves the direction open: the turns are tried in the order of
      // kRotations and the first that fits is laid.
      for (const int turn :
           rotation == 360 ? std::vector<int>(kRotations.begin(), kRotations.end()) : std::vector<int>{rotation}) {
        if (const auto partner = board.Partner(cell, turn); partner && board.Lay(cell, turn, kComputer)) {
          move = {cell, *partner};
          ++laid;
          return true;
        }
      }
      // Tells the opponent that nothing was laid at this cell.
      return false;
    });
    return move;
  }
};

TEST(LogicFourOpponent, EachLevelChoosesItsMoveOnAFreshBoard) {
  const struct {
    const char* name;
    std::vector<int> computer;
    const char* difficulty;
    // Picks where the easiest levels start searching: 0 the first cell, 1 the last, 2 the middle,
    // which is cell 40 of 80.
    int draw;
    // Anchor, then partner. From the last cell the piece is 79 and 69, since nothing lies to the
    // right of 79 and the cell above is free.
    std::pair<int, int> move;
    int score;
  } kCases[] = {
      {"the middle level completes the first run it finds", {33, 34}, "2", 0, {31, 32}, 1},
      {"the hardest level completes it beside most of its own", {33, 34}, "3", 0, {35, 36}, 1},
      {"the middle level lays beside its only piece", {44}, "2", 0, {33, 34}, 0},
      {"the hardest level too", {44}, "3", 0, {33, 34}, 0},
      {"the easiest level from the first cell", {}, "0", 0, {0, 1}, 0},
      {"from the last cell", {}, "0", 1, {79, 69}, 0},
      {"from the middle", {}, "1", 2, {40, 41}, 0},
      {"any other level plays as the easiest", {33, 34}, "", 0, {0, 1}, 0},
  };
  for (const auto& row : kCases) {
    Table table;
    // Set fills one cell, so a case can start from a lone computer cell such as 44, which laying a
    // two-cell piece could not produce.
    for (const int cell : row.computer) table.board.Set(cell, kComputer);
    EXPECT_EQ(table.Turn(row.difficulty, row.draw), row.move) << row.name;
    EXPECT_EQ(table.board.Score(kComputer), row.score) << row.name;
  }
}

TEST(LogicFourOpponent, TheMiddleLevelLaysItsBestAgainAfterATakeBack) {
  Table table;
  for (const int cell : {33, 34}) table.board.Set(cell, kComputer);
  ASSERT_EQ(table.Turn("2"), std::pair(31, 32));
  // The board is changed behind the opponent's back, so whatever it remembers of its best move
  // outlives the take-back.
  table.board.Set(31, kEmpty);
  table.board.Set(32, kEmpty);
  EXPECT_EQ(table.Turn("2"), std::pair(31, 32));
  // Nothing beats the game's best now, and its cells are taken: the neighbour count decides.
  EXPECT_EQ(table.Turn("2"), std::pair(22, 23));
  EXPECT_EQ(table.opponent.bestScore().score, 1);
}

TEST(LogicFourOpponent, AFullBoardGetsNoPieceButEveryCellIsTried) {
  Board full = Draw(3, "c.c kck .k.");
  const int laid = 0;
  Opponent opponent{laid};
  int tries = 0;
  // Counts the proposal and refuses it. Each refusal must lead on to another cell, and the search
  // must still end, after 3 times 3 tries.
  opponent.Turn(full, "3", 0, [&](int, int) { return ++tries, false; });
  EXPECT_EQ(tries, 9);
}

TEST(LogicFourMarks, ANewRunIsShownOnceAndTakeBackUndoesIt) {
  // Five in line are reported as one run, cells 0 to 3, which is why cell 4 gets no frame below.
  Board board = Draw(10, "kkkkk..... .......... .......... ..........");
  Marks marks(board.size());
  for (const logicfour::Run& run : board.Runs(kChild)) {
    marks.MarkChildRun(board, run);
    marks.KeepNewChildRuns();
  }
  EXPECT_TRUE(marks.IsNew(kFrame, kRow, 0) && marks.IsNew(kFrame, kRow, 3));
  EXPECT_FALSE(marks.IsNew(kFrame, kRow, 4));
  EXPECT_TRUE(marks.IsNew(kStar, kRow, 1));
  EXPECT_EQ(marks.At(kChildOver, kRow, 2), kRow);
  marks.AgeChild();
  EXPECT_FALSE(marks.IsNew(kFrame, kRow, 0));

  // The same run, reported by the next recount, is marked again but never shown again.
  marks.ForgetChildTakeBack();
  // KeepNewChildRuns is left out this time, as the run is not new.
  for (const logicfour::Run& run : board.Runs(kChild)) marks.MarkChildRun(board, run);
  EXPECT_EQ(marks.At(kFrame, kRow, 0), 3 * kRow);
  marks.AgeChild();

  marks.TakeBack();
  // The run is older than the last move, so taking that move back must not remove its frame.
  EXPECT_EQ(marks.At(kFrame, kRow, 0), 3 * kRow);
  EXPECT_EQ(marks.At(kFrameTakeBack, kRow, 0), kRow);
}

TEST(LogicFourMarks, TakingBackTheMoveThatMadeARunClearsItsMarksAndItsEndLine) {
  Board board = Draw(10, ".kkkk..... .......... .......... ..........");
  Marks marks(board.size());
  // Called before the run is marked, so the run belongs to the move that TakeBack undoes. In the
  // test above it was called after the run had been kept, and the frame stayed.
  marks.ForgetChildTakeBack();
  for (const logicfour::Run& run : board.Runs(kChild)) {
    marks.MarkChildRun(board, run);
    marks.KeepNewChildRuns();
  }
  marks.AgeChild();
  marks.TakeBack();
  for (const MarkKind kind : {kFrame, kStar, kChildOver}) {
    for (int cell = 0; cell < board.size(); ++cell) EXPECT_EQ(marks.At(kind, kRow, cell), 0) << kind << "@" << cell;
  }
}

TEST(LogicFourMarks, ARunThatCarriesOnIntoAMarkedOneIsNotMarkedAgain) {
  Board board = Draw(10, "kkkkkkkk.. .......... .......... ..........");
  Marks marks(board.size());
  // The later four must be marked first. The run from 0 to 3 then meets the marked cell 4 and gets
  // no frame; in the other order this rule would not be reached.
  marks.MarkChildRun(board, {{4, 5, 6, 7}, kRow});
  marks.MarkChildRun(board, {{0, 1, 2, 3}, kRow});
  EXPECT_EQ(marks.At(kFrame, kRow, 0), 0);
  // A computer run cut off by its own pieces loses its line.
  Board computer = Draw(10, "cccc.ccccc .......... .......... ..........");
  Marks lines(computer.size());
  lines.MarkComputerRun(computer, {{5, 6, 7, 8}, kRow});
  lines.MarkComputerRun(computer, {{0, 1, 2, 3}, kRow});
  EXPECT_EQ(lines.At(kLine, kRow, 0), kRow);
}

}  // namespace
}  // namespace tumbo::logicfour
