/*
 * Checks the rules of the arithmetic games without a scene: working out sums, what the keypads and
 * lines accept key by key, how answers are judged, and how boxes are filled. Most tests run a
 * table of cases and name the failing one. Keys are fed one letter at a time, since each is
 * accepted or refused by what stands before it. Formulas come in three forms that must not be
 * mixed: plain as typed, with spaces for ConvertToRPN, and with commas as the lesson's content has
 * them.
 */
#include "games/arithmetic/blanks.h"
#include "games/arithmetic/expression.h"
#include "games/arithmetic/judges.h"
#include "games/arithmetic/keypad_formula.h"
#include "games/arithmetic/line_editor.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

// The engine only keeps the log quiet.
using ArithmeticRules = EngineTest;
using Pair = std::pair<std::string_view, std::string_view>;

// Each division is rounded at once, a half going to the even number: 3.5 gives 4 and 2.5 gives 2,
// so 7÷2×2 is 4×2=8. A number alone comes back as typed ("05"), but a sum does not ("05+0" gives
// 5). Reading stops at a character it does not know, such as a space or "*".
TEST_F(ArithmeticRules, SumsAreWorkedOutInWholeNumbers) {
  constexpr Pair kCases[] = {
      {"12+3×4", "24"},
      {"(1+2)×3", "9"},
      {"8-3-2", "3"},
      {"20÷4÷5", "1"},
      {"3-5", "-2"},
      {"2×(3-5)+1", "-3"},
      {"7÷2", "4"},
      {"5÷2", "2"},
      {"7÷2×2", "8"},
      {"-3", "3"},
      {"3+", "3"},
      {"05", "05"},
      {"05+0", "5"},
      {"(3+4", "7"},
      {"3)4", "999"},
      {"3 + 4", "3"},
      {"3*4", "3"},
      {"", ""},
      {"2147483646+1", "2147483647"},
  };
  for (const auto& [source, value] : kCases) EXPECT_EQ(Tools::CalculateResult(source), value) << source;
}

// A step that cannot be worked out ends the sum, and what was worked out until then is its value.
TEST_F(ArithmeticRules, ASumThatCannotGoOnKeepsWhatWasWorkedOut) {
  // In 1+6÷0 the division comes first and fails, so the waiting 1 is left. With 6÷0 nothing is
  // left. 65536×65536 is beyond a 32-bit int and fails likewise, leaving the finished 6 of 2×3.
  constexpr Pair kCases[] = {
      {"1+6÷0", "1"},         {"6÷0", ""},
      {"3+2÷(2-2)", "3"},     {"1+2147483648", "2147483648"},
      {"1+65536×65536", "1"}, {"2×3+65536×65536", "6"},
      {"(3+)", ""},
  };
  for (const auto& [source, value] : kCases) EXPECT_EQ(Tools::CalculateResult(source), value) << source;
}

// Numbers, brackets and all from "=" on are left out. In 3 + 5 × 2 - 1 the × comes first because
// it binds tighter.
TEST_F(ArithmeticRules, APostfixFormulaListsOnlyItsOperators) {
  constexpr Pair kCases[] = {
      {"3 + 5 = 8", "+"},       {"( 3 + 5 ) × 2 = 16", "+ ×"},      {"3 + 5 × 2 - 1 = 12", "× + -"},
      {"9 - 2 + 1 = 8", "+ -"}, {"( 6 ÷ 2 + 1 ) × 2 = 8", "÷ + ×"}, {"8", ""}};
  for (const auto& [formula, operators] : kCases) EXPECT_EQ(Tools::ConvertToRPN(formula), operators) << formula;
}

TEST_F(ArithmeticRules, TheKeypadFormulaTakesOneOperatorAndShortNumbers) {
  // In the third case the leading + is ignored, numbers stop at three digits and the result at
  // four, and the + after - does not replace it. A leading 0 gives way to the next digit.
  constexpr Pair kCases[] = {
      {"05+3=", "5+3="}, {"0+5=05", "0+5=5"}, {"+9999-+1234=12345+", "999-123=1234"}, {"1=+=2-=", "1+2="}};
  for (const auto& [keys, shown] : kCases) {
    std::string text;
    for (const std::string& key : Letters(keys)) text = TypeIntoFormula(text, key);
    EXPECT_EQ(text, shown) << keys;
  }
}

