#include <filesystem>

#include "core/paths.h"
#include "engine/audio/microphone.h"
#include "engine/graphics/renderer.h"
#include "engine/io/store.h"
#include "engine/tween/tween.h"
#include "games/letter/airship_choice.h"
#include "games/letter/balloon_game.h"
#include "games/letter/letter_bundles.h"
#include "games/letter/level_end.h"
#include "tests/games/letter/letter_test.h"
#include "tests/support/engine/media_fixtures.h"
#include "ui/alert_panel.h"
#include "ui/letter_audio.h"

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

class BalloonTest : public HubGameTest {
 protected:
  Handle<MainGameBallom> OpenBalloons(std::string_view lesson = "letters-balloons",
                                      std::string_view scene = "LetterBalloonMain") {
    return FlyToGame<MainGameBallom>(OpenMap(lesson), scene);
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
  // The hand points at the second balloon of the list, a wrong one.
  Node& hand = *game->handHandle;
  const Vec2 pointed = hand.parent()->ToLocal(game->selectballomList.at(1)->node().worldPosition());
  EXPECT_NEAR(hand.localPosition().x, pointed.x, 1);
  EXPECT_NEAR(hand.localPosition().y, pointed.y - 15, 1);
  ASSERT_TRUE(RunUntil([] { return Prefs().GetInt(Key("ballom_tipfinish")) == 1; }, 20));

  std::set<std::string> asked;
  for (int turn = 0; turn < balloons::kTurns; ++turn) {
    SCOPED_TRACE(turn);
    AwaitBalloons(game, turn);
    const auto skins = Skins(game);
    EXPECT_THAT(std::set(skins.begin(), skins.end()), SizeIs(balloons::kBalloons));
    // Each balloon says the letter it shows: skin n after the plain one goes with the level's sound n - 1.
    const auto& all = game->selectballomList[0]->data()->skins;
    for (const auto& balloon : game->selectballomList) {
      const auto skin = std::ranges::find(all, balloon->skin(), [](const auto& made) { return made.name; });
      const std::string clip = std::filesystem::path(balloon->node().Get<SoundSource>()->clip->name).stem().string();
      EXPECT_EQ(clip.substr(clip.find_last_not_of("0123456789") + 1), std::to_string(skin - all.begin() - 1))
          << balloon->skin() << " says " << clip;
    }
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
  // The gift character's end plays inside the end picture; the record goes 0.4 s into its sound, and the map comes
  // that sound's length and 1.5 s after the record.
  EXPECT_TRUE(game->endbg->node().active());
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("ballom_gameend"); }, 20));
  EXPECT_TRUE(game->Skeleton_gameend->node().activeInTree());
  EXPECT_NEAR(Time([this] { return scene() == "GameLevelListNew"; }),
              0.4 + LetterAudio::GetAudioPlayTime(SoundEnum::ballom_gameend) + 1.5, 0.1);
  const auto records = Records();
  ASSERT_THAT(records, SizeIs(1));
  EXPECT_EQ(records[0].Field("passedLevel"), "4");
  EXPECT_EQ(server.Events("word_level1toend_finish").at(0)["level"], "4");
}

// The five balloons show one skeleton, read once with its pages; a bundle downloaded again since is read again.
TEST_F(BalloonTest, TheBalloonsShareOneSkeletonUntilItsBundleIsWrittenAgain) {
  const auto game = OpenBalloons();
  AwaitBalloons(game, 0);
  const SkeletonRef shown = game->selectballomList.at(0)->data();
  ASSERT_TRUE(shown);
  for (const auto& balloon : game->selectballomList) EXPECT_EQ(balloon->data(), shown);
  EXPECT_EQ(LevelSkeleton("action_balloms", "qiu_SkeletonData"), shown);

  const std::filesystem::path bundle = Tools::ABSpinePathNoFile() + "action_balloms";
  std::filesystem::last_write_time(bundle, std::filesystem::last_write_time(bundle) + std::chrono::seconds(1));
  const SkeletonRef reread = LevelSkeleton("action_balloms", "qiu_SkeletonData");
  ASSERT_TRUE(reread);
  EXPECT_NE(reread, shown);
  EXPECT_EQ(reread->skins.size(), shown->skins.size());
  EXPECT_EQ(LevelSkeleton("action_balloms", "qiu_SkeletonData"), reread);
}

