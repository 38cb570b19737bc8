#include "games/cnword/course_choice.h"

#include <gmock/gmock.h>

#include "tests/support/engine/engine_test.h"
#include "tests/support/module/lesson_test.h"

namespace tumbo {
namespace {

using namespace testing;

std::vector<model::ChoiceObj> Choices(std::initializer_list<int> keys) {
  std::vector<model::ChoiceObj> choices;
  for (const int key : keys) {
    model::ChoiceObj choice;
    choice.key = key;
    choices.push_back(choice);
  }
  return choices;
}

class CourseChoiceRules : public EngineTest {};

TEST_F(CourseChoiceRules, TheRightChoiceIsFoundByItsKeyAsTextAndKeptAmongTheShown) {
  EXPECT_EQ(cnword::RightChoice(Choices({3, 7, 1}), "7"), 1u);
  EXPECT_EQ(cnword::RightChoice(Choices({3, 7, 1}), "07"), std::nullopt) << "a leading zero names nothing";
  for (int round = 0; round < 20; ++round) {
    auto choices = Choices({1, 2, 3, 4});
    cnword::KeepRightShown(choices, "4", 3);
    EXPECT_LT(*cnword::RightChoice(choices, "4"), 3u);
    std::vector<int> keys;
    for (const auto& choice : choices) keys.push_back(choice.key);
    EXPECT_THAT(keys, UnorderedElementsAre(1, 2, 3, 4));
  }
  auto shown = Choices({2, 1, 3, 4});
  cnword::KeepRightShown(shown, "1", 3);
  EXPECT_EQ(shown[1].key, 1) << "a right choice among the first three stays";
  const std::pair<int, int> stars[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}};
  for (const auto& [right, earned] : stars) EXPECT_EQ(cnword::CourseStars(right), earned) << right;
}

class CourseChoice : public LessonTest {
 protected:
  Handle<ChinesecharacterChoice> Ready(int question) {
    const auto game = ChinesecharacterChoice::Instance();
    const bool ready = RunUntil([&] {
      return game && game->progress.topicindex == question && !game->RayCastMask->active() && !game->option.empty() &&
             std::ranges::all_of(game->isResOption, [](bool arrived) { return arrived; });
    });
    if (!ready) throw std::runtime_error("the tiles did not come");
    return game;
  }
  void Answer(int question, bool right) {
    const auto game = Ready(question);
    const auto tile =
        std::ranges::find_if(game->option, [right](const auto& option) { return option->isRight() == right; });
    ASSERT_NE(tile, game->option.end());
    ASSERT_TRUE(Do(demo::Tap((*tile)->node())));
  }
};

TEST_F(CourseChoice, RightWrongRightEarnsTwoStarsAndSendsEachAnswer) {
  StartLesson("cnchar-course");
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  Answer(0, true);
  const auto game = ChinesecharacterChoice::Instance();
  // A second tap inside the click's 0.6 s reaches no tile.
  EXPECT_TRUE(game->RayCastMask->active());
  Answer(1, false);
  Answer(2, true);
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_EQ(main().starNums, 2);
  EXPECT_THAT(Records(UIEventCode::AnswerOver_2309), ElementsAre(true, false, true));
  EXPECT_TRUE(Records(UIEventCode::AnswerOver).empty());
  EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, 3);
  ASSERT_TRUE(RunUntil([&] { return server.Count("*/savePracticeRecord") > 0; }, 10));
  EXPECT_EQ(server.Last("*/savePracticeRecord").Field("obtainStar"), "2");
  ASSERT_TRUE(RunUntil([&] { return server.Events("cls_large_flow2_game_finish").size() == 3; }, 5));
}

TEST_F(CourseChoice, AllWrongStillEarnsAStar) {
  StartLesson("cnchar-course");
  ASSERT_TRUE(RunUntilScene("ChinesecharacterChoice"));
  for (int question = 0; question < 3; ++question) Answer(question, false);
  ASSERT_TRUE(RunUntilScene("EndScene"));
  EXPECT_EQ(main().starNums, 1);
}

}  // namespace
}  // namespace tumbo