TEST_F(ArithmeticRules, ALineTakesOnlyKeysThatMakeSenseNext) {
  using enum LineEditor::Kind;
  // Cases without a complaint leave that field empty, so they also check that keys are refused in
  // silence. Deleting on an empty line does no harm, and a Step takes no "=".
  const struct {
    LineEditor::Kind kind;
    std::string_view keys, shown, complaints;
  } kCases[] = {
      {Equation, "+)=3+×=5=+8", "3+5=8"},
      {Equation, "((+3)+5)5(×(2", "(3+5)×2"},
      {Equation, "6÷02", "6÷2", "除数不能为0"},
      {Equation, "1+2+3+4=9", "1+2+3+4=", "请按照规则输入"},
      {Equation, "(1+2)+3+4=10", "(1+2)+3+4=10"},
      {Equation, "11111111×222222222333", "11111111×222222222"},
      {Equation, "6÷⌫×⌫⌫⌫+7", "7"},
      {Step, "1+2+3+4+5=×6", "1+2+3+4+5×"},
  };
  for (const auto& [kind, keys, shown, complaints] : kCases) {
    LineEditor line(kind);
    std::string heard;
    for (const std::string& key : Letters(keys)) {
      // Undo gives nothing to hear, so the other branch is cast to void to give both the same
      // type.
      key == kDeleteKey ? line.Undo() : void(heard += line.InputText(KeyModule::Of(key)));
    }
    EXPECT_EQ(line.text(), shown) << keys;
    EXPECT_EQ(heard, complaints) << keys;
  }
}

// The expected answer comes first here, but the judging functions take the typed one first.
struct Verdict {
  std::string_view expected, typed;
  bool right;
};

TEST_F(ArithmeticRules, AKeypadFormulaIsRightInEitherOrderButOnlyInSingleDigits) {
  // Expected items are number, sign, number, result. A sum may be typed the other way round, a
  // difference may not. An empty answer stands for 1+2=3.
  constexpr Verdict kCases[] = {
      {"4,+,3,7", "3+4=7", true},  {"4,+,3,7", "3+4=8", false},     {"4,+,3,7", "7-3=4", false},
      {"4,+,3,7", "5+2=7", false}, {"5,-,3,2", "5-3=2", true},      {"5,-,3,2", "3-5=2", false},
      {"", "2+1=3", true},         {"12,+,3,15", "12+3=15", false}, {"4,+,3", "3+4=7", false}};
  for (const auto& [expected, typed, right] : kCases) EXPECT_EQ(JudgeKeypadFormula(typed, expected), right) << typed;
}

TEST_F(ArithmeticRules, AnEquationNeedsTheResultTheOperatorsAndTheNumbers) {
  // An added 0 and an unclosed bracket are forgiven, but the result must match as text, so 08 is
  // not 8. 3+2÷(2-2)=3 is wrong although CalculateResult gives 3 for its left side.
  constexpr Verdict kCases[] = {{"3,+,5,=,8", "5+3=8", true},
                                {"3,+,5,=,8", "3+5+0=8", true},
                                {"3,+,5,=,8", "(3+5=8", true},
                                {"3,+,5,=,8", "3+5=08", false},
                                {"3,+,5,=,8", "4+4=8", false},
                                {"3,+,5,=,8", "2×4=8", false},
                                {"3,+,5,=,8", "8=8", false},
                                {"3,+,5,=,8", "3+5+1=9", false},
                                {"3,+,5,=,8", "99999999999+5=8", false},
                                {"(,3,+,5,),*,2,=,16", "2×(5+3)=16", true},
                                {"(,3,+,5,),*,2,=,16", "8×2=16", false},
                                {"3,+,2,-,2,=,3", "3+2÷(2-2)=3", false},
                                {"", "1=1", false}};
  for (const auto& [expected, typed, right] : kCases)
    EXPECT_EQ(CheckResult(typed, SplitAnswer(expected)), right) << typed;
}