// A child who has had the guide sees no hand: the balloons drop in 0.8 s and bob 60 units, and 10 s after they have
// dropped the tip asks for the letter.
TEST_F(BalloonTest, AReturningChildGetsNoGuideAndTheTipTenSecondsAfterTheDropIn) {
  Prefs().SetInt(Key("ballom_tipfinish"), 1);
  const auto game = OpenBalloons();
  Node& bunch = *game->ballomParent;
  bool handShown = false;
  ASSERT_TRUE(RunUntil([&] { return (handShown |= game->handHandle->active()), tween::IsTweening(bunch); }, 20));
  const float low = game->ratio * -420;
  const double dropped = Time([&] { return (handShown |= game->handHandle->active()), bunch.position.y == low; });
  EXPECT_NEAR(dropped, 0.8, 0.05);
  float lowest = low;
  const double tip = Time([&] {
    lowest = std::min(lowest, bunch.position.y);
    return (handShown |= game->handHandle->active()), IsPlaying("ballom_tip");
  });
  EXPECT_NEAR(tip, 10, 0.1);
  EXPECT_FLOAT_EQ(lowest, low - 60);
  EXPECT_FALSE(handShown);
}

// On a phone and on a pad the gift falls as far as the screen asks, in 0.8 s, and ends inside the cart.
TEST_F(BalloonTest, TheGiftFallsIntoTheCartOnPhoneAndPad) {
  const struct {
    Vec2 screen;
    float fallTo;
  } devices[] = {{{2340, 1080}, -700}, {{2048, 1536}, -900}};
  for (const auto& device : devices) {
    SCOPED_TRACE(device.fallTo);
    settings.screen = {static_cast<int>(device.screen.x), static_cast<int>(device.screen.y)};
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    Prefs().SetInt(Key("ballom_tipfinish"), 1);
    const auto game = OpenBalloons();
    for (int turn = 0; turn < balloons::kTurns; ++turn) {
      SCOPED_TRACE(turn);
      AwaitBalloons(game, turn);
      Tap(game->selectballomList[0]->node());
      // The turn's gift of the play's one set, caught with that set's and that turn's animations.
      const balloons::GiftSet& set = balloons::kGiftSets.at(game->randImg);
      Node& gift = game->giftgroupList[turn]->node();
      ASSERT_TRUE(RunUntil([&gift] { return gift.active(); }, 10));
      EXPECT_THAT(game->giftgroupList[turn]->sprite().texture->name,
                  HasSubstr(fmt::format("gift{}_{}", game->randImg + 1, turn)));
      EXPECT_EQ(game->Skeleton_giftbasket->Current().name(), set.opens[turn]);
      EXPECT_NEAR(Time([&gift] { return !tween::IsTweening(gift); }), 0.8, 0.05);
      ASSERT_TRUE(gift.active());
      EXPECT_EQ(gift.position.y, device.fallTo);
      const Vec2 inCart = game->Skeleton_giftbasket->node().ToLocal(gift.worldPosition());
      const Rect box = game->Skeleton_giftbasket->Bounds();
      EXPECT_TRUE(box.Contains(inCart)) << inCart.x << " " << inCart.y << " in " << box.min.x << " " << box.min.y
                                        << " + " << box.size.x << " " << box.size.y;
      ASSERT_TRUE(RunUntil([&] { return game->Skeleton_giftbasket->Current().name() == set.catches[turn]; }, 1));
      ASSERT_TRUE(RunUntil([&] { return game->Skeleton_giftbasket->Current().name() == set.rests[turn]; }, 10));
      ASSERT_TRUE(RunUntil([game, turn] { return game->Trueindex > turn; }, 20));
    }
  }
}

