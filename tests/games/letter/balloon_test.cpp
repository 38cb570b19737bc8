#include "engine/audio/microphone.h"
#include "engine/io/store.h"
#include "games/letter/airship_choice.h"
#include "games/letter/balloon_game.h"
#include "games/letter/level_end.h"
#include "tests/games/letter/letter_test.h"
#include "tests/support/engine/media_fixtures.h"

namespace tumbo {
namespace {

using namespace testing;

using BalloonRules = EngineTest;

TEST_F(BalloonRules, ASkinLeavesThePoolWithItsSound) {
  balloons::SkinPool pool{.skins = {"A", "B", "C", "D"}, .sounds = {"a", "b", "c", "d"}};
  pool.Remove("C");
  pool.Remove("Z");
  ASSERT_EQ(pool.size(), 3);
  while (const auto pick = pool.Draw()) EXPECT_EQ(pick->second[0], pick->first[0] - 'A' + 'a');
  EXPECT_THAT(pool.skins, IsEmpty());
  EXPECT_THAT(pool.sounds, IsEmpty());
}

class BalloonTest : public LetterTest {
 protected:
  BalloonTest() {
    callbacks.hasPermission = [](std::string_view) { return true; };
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
  }

  Handle<MainGameBallom> OpenBalloons(std::string_view lesson = "letters-balloons",
                                      std::string_view scene = "LetterBalloonMain") {
    const auto map = OpenMap(lesson);
    SettleMap(map);
    Tap(map->levelViews.at(std::max(map->CurrentPosLevel, 1) - 1)->node());
    if (!RunUntil([] { return !demo::Visible<AirshipChoice>().empty(); })) throw std::runtime_error("no choice");
    const auto companions = demo::Visible<AirshipChoice>().front();
    if (!RunUntil([companions] { return companions->arrowparent->active(); })) throw std::runtime_error("no question");
    Tap(companions->persons[1]->node());
    if (!RunUntilScene(scene, 200)) throw std::runtime_error("no balloons");
    RunFrames();
    return demo::Visible<MainGameBallom>().front();
  }

  void AwaitBalloons(const Handle<MainGameBallom>& game, int turn) {
    if (!RunUntil(
            [game, turn] {
              return game->Trueindex == turn && game->clickable && !game->RayCastMask->active() &&
                     game->selectballomList.size() == balloons::kBalloons;
            },
            60)) {
      throw std::runtime_error("no balloons to pop");
    }
  }

  static std::vector<std::string> Skins(const Handle<MainGameBallom>& game) {
    std::vector<std::string> skins;
    for (const auto& balloon : game->selectballomList) skins.push_back(balloon->skin());
    return skins;
  }
};

TEST_F(BalloonTest, TheGuidePointsOnceThenFourWrongPopsLeaveTheRightBalloonAndThreeGiftsEndTheLevel) {
  const auto game = OpenBalloons();
  EXPECT_EQ(Prefs().GetInt(Key("ballom_tipfinish")), 0);
  ASSERT_TRUE(RunUntil([game] { return game->handHandle->active(); }, 20));
  EXPECT_TRUE(IsPlaying("ballom_guide"));
  ASSERT_TRUE(RunUntil([] { return Prefs().GetInt(Key("ballom_tipfinish")) == 1; }, 20));

  std::set<std::string> asked;
  for (int turn = 0; turn < balloons::kTurns; ++turn) {
    SCOPED_TRACE(turn);
    AwaitBalloons(game, turn);
    const auto skins = Skins(game);
    EXPECT_THAT(std::set(skins.begin(), skins.end()), SizeIs(balloons::kBalloons));
    asked.insert(skins[0]);
    if (turn == 0) {
      for (int wrong = 1; wrong < balloons::kBalloons; ++wrong) {
        const auto balloon = game->selectballomList[wrong];
        Tap(balloon->node());
        EXPECT_TRUE(game->RayCastMask->active());
        ASSERT_TRUE(RunUntil([balloon] { return balloon->node().Get<SoundSource>()->isPlaying(); }, 1));
        ASSERT_TRUE(RunUntil([balloon] { return !balloon->node().active(); }, 3));
        ASSERT_TRUE(RunUntil([game] { return !game->RayCastMask->active(); }, 5));
      }
      EXPECT_EQ(game->Trueindex, 0);
    }
    Tap(game->selectballomList[0]->node());
    EXPECT_FALSE(game->clickable);
    ASSERT_TRUE(RunUntil([game, turn] { return game->Trueindex > turn; }, 20));
  }
  EXPECT_THAT(asked, SizeIs(3));
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("ballom_finish"); }, 10));
  ASSERT_TRUE(RunUntilScene("GameLevelListNew", 30));
  const auto records = Records();
  ASSERT_THAT(records, SizeIs(1));
  EXPECT_EQ(records[0].Field("passedLevel"), "4");
  EXPECT_EQ(server.Events("word_level1toend_finish").at(0)["level"], "4");
}

TEST_F(BalloonTest, APinyinLevelOfNineteenSoundsEndsInTheErrorDialog) {
  OpenBalloons("error-pinyin-balloons", "PhoneticBalloomGmae");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 5));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
}

TEST_F(BalloonTest, ThePinyinBalloonsShowFifteenSyllablesOverThreeTurns) {
  Prefs().SetInt("u1" + std::string("7152") + "ballom_tipfinish", 1);
  const auto game = OpenBalloons("pinyin-balloons", "PhoneticBalloomGmae");
  std::set<std::string> shown;
  for (int turn = 0; turn < balloons::kTurns; ++turn) {
    AwaitBalloons(game, turn);
    for (const auto& skin : Skins(game)) shown.insert(skin);
    Tap(game->selectballomList[0]->node());
    ASSERT_TRUE(RunUntil([game, turn] { return game->Trueindex > turn; }, 20));
  }
  EXPECT_THAT(shown, SizeIs(15));
  ASSERT_TRUE(RunUntilScene("PhoneticLevelList", 30));
}

}  // namespace
}  // namespace tumbo