TEST_F(ArithmeticRules, ALongNumberSurvivesDeletingTheSignAfterIt) {
  // Returns a copy, since the line it reads from ends with the call.
  const auto typed = [](LineEditor::Kind kind, std::string_view keys) {
    LineEditor line(kind);
    for (const std::string& key : Letters(keys)) {
      key == kDeleteKey ? line.Undo() : void(line.InputText(KeyModule::Of(key)));
    }
    return std::string(line.text());
  };
  // After + is deleted and typed again, 1234 must still count as one number, or the check of the
  // numbers would fail.
  EXPECT_TRUE(CheckResult(typed(LineEditor::Kind::Equation, "1234+⌫+1=1235"), SplitAnswer("1234,+,1,=,1235")));
  EXPECT_TRUE(CheckAnswer(typed(LineEditor::Kind::Step, "1234+⌫+1"), ExpectedStep{{"1234", "1"}, 1235, false}));
}

TEST_F(ArithmeticRules, AStepKeepsTheValueAndUsesItsOwnNumbers) {
  // The numbers to use, the value to keep, and whether this is the last line. 8+5 keeps 13 without
  // using 3 and 10; 10-3 uses them but makes 7.
  const ExpectedStep middle{{"3", "10"}, 13, false}, last{{"13"}, 13, true};
  EXPECT_TRUE(CheckAnswer("10+3", middle));
  EXPECT_TRUE(CheckAnswer("13", last));
  for (const char* typed : {"8+5", "10-3", "13", "10÷(3-3)+3", "3+10+3÷(10-10)"}) {
    EXPECT_FALSE(CheckAnswer(typed, middle)) << typed;
  }
  for (const char* typed : {"12", "9999999999"}) EXPECT_FALSE(CheckAnswer(typed, last)) << typed;
}

TEST_F(ArithmeticRules, AFullBoxHandsOnToTheFirstEmptyOne) {
  // Empty answers are skipped, so the two boxes expect 12 and 5.
  auto blanks = Blanks::From(FormulaTokens("?,-,?,=,7"), {"12", "", "5"}).value();
  blanks.selected = 1;
  // The 5 fills the second box, and the first then takes 1 and 3. Both are now full, so the 9 is
  // dropped.
  for (const char* digit : {"5", "1", "3", "9"}) blanks.Type(digit);
  EXPECT_EQ(blanks.boxes[0].inputText, "13");
  EXPECT_FALSE(blanks.allRight());
  // The first box is still selected and loses its 3, so the 2 makes it 12.
  blanks.Undo();
  blanks.Type("2");
  EXPECT_TRUE(blanks.allRight());

  // Refused: fewer answers than boxes, and an answer that is no number.
  EXPECT_FALSE(Blanks::From(FormulaTokens("?,+,?"), {"1"}));
  EXPECT_FALSE(Blanks::From(FormulaTokens("?"), {"x"}));
}

// A formula without a box has nothing to fill in and is right as it stands; a box for a number below zero takes its
// digits, but the keypad has no minus, so it is always wrong.
TEST_F(ArithmeticRules, BoxesTakeWhatTheKeypadCanType) {
  auto none = Blanks::From(FormulaTokens("1,+,2,=,3"), {"1"}).value();
  none.Type("4");
  none.Undo();
  EXPECT_TRUE(none.boxes.empty());
  EXPECT_FALSE(none.anyEmpty());
  EXPECT_TRUE(none.allRight());

  // The box for -2 has room for one digit, so the second 2 is dropped. It counts as full, yet 2 is
  // not -2.
  auto below = Blanks::From(FormulaTokens("3,+,?,=,1"), {"", "-2"}).value();
  for (const char* digit : {"2", "2"}) below.Type(digit);
  EXPECT_EQ(below.boxes[0].inputText, "2");
  EXPECT_FALSE(below.anyEmpty());
  EXPECT_FALSE(below.allRight());
}

}  // namespace
}  // namespace tumbo
