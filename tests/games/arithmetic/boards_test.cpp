/*
 * Plays arithmetic lessons through the real scene and checks what the child sees and what the
 * lesson reports. A test opens a lesson, usually with its first question edited, types keys or
 * lets demo children play, and runs the clock until a board, a scene or an event appears. Verdicts
 * are read from Records(), messages and dialogs from Texts(), and marks from the boards' own
 * fields. In typed keys "\n" presses OK and "⌫" deletes. Time passes only through the Run
 * functions and the demo actions, so effects that take a while need a wait before they are
 * checked.
 */
#include <filesystem>

#include "demo/players/arithmetic_players.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "games/arithmetic/equation_board.h"
#include "games/arithmetic/fill_in_board.h"
#include "games/arithmetic/keypad_board.h"
#include "games/arithmetic/step_board.h"
#include "tests/support/module/lesson_test.h"
#include "ui/alert_panel.h"
#include "ui/course_scene.h"

namespace tumbo {
namespace {

using enum UIEventCode;
using testing::ElementsAre;
using testing::IsEmpty;

// The frame colours of a right and a wrong entry, compared exactly with what the boards paint.
constexpr Color kRight = Color::Bytes(85, 219, 203), kWrong = Color::Bytes(255, 140, 130);

// Open may be called several times in one test, but each call reopens the program, so a board from
// an earlier call must not be used after the next one.
class ArithmeticTest : public LessonTest {
 protected:
  // Opens a lesson's first question; `edit` may change it first.
  template <class Board>
  Board& Open(std::string_view lesson, std::function<void(QuesContent&)> edit = AsItIs,
              const demo::Fields& changes = {}) {
    Reopen();
    Begin(lesson, [edit](TestDetails& question) { edit(question.quesContents); }, changes);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // If no board shows up in time, at(0) below throws and ends the test.
    EXPECT_TRUE(RunUntil([] { return !demo::Visible<Board>().empty(); }));
    RunFrames(2);
    return *demo::Visible<Board>().at(0);
  }

  // A failed ASSERT leaves only this helper, not the test that called it.
  void Type(std::string keys) { ASSERT_TRUE(Do(demo::TypeKeys(std::move(keys)))); }