// A level that lacks letters says so and stops there: nothing of the game goes on behind the dialog (the guide would
// point at a balloon that was never set up), and the dialog's confirm leads back to the host.
class BalloonQuit : public BalloonTest,
                    public WithParamInterface<std::tuple<std::string_view, std::string_view, int>> {};

TEST_P(BalloonQuit, ALevelWithTooFewLettersEndsInTheErrorDialogAndPlaysNoFurther) {
  const auto [lesson, scene, level] = GetParam();
  const auto game = FlyToGame<MainGameBallom>(OpenMap(lesson), scene, level);
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 5));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
  RunFor(15);
  EXPECT_THAT(engine().faults(), IsEmpty());
  EXPECT_FALSE(game->Skeleton_JW->node().active());
  EXPECT_FALSE(game->handHandle->active());
  EXPECT_FALSE(IsPlaying("ballom_guide"));
  EXPECT_FALSE(IsPlaying("ballom_tip"));
  EXPECT_EQ(Prefs().GetInt(level_end::Key("ballom_tipfinish")), 0);
  const auto alert = AlertPanel::Instance();
  ASSERT_TRUE(alert && alert->isShown());
  Tap(alert->confirmBtn->node());
  EXPECT_TRUE(RunUntilHandBack(5));
}

// A balloon level of four letters, one short of the five balloons.
INSTANTIATE_TEST_SUITE_P(Levels, BalloonQuit,
                         Values(std::tuple{"error-letters-balloons", "LetterBalloonMain", 4},
                                std::tuple{"error-pinyin-balloons", "PhoneticBalloomGmae", 0}));

// Every demo lesson whose map leads to a balloon level gives it the letters of its five balloons.
class DemoBalloonLevel : public BalloonTest, public WithParamInterface<std::string_view> {};

TEST_P(DemoBalloonLevel, ShowsItsBalloonsWithoutTheErrorDialog) {
  const auto game = FlyToGame<MainGameBallom>(OpenMap(GetParam()), "LetterBalloonMain", 4);
  AwaitBalloons(game, 0);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lessons, DemoBalloonLevel,
                         Values("letters-song", "letters-treasure", "letters-adventure", "letters-balloons"));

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
// The balloons rise over a fair, not a bare meadow: beside them, on a phone and on a pad, a coral-striped tent stands
// at the left and a blue-striped one at the right.
TEST_F(BalloonTest, TheBalloonsRiseOverAFairWithATentAtEachSide) {
  constexpr float kLeastShare = 0.01f;
  const auto coral = [](const uint8_t* p) { return p[0] > 230 && p[1] > 100 && p[1] < 150 && p[2] > 85 && p[2] < 135; };
  const auto blue = [](const uint8_t* p) { return p[0] < 120 && p[1] > 150 && p[1] < 200 && p[2] > 215; };
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    settings.screen = screen;
    Reopen();
    const auto game = OpenBalloons();
    AwaitBalloons(game, 0);
    const Bitmap shown = Get<Renderer>().CaptureScreen();
    const auto share = [&](float from, float to, const auto& kind) {
      int seen = 0, all = 0;
      for (int y = 0; y < shown.height; ++y) {
        for (int x = int(shown.width * from); x < int(shown.width * to); ++x, ++all) seen += kind(shown.At(x, y));
      }
      return float(seen) / float(all);
    };
    EXPECT_GE(share(0, 0.28f, coral), kLeastShare) << screen.width << ": no tent at the left";
    EXPECT_GE(share(0.74f, 1, blue), kLeastShare) << screen.width << ": no tent at the right";
  }
}

}  // namespace tumbo
