#include "tests/games/letter/letter_test.h"

namespace tumbo {
namespace {

using StoredMapLevels = LetterTest;

// The levels that the map keeps in the store may be spoiled by anything. Past either end, they count as that end: the
// map opens, and the mascot stands at a stand point of it.
TEST_F(StoredMapLevels, ALevelPastEitherEndCountsAsThatEnd) {
  SettleMap(OpenMap("letters-treasure"));
  const std::pair<int, int> cases[] = {{-1, -1}, {1'000'000, 1'000'000}, {-1'000'000, 3}, {2, -1}};
  for (const auto& [passed, located] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", passed, located));
    auto& letters = GlobalControlLetter::Instance();
    letters.Globallevel = 1;
    letters.isglobalendgame = true;
    LevelProgress::Instance().CurrQuesIndex = 1;
    for (const char* key : {"Globallevel", "AnimEnd"}) Prefs().SetInt(Key(key), passed);
    Prefs().SetInt(Key("WalkEnd"), passed - 1);
    Prefs().SetInt(Key("currentlevel"), located);
    OpenScene("GameLevelListNew");
    ASSERT_TRUE(RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); }));
    const auto map = demo::Visible<gamelevelistMain>().front();
    RunFor(12);
    EXPECT_THAT(engine().faults(), testing::IsEmpty());
    EXPECT_THAT(map->pointposlist, testing::Contains(map->tumbo->node().position));
  }
}

}  // namespace
}  // namespace tumbo