  static void AsItIs(QuesContent&) {}
  // A working in three lines for 3+5×2: the sum itself, then 3+10, then 13. The lesson's own lines
  // are cleared first, since emplace_back would add to them.
  static void ThreeSteps(QuesContent& content) {
    content.pressMode = "3";
    content.operation.clear();
    for (const char* line : {"3,+,5,*,2", "3,+,10", "13"}) content.operation.emplace_back().item = line;
  }
};

TEST_F(ArithmeticTest, TheKeypadsOkKeyWorksOnlyOnceThereIsAResult) {
  auto& board = Open<ArithmeticOldManager>("sums-keypad");
  EXPECT_FALSE(board.returnBtn->node().active());
  Type("3+4=");
  EXPECT_FALSE(demo::CanTouch(board.confirmBtn->node()));
  // The 8 is typed and taken back, so the formula is "3+4=" again and the OK key must go dead once
  // more.
  Type("8⌫");
  EXPECT_FALSE(demo::CanTouch(board.confirmBtn->node()));
  Type("7\n");
  EXPECT_EQ(board.field.frame->color, kRight);
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
  // This board neither asks for the tutorial nor marks it as seen.
  EXPECT_THAT(Sent(PlayNoviceTutorial), IsEmpty());
  EXPECT_FALSE(Prefs().Has(Defines::ArithmeticGame));
}

TEST_F(ArithmeticTest, AWrongKeypadFormulaEndsTheQuestionToo) {
  auto& board = Open<ArithmeticOldManager>("sums-keypad");
  // 7-3=4 is a true sum but not the one asked for, which the test above answers with 3+4=7.
  Type("7-3=4\n");
  EXPECT_EQ(board.field.frame->color, kWrong);
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(false));
}

// The typeface's hyphen is a short dash beside its "+" and "=", so a minus is shown as a dash as wide as they are.
TEST_F(ArithmeticTest, AMinusIsShownAsWideAsThePlus) {
  const std::string kDash = "\u2013";
  auto& keypad = Open<ArithmeticOldManager>("sums-keypad");
  Type("7-3");
  EXPECT_EQ(keypad.field.text->text, "7" + kDash + "3");
  const auto labels = keypad.node().AllBelow<Text>();
  // The field's own text is the whole "7–3" and does not equal a lone dash, so the one match is
  // the label of the minus key.
  EXPECT_EQ(std::ranges::count(labels, kDash, [](const Text* label) { return label->text; }), 1);
  Type("=4\n");
  EXPECT_EQ(keypad.field.frame->color, kWrong);

  // The formula 9-2-3 is worked in two lines: 9-2 gives 7, leaving 7-3, and then 4.
  auto& steps = Open<P2ArithmeticBoard>("sums-steps", [](QuesContent& content) {
    content.formula = "9,-,2,-,3";
    content.operation.clear();
    for (const char* line : {"7,-,3", "4"}) content.operation.emplace_back().item = line;
  });
  EXPECT_EQ(steps.subjectText->text, "9" + kDash + "2" + kDash + "3");
  Type("7-3\n");
  EXPECT_EQ(steps.inputAreas[0]->field.text->text, "7" + kDash + "3");
  // The dash is for show: the line is still judged as 7-3, and is right.
  EXPECT_EQ(steps.inputAreas[0]->field.frame->color, kRight);
}

TEST_F(ArithmeticTest, ARightEquationShowsTheAnswerPicture) {
  auto& board = Open<P0ArithmeticBoard>("sums-equation", [](QuesContent& content) {
    content.answer = "(,3,+,5,),*,2,=,16";
    content.pressMode = "3";
  });
  // The 0 after ÷ is refused with the first message, so ⌫ removes the ÷ and × takes its place,
  // giving 2×(5+3). Pressing OK before there is a result brings one more message and no verdict.
  Type("2÷0⌫×(5+3)\n=\n");
  EXPECT_THAT(Texts(ShowErrorText), ElementsAre("除数不能为0", "请按照规则输入"));
  EXPECT_THAT(Records(), IsEmpty());
  // Kept before the last OK, since the answer's picture takes the place of this one on the same
  // image.
  const Sprite asked = board.mainImg->sprite();
  Type("16\n");
  RunFrames(5);
  EXPECT_NE(board.mainImg->sprite(), asked);
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(ArithmeticTest, EveryBoxIsFilledAndMarkedByItself) {
  auto& board = Open<P1ArithmeticBoard>("sums-fill-in");
  const SumField &first = board.boxItems.at(0)->field, &second = board.boxItems.at(1)->field;
  // The first box is full after one digit and hands the keys on to the second. OK with a box still
  // empty gives no verdict.
  Type("4\n");
  EXPECT_EQ(first.text->text, "4");
  EXPECT_EQ(second.text->text, "");
  EXPECT_THAT(Records(), IsEmpty());

  // The tap is needed to go back to the first box. There ⌫ removes the 4, the 5 fills it, and the
  // 4 goes on to the second. Both boxes are marked wrong, but the question is reported once.
  ASSERT_TRUE(Do(demo::Tap(first.root)));
  Type("⌫54\n");
  for (const SumField& box : {first, second}) {
    EXPECT_TRUE(box.mark->node().active());
    EXPECT_EQ(box.frame->color, kWrong);
  }
  EXPECT_THAT(Records(), ElementsAre(false));
}

// The line that a box's figures take up, centred in the text's rectangle and no wider than it, in screen pixels.
Rect FiguresOf(const Text& text) {
  const Rect area = text.node().worldBounds();
  // Screen pixels for one unit of layout, taken from the heights: a rectangle 50 units high that
  // covers 100 pixels gives 2, and a font size of 30 then stands for 60 pixels.
  const float pixels = area.size.y / text.node().rect().size.y;
  const Vec2 line = Vec2(std::min(text.PreferredSize().x * pixels, area.size.x), text.fontSize * pixels);
  return {.min = area.center() - line * 0.5f, .size = line};
}

// Edges that merely touch do not overlap: spans 0..10 and 10..20 are apart.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

TEST_F(ArithmeticTest, EachBoxesTickStandsClearOfItsFigures) {
  auto& board = Open<P1ArithmeticBoard>("sums-fill-in", [](QuesContent& content) {
    // Three boxes, the last with two digits, so that wider figures are tried beside a tick as
    // well. Typing 6612 fills them as 6, 6 and 12.
    content.formula = "?,+,?,=,?";
    std::tie(content.num1, content.num2, content.num3) = std::tuple("6", "6", "12");
  });
  Type("6612\n");
  RunFrames(2);
  for (const auto& item : board.boxItems) {
    const SumField& box = item->field;
    ASSERT_TRUE(box.mark->node().active());
    const Rect mark = box.mark->node().worldBounds(), figures = FiguresOf(*box.text);
    EXPECT_FALSE(Overlap(mark, figures)) << box.text->text << ": tick at " << mark.min.x << ".." << mark.max().x
                                         << ", figures at " << figures.min.x << ".." << figures.max().x;
  }
}

// The boxes stand inside the formula's bar with room above and below, and a box's tick stays within the bar's rim.
TEST_F(ArithmeticTest, TheFormulasBoxesAndTicksStandInsideItsBar) {
  // In screen pixels, as worldBounds gives them. The tick may come closer to the upper edge than
  // the box, so its limit is the smaller.
  constexpr float kRim = 12, kRoom = 20;
  auto& board = Open<P1ArithmeticBoard>("sums-fill-in", [](QuesContent& content) {
    content.formula = "?,+,?,=,?";
    std::tie(content.num1, content.num2, content.num3) = std::tuple("6", "6", "12");
  });
  Type("6612\n");
  RunFrames(2);
  const Rect bar = board.input_BG->node().parent()->worldBounds();
  for (const auto& item : board.boxItems) {
    const SumField& box = item->field;
    const Rect face = box.root->worldBounds(), mark = box.mark->node().worldBounds();
    EXPECT_GE(face.min.y - bar.min.y, kRoom) << "the box touches the bar's lower rim";
    EXPECT_GE(bar.max().y - face.max().y, kRoom) << "the box touches the bar's upper rim";
    // Without a mark on show, the check of its place would say nothing.
    ASSERT_TRUE(box.mark->node().active());
    EXPECT_LE(mark.max().y, bar.max().y - kRim) << "the tick sits astride the bar's upper edge";
  }
}

TEST_F(ArithmeticTest, AWrongStepIsClearedAndOnlyTheLastLineIsReported) {
  auto& board = Open<P2ArithmeticBoard>("sums-steps", ThreeSteps);
  // The bracketed sum gets no mark and stays on the line, so five deletions are needed to remove
  // its five characters.
  Type("(3+5)\n");
  EXPECT_FALSE(board.inputAreas[0]->field.mark->node().active());
  // 3+5×2 is right and opens the way to the second line. 8+5 also makes 13, but it is wrong there
  // because the line must use 3 and 10.
  Type("⌫⌫⌫⌫⌫3+5×2\n8+5\n");
  const SumField& second = board.inputAreas[1]->field;
  EXPECT_EQ(second.frame->color, kWrong);
  // A wrong line stays to be seen for about a second before it is emptied. Typing sooner would not
  // start from an empty line.
  RunFor(1.1);
  EXPECT_EQ(second.text->text, "");
  Type("3+10\n");
  EXPECT_THAT(Records(), IsEmpty());
  Type("13\n");
  ASSERT_TRUE(RunUntilQuestion(2));
  // The wrong step on the way leaves no trace in the report: there is one verdict, and it is
  // right.
  EXPECT_THAT(Records(), ElementsAre(true));
}

// The formula and the lines share the sheet's height, so that a short working leaves no empty lower half.
TEST_F(ArithmeticTest, TheStepsFillTheSheetWithEvenGaps) {
  for (const auto& [edit, working] :
       {std::pair<void (*)(QuesContent&), std::string>{AsItIs, "5+4\n"}, {ThreeSteps, "3+5×2\n3+10\n"}}) {
    auto& board = Open<P2ArithmeticBoard>("sums-steps", edit);
    Type(working);
    RunFrames(2);
    const Node& sheet = *board.subjectText->node().parent();
    std::vector<Rect> rows{board.subjectText->node().worldBounds()};
    for (const auto& area : board.inputAreas) rows.push_back(area->field.root->worldBounds());
    // y grows upwards, so a gap runs from the lower edge of one row to the upper edge of the next.
    // The first gap is the one between the sheet's top and the formula. With a widest gap of 40
    // pixels, up to 50 may stay free below the last line.
    float widest = sheet.worldBounds().max().y - rows.front().max().y;
    for (size_t row = 1; row < rows.size(); ++row) widest = std::max(widest, rows[row - 1].min.y - rows[row].max().y);
    const float below = rows.back().min.y - sheet.worldBounds().min.y;
    EXPECT_LE(below, widest * 1.25f) << rows.size() - 1 << " lines leave " << below << " px empty below them";
  }
}

TEST_F(ArithmeticTest, TheResultAloneOnTheFirstLineEndsTheWorking) {
  Open<P2ArithmeticBoard>("sums-steps", ThreeSteps);
  // 12 is wrong and does not end the working. 13 is the value of the last line, so it does, with
  // two lines left out.
  Type("12\n13\n");
  EXPECT_THAT(Records(), ElementsAre(true));
}

TEST_F(ArithmeticTest, TheTutorialComesBeforeTheFirstQuestionOnly) {
  Open<ArithmeticBoard>("sums-fill-in");
  // The question's audio must still be waiting here, as the tutorial comes first.
  EXPECT_THAT(Sent(GameStartPlayAudio), IsEmpty());
  StartChildren();
  ASSERT_TRUE(RunUntilEvent(GameOverUIShow, 120));
  // The whole lesson has been played by now, so a single entry means that the later questions did
  // not ask for the tutorial again.
  EXPECT_THAT(Texts(PlayNoviceTutorial), ElementsAre("Arithmetic"));
  EXPECT_EQ(Prefs().GetInt(Defines::ArithmeticGame), 1);
}

TEST_F(ArithmeticTest, InACourseFlowEveryBoardReportsOnTheFlowsEvent) {
  for (const char* lesson : {"sums-keypad", "sums-equation", "sums-fill-in", "sums-steps"}) {
    // ArithmeticBoard is the common base, so one call opens all four kinds. The changed field puts
    // the lesson into the course flow, where the verdict goes out as AnswerOver_2309 and the usual
    // event must stay silent.
    Open<ArithmeticBoard>(lesson, AsItIs, {{"isSpecialTheme", "4"}});
    StartChildren("w");
    ASSERT_TRUE(RunUntilQuestion(2));
    EXPECT_THAT(Records(AnswerOver_2309), ElementsAre(false)) << lesson;
    EXPECT_THAT(Records(), IsEmpty());
  }
}

TEST_F(ArithmeticTest, ABoardThatMayMoveSlidesInBeforeItAsksAndOutBeforeItLeaves) {
  // Marks the tutorial as seen, so that it does not hold up the audio awaited below.
  Prefs().SetInt(Defines::ArithmeticGame, 1);
  // The flag is set from the edit because Open reopens the program first: set before that call, it
  // would be lost, and after it the board would already stand in place.
  auto& board = Open<ArithmeticBoard>("sums-equation", [this](QuesContent&) { main().bigAgeAniStop = false; });
  // The board begins far off to the right; by the time the audio starts it must be at rest at the
  // origin.
  EXPECT_GT(board.inputBoard->position.x, 1000);
  ASSERT_TRUE(RunUntilEvent(GameStartPlayAudio, 1));
  EXPECT_THAT(board.inputBoard->position, IsAt(0, 0));
  Type("3+5=8\n");
  ASSERT_TRUE(RunUntil([] { return CourseShell::Instance().isOver(); }));
  EXPECT_THAT(board.left->scale, IsAt(0, 0));
}

// The answer's picture is read only once the child is right, as the question ends: its error must not be swept away
// by the next question.
TEST_F(ArithmeticTest, AnAnswerPictureThatCannotBeReadHoldsTheNextQuestionBehindItsDialog) {
  Open<P0ArithmeticBoard>("sums-equation", [](QuesContent& content) {
    const std::filesystem::path picture = std::string_view(content.answerTopic.localPath).substr(sizeof "file://" - 1);
    // The file keeps its length and loses its content, so the fault shows when the picture is
    // decoded and not in its size. The length is read before WriteFile starts to overwrite.
    EXPECT_TRUE(WriteFile(picture, std::string(std::filesystem::file_size(picture), 'x')));
  });
  const std::string asked = scene();
  Type("3+5=8\n");
  ASSERT_TRUE(RunUntil([] { return AlertPanel::Instance()->isShown(); }, 5));
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络不稳定，请更换网络再试试！"));
  // Long enough for the next question to have opened if the dialog did not hold it back.
  RunFor(10);
  EXPECT_EQ(scene(), asked) << "the next question opened over the dialog";
  EXPECT_TRUE(AlertPanel::Instance()->isShown());
  EXPECT_EQ(demo::Visible<P0ArithmeticBoard>().size(), 1u);
}

// A missing number, a working without lines and a number that is not whole cannot be asked at all,
// unlike a number below zero, which is asked and judged wrong. Each Open starts the list of events
// afresh, so each check finds one dialog.
TEST_F(ArithmeticTest, AQuestionThatCannotBeAnsweredEndsInTheErrorDialog) {
  Open<ArithmeticBoard>("sums-fill-in", [](QuesContent& content) { content.num3 = ""; });
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络数据异常"));
  Open<ArithmeticBoard>("sums-steps", [](QuesContent& content) { content.operation.clear(); });
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络数据异常"));
  Open<ArithmeticBoard>("sums-fill-in", [](QuesContent& content) { content.num3 = "1.5"; });
  EXPECT_THAT(Texts(NetErrorQuit), ElementsAre("网络数据异常"));
}

// The keypads have no minus that a number may begin with, and only digits follow "=": a result below zero, or one
// that is no number, can never be typed. Such a question is still asked, judged wrong and left for the next.
TEST_F(ArithmeticTest, AQuestionThatCanOnlyBeAnsweredWrongIsJudgedAndLeft) {
  const struct {
    const char* lesson;
    std::function<void(QuesContent&)> edit;
    std::string keys;
  } cases[] = {
      {"sums-fill-in", [](QuesContent& content) { content.num3 = "-1"; }, "45\n"},
      {"sums-steps", [](QuesContent& content) { content.operation.back().item = "-1"; }, "4-5\n1\n"},
      {"sums-equation", [](QuesContent& content) { content.answer = ""; }, "3+5=8\n"},
      {"sums-equation", [](QuesContent& content) { content.answer = "3,+,5,="; }, "3+5=8\n"},
  };
  for (const auto& [lesson, edit, keys] : cases) {
    SCOPED_TRACE(keys);
    Open<ArithmeticBoard>(lesson, edit);
    Type(keys);
    ASSERT_TRUE(RunUntilQuestion(2));
    EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
    EXPECT_THAT(Records(), ElementsAre(false));
  }
}

// A formula without a box is there to be read: OK judges it right.
TEST_F(ArithmeticTest, AFormulaWithoutABoxIsShownAndRightOnOk) {
  auto& board = Open<P1ArithmeticBoard>("sums-fill-in", [](QuesContent& content) { content.formula = "4,+,5,=,9"; });
  EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
  // One child for each item of the formula: 4, +, 5, = and 9. The 7 typed next has no box to go to
  // and changes nothing.
  EXPECT_EQ(board.input_BG->node().childCount(), 5);
  Type("7\n");
  ASSERT_TRUE(RunUntilQuestion(2));
  EXPECT_THAT(Records(), ElementsAre(true));
}

// A kind of question, or a keypad, that no board is made for leaves the scene without a board; its return button
// leads out.
TEST_F(ArithmeticTest, AQuestionOfNoKnownBoardLeavesTheSceneEmptyWithItsWayOut) {
  const std::pair<const char*, Edit> cases[] = {
      {"sums-steps", [](TestDetails& question) { question.quesContents->pressMode = "4"; }},
      {"sums-equation", [](TestDetails& question) { question.quesContents->pressMode = "0"; }},
      {"sums-fill-in", [](TestDetails& question) { question.subType = "5"; }},
  };
  for (const auto& [lesson, edit] : cases) {
    SCOPED_TRACE(lesson);
    // Open cannot be used here: it waits for a board, and none will come.
    Reopen();
    Begin(lesson, edit);
    ASSERT_TRUE(RunUntilScene("GreatageTapGame"));
    // Gives a late dialog or board the time to show itself before both are ruled out.
    RunFor(5);
    EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
    EXPECT_THAT(demo::Visible<ArithmeticBoard>(), IsEmpty());
    ASSERT_TRUE(Do(demo::Tap(CourseShell::Instance().returnBtn)));
    RunFor(1.5);
    ASSERT_TRUE(Do(demo::Tap(AlertPanel::Instance()->confirmBtn->node())));
    EXPECT_TRUE(RunUntilHandBack());
  }
}

// Whatever the content leaves of a question, the child finds its end: the empty scene's return button, the error
// dialog that the parent answers, or a verdict on what could be typed.
TEST_F(ArithmeticTest, TheChildFindsTheEndOfAQuestionThatTheContentSpoils) {
  // A null dialog means that none may appear, and an empty firstVerdict means that the verdict is
  // not checked, as for the first four rows, where no board is made.
  const struct {
    const char* lesson;
    Edit edit;
    const char* dialog = nullptr;
    std::optional<bool> firstVerdict = std::nullopt;
  } cases[] = {
      {"sums-keypad", [](TestDetails& question) { question.subType = "0"; }},
      {"sums-fill-in", [](TestDetails& question) { question.subType = "-1"; }},
      {"sums-steps", [](TestDetails& question) { question.quesContents->pressMode = "-1"; }},
      {"sums-equation", [](TestDetails& question) { question.quesContents->pressMode = ""; }},
      // Without an answer the keypad judges against 1+2=3; an answer of three items matches nothing.
      {"sums-keypad", [](TestDetails& question) { question.quesContents->answer = ""; }, nullptr, true},
      {"sums-keypad", [](TestDetails& question) { question.quesContents->answer = "4,+,3"; }, nullptr, false},
      {"sums-fill-in", [](TestDetails& question) { question.quesContents->num1 = "-1"; }, nullptr, false},
      {"sums-equation", [](TestDetails& question) { question.quesContents->answer = ""; }, nullptr, false},
      {"sums-fill-in", [](TestDetails& question) { question.quesContents->formula = "9"; }, nullptr, true},
  };
  for (const auto& [lesson, edit, dialog, firstVerdict] : cases) {
    SCOPED_TRACE(lesson);
    Reopen();
    Begin(lesson, edit);
    // Plays on to the end of the lesson. The edit changes the first question, so the first record
    // is the verdict on it.
    EXPECT_TRUE(Autoplay());
    if (dialog) {
      EXPECT_THAT(Texts(NetErrorQuit), ElementsAre(dialog));
    } else {
      EXPECT_THAT(Texts(NetErrorQuit), IsEmpty());
    }
    if (firstVerdict) EXPECT_EQ(Records().at(0), *firstVerdict);
  }
}

}  // namespace
}  // namespace tumbo
