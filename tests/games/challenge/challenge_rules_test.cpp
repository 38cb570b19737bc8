/*
 * Pins down the challenge rules by calling them directly: stars and percentages, shortened
 * nicknames, the mascot's drawn answers, unusable questions and the final comparison. The drawing
 * tests share a fixture that feeds one seeded generator to MascotAnswers through a callback. They
 * then read the returned list with RightCount, where "0" marks a right answer.
 */
#include "games/challenge/challenge_rules.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

namespace tumbo::challenge {
namespace {

using testing::Each;

TEST(ChallengeRules, StarsFollowTheShareOfRightAnswersInSinglePrecision) {
  struct Case {
    int right, questions, stars;
  };
  for (const Case& c :
       {Case{0, 10, 1}, {3, 10, 1}, {4, 10, 2}, {6, 10, 2}, {7, 10, 3}, {10, 10, 3}, {1, 3, 1}, {2, 3, 2}, {0, 0, 1}}) {
    EXPECT_EQ(Stars(c.right, c.questions), c.stars) << c.right << " of " << c.questions;
  }
  // Fractions are cut off, not rounded: 2 of 3 is 66.67 and gives 66. With no questions the result
  // is 0, and Stars still gives one.
  EXPECT_EQ(Percent(7, 10), 70);
  EXPECT_EQ(Percent(1, 3), 33);
  EXPECT_EQ(Percent(2, 3), 66);
  EXPECT_EQ(Percent(5, 0), 0);
}

TEST(ChallengeRules, NamesWiderThanSixLettersAreCutWithoutSplittingALetter) {
  struct Case {
    std::string_view name, shown;
  };
  // The cases fit a width of two for a Chinese character and four for an emoji. "ab" and one emoji
  // fill the six, so the second emoji is dropped whole.
  for (const Case& c : {Case{"豆豆宝", "豆豆宝"},
                        {"豆豆宝贝", "豆豆宝..."},
                        {"Tumbo", "Tumbo"},
                        {"abcdef", "abcdef"},
                        {"abcdefg", "abcdef..."},
                        {"豆豆宝a", "豆豆宝..."},
                        // The seventh unit is the second half of a letter outside the basic plane.
                        {"abcd\U0001F600", "abcd..."},
                        {"ab\U0001F600\U0001F600", "ab\U0001F600..."},
                        {"", ""}}) {
    EXPECT_EQ(nickNameCutout(c.name), c.shown) << c.name;
  }
}

class MascotDraws : public testing::Test {
 protected:
  std::vector<std::string> Answers(int trueMin, int trueMax, int slots, int questions) {
    // std::uniform_int_distribution includes both ends and requires low <= high, so a reversed
    // range has to be settled before this callback is reached.
    return MascotAnswers(trueMin, trueMax, slots, questions,
                         [this](int low, int high) { return std::uniform_int_distribution(low, high)(random); });
  }
  // GoogleTest builds a new fixture for each test, so every test starts from this same seed
  // whatever ran before it.
  std::mt19937 random{7};
};

TEST_F(MascotDraws, TheMascotsRightAnswersStayInTheServersRangeAndAtMostTen) {
  std::set<int> seen;
  for (int round = 0; round < 400; ++round) {
    const auto answers = Answers(3, 15, 10, 10);
    ASSERT_EQ(answers.size(), 10u);
    seen.insert(RightCount(answers));
  }
  // The set is sorted, so these two lines prove that both ends are reached: 3 as drawn, and 10 as
  // the cap on a range up to 15.
  EXPECT_EQ(*seen.begin(), 3);
  EXPECT_EQ(*seen.rbegin(), 10);
  EXPECT_THAT(Answers(10, 10, 10, 10), Each("0"));
  // A range the wrong way round draws its lower end; a day longer than the slots has a place a question.
  EXPECT_EQ(RightCount(Answers(8, 4, 10, 6)), 8);
  EXPECT_EQ(Answers(2, 4, 5, 10).size(), 10u);
  EXPECT_EQ(RightCount(Answers(7, 7, 5, 0)), 5);
}

TEST_F(MascotDraws, OnAShortDayTheMascotScoresOnlyTheQuestionsPlayed) {
  // Five right answers spread over ten places: a day of three questions sees some of them, never more than three.
  std::set<int> seen;
  for (int round = 0; round < 300; ++round) {
    const auto answers = Answers(5, 5, 10, 3);
    ASSERT_EQ(answers.size(), 10u);
    ASSERT_EQ(RightCount(answers), 5);
    // The second argument limits the count to the first three places.
    seen.insert(RightCount(answers, 3));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(MascotDraws, TheRightAnswersFallOnEveryQuestion) {
  std::array<int, 10> right{};
  for (int round = 0; round < 300; ++round) {
    const auto answers = Answers(1, 1, 10, 10);
    for (size_t i = 0; i < answers.size(); ++i) right[i] += answers[i] == "0";
  }
  // One right answer in each of 300 rounds averages 30 per place, so a floor of 10 leaves room for
  // chance.
  for (const int count : right) EXPECT_GT(count, 10);
}

TEST(ChallengeRules, QuestionsThatCannotBeShownOrEndedAreFound) {
  const auto question = [](std::string subType, int choices, std::string answer) {
    TestDetails details;
    details.subType = subType;
    for (int key = 1; key <= choices; ++key) {
      model::ChoiceObj choice;
      choice.key = key;
      details.quesContents->choiceList.push_back(choice);
    }
    details.quesContents->answer = answer;
    return details;
  };
  EXPECT_FALSE(QuestionFault(question("1", 3, "2")));
  EXPECT_FALSE(QuestionFault(question("5", 5, "5")));
  // Subtype 6 fails with the same choices and answer that pass under subtype 1.
  EXPECT_TRUE(QuestionFault(question("6", 3, "2")));
  EXPECT_TRUE(QuestionFault(question("2", 6, "2")));
  EXPECT_TRUE(QuestionFault(question("2", 0, "1")));
  EXPECT_TRUE(QuestionFault(question("3", 3, "two")));
  EXPECT_TRUE(QuestionFault(question("4", 2, "3")));
}

TEST(ChallengeRules, TheOutcomeComparesTheTwoCounts) {
  // The child's count comes first; swapping the arguments would turn a win into a loss.
  EXPECT_EQ(Compare(7, 5), Outcome::ChildAhead);
  EXPECT_EQ(Compare(5, 5), Outcome::Equal);
  EXPECT_EQ(Compare(4, 5), Outcome::MascotAhead);
  EXPECT_EQ(LookOf(Outcome::ChildAhead).usage, "用户胜利");
  EXPECT_EQ(LookOf(Outcome::Equal).appear, "pingshouappear");
  EXPECT_EQ(LookOf(Outcome::MascotAhead).ribbonAnimation, "zuo");
  EXPECT_EQ(ModeOf(1), Mode::EndsQuestion);
  EXPECT_EQ(ModeOf(2), Mode::FirstWrongCounts);
  EXPECT_EQ(ModeOf(3), Mode::NothingCounts);
}

}  // namespace
}  // namespace tumbo::challenge
