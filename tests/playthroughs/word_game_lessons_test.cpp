#include <gmock/gmock.h>

#include <regex>

#include "tests/support/module/desktop.h"

namespace tumbo {
namespace {

// The stars of each level, in the order played, as the games log them.
std::vector<int> Stars(const std::string& log) {
  static const std::regex kStars("游戏结束星星数量=+([0-9]+)");
  std::vector<int> stars;
  for (auto match = std::sregex_iterator(log.begin(), log.end(), kStars); match != std::sregex_iterator(); ++match) {
    stars.push_back(std::stoi((*match)[1]));
  }
  return stars;
}

// The park's three levels (single choice, multi-select, drive) each take the answers question by question: a level's
// first question is the first letter, its second the second, and so on.
TEST(WordGameLessons, EachParkLevelsStarsFollowTheAnswers) {
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"", {3, 3, 3}},
      {"www", {0, 2, 1}},  // No right word; two right turns of five; one right card of four.
      {"rrrw", {3, 2, 2}},
      {"rwrwr", {2, 2, 2}},
  };
  for (const auto& [answers, stars] : cases) {
    const DesktopRun run =
        RunDesktop(fmt::format("park-first-6 --headless --autoplay --device phone --seed 2 --answers \"{}\"", answers));
    SCOPED_TRACE(run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 3000)));
    EXPECT_EQ(run.status, 0) << answers;
    EXPECT_EQ(Stars(run.err), stars) << answers;
  }
}

// The course's character choice asks its three questions in one scene, and each takes its own letter.
TEST(WordGameLessons, TheCharacterChoiceTakesAnAnswerForEachOfItsQuestions) {
  const std::pair<const char*, int> cases[] = {{"wrw", 1}, {"rwr", 2}, {"rrr", 3}};
  for (const auto& [answers, stars] : cases) {
    const DesktopRun run =
        RunDesktop(fmt::format("cnchar-course --headless --autoplay --seed 1 --answers {}", answers));
    SCOPED_TRACE(run.err.substr(run.err.size() - std::min<size_t>(run.err.size(), 3000)));
    EXPECT_EQ(run.status, 0) << answers;
    EXPECT_THAT(Stars(run.err), testing::Contains(stars)) << answers;
    EXPECT_THAT(Stars(run.err), testing::Each(stars)) << answers;
  }
}

}  // namespace
}  // namespace tumbo
