#include "games/letter/level_end.h"
#include "tests/games/letter/letter_test.h"

namespace tumbo {
namespace {

using namespace testing;

class LevelEndTest : public LetterTest {
 protected:
  // Plays the end of `level` with "Globallevel" at `stored`, and gives the record that was posted.
  demo::Request End(int level, std::optional<int> stored, std::function<void(Main&)> setUp = {}) {
    server.ClearRecord();
    if (stored) Prefs().SetInt(level_end::Key("Globallevel"), *stored);
    if (setUp) setUp(main());
    LevelProgress::Instance().CurrQuesIndex = level;
    level_end::TumboPos();
    level_end::CalculateResults(Spawn<Component>("Game"));
    if (!RunUntil([this] { return server.Count(kRecord) > 0; }, 5)) throw std::runtime_error("no record");
    return server.Last(kRecord);
  }
};

TEST_F(LevelEndTest, TheRecordCarriesTheLevelsPassedAndWhereTheMascotWillStand) {
  StartIdle({{"isSpecialTheme", "1"}, {"versionName", "5"}, {"themeId", "7"}, {"webID", "u1"}, {"severType", "0"}},
            "letters-biscuits");
  main().testDetails.resize(6);
  const auto unreleasedFourth = [](Main& main) { main.testDetails[3].gameMonth = 299909; };
  const struct {
    int level;
    std::optional<int> stored;
    int levelNumber;
    std::function<void(Main&)> setUp;
    std::string passed, located;
  } cases[] = {
      {2, 4, 6, {}, "4", "5"},                // A replay never lowers what was passed.
      {3, 2, 3, {}, "3", "3"},                // The next level is not released to this child.
      {3, 2, 6, unreleasedFourth, "3", "4"},  // Letters open a level of the unreleased month.
      {6, 5, 6, {}, "6", "7"},                // The box follows the last level.
      {5, std::nullopt, 6, {}, "4", "5"},     // No stored count yet: the server's stands.
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Prefs().Delete(level_end::Key("Globallevel"));
    main().passedLevel = "4";
    main().levelNumber = c.levelNumber;
    for (auto& question : main().testDetails) question.gameMonth = 202409;
    const demo::Request record = End(c.level, c.stored, c.setUp);
    EXPECT_THAT(demo::NamesOf(record.form),
                ElementsAre("version", "themeId", "gameId", "passedLevel", "locatedLevel", "integral"));
    EXPECT_EQ(record.Field("passedLevel"), c.passed);
    EXPECT_EQ(record.Field("locatedLevel"), c.located);
    EXPECT_EQ(record.Field("integral"), "0");
    EXPECT_EQ(GlobalControlLetter::Instance().Globallevel, c.level);
  }
}

TEST_F(LevelEndTest, PinyinKeepsALevelOfTheUnreleasedMonthShut) {
  StartIdle({{"isSpecialTheme", "1"}, {"versionName", "7"}, {"themeId", "152"}, {"webID", "u1"}, {"severType", "0"}},
            "pinyin-biscuits");
  main().testDetails.resize(6);
  main().levelNumber = 6;
  const demo::Request record = End(3, 2, [](Main& main) { main.testDetails[3].gameMonth = 299909; });
  EXPECT_EQ(record.Field("locatedLevel"), "3");
}

// The points shown on the map come from a reply that has them; one without them leaves the child's points alone.
TEST_F(LevelEndTest, AReplyWithoutPointsLeavesThePointsAsTheyWere) {
  StartIdle({{"isSpecialTheme", "1"}, {"versionName", "7"}, {"themeId", "152"}, {"webID", "u1"}, {"severType", "0"}},
            "pinyin-biscuits");
  main().testDetails.resize(6);
  main().levelNumber = 6;
  const struct {
    std::string reply;
    int points;
  } cases[] = {
      {R"({"code":"500"})", 42},
      {R"({"code":"200","msg":"","data":{"integral":57}})", 57},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reply);
    main().integrals = 42;
    server.Override("*" + std::string(kRecord), demo::Reply{.body = c.reply});
    End(3, 2);
    RunFrames(3);
    EXPECT_EQ(main().integrals, c.points);
  }
}

}  // namespace
}  // namespace tumbo
