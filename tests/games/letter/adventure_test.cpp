#include <filesystem>

#include "core/paths.h"
#include "engine/audio/microphone.h"
#include "engine/graphics/renderer.h"
#include "engine/tween/tween.h"
#include "games/letter/adventure_game.h"
#include "games/letter/airship_choice.h"
#include "tests/games/letter/letter_test.h"
#include "tests/support/engine/media_fixtures.h"

namespace tumbo {
namespace {

using namespace testing;

TEST(AdventureRules, EachLetterHasOneBagLookAndWYAndZHaveTwo) {
  int draws = 0;
  const auto first = adventure::LetterAnimations([&draws] { return draws++ % 2; });
  EXPECT_THAT(first, ElementsAre("W1idle", "Xidle", "Y2idle", "Z1idle"));
  for (const auto& name : first) EXPECT_NE(std::string("WXYZ").find(name[0]), std::string::npos);
}

class AdventureTest : public HubGameTest {
 protected:
  Handle<MainGameAdventure> OpenAdventure(std::string_view lesson, std::string_view scene) {
    return FlyToGame<MainGameAdventure>(OpenMap(lesson), scene);
  }

  void AwaitBags(const Handle<MainGameAdventure>& game, int stage) {
    if (!RunUntil(
            [game, stage] {
              return game->trueindex == stage && std::ranges::all_of(game->bags, [](const auto& bag) {
                       return bag->node().scale.x >= 1 && !tween::IsTweening(bag->node()) && bag->hitTarget;
                     });
            },
            60)) {
      throw std::runtime_error("no bags");
    }
  }

  static std::string Shown(const Handle<SkeletonView>& bag) { return bag->Current().name(); }

  // The drill's stone sets off all six fireworks, the app's own; the forest's and the ridge's front pictures are
  // drawn sharp and tiled, the desert's smooth.
  void ExpectFireworks(const Handle<MainGameAdventure>& game) {
    ASSERT_TRUE(RunUntil([game] { return game->Skeleton_zuanshan->node().activeInTree(); }, 20));
    ASSERT_TRUE(RunUntil([game] { return game->fireworks[5]->Current().name() == "animation"; }, 10));
    for (const auto& firework : game->fireworks) {
      EXPECT_TRUE(firework->node().activeInTree());
      EXPECT_EQ(firework->Current().name(), "animation");
    }
    ASSERT_THAT(game->fronts, SizeIs(8));
    for (size_t i = 0; i < game->fronts.size(); ++i) {
      SCOPED_TRACE(game->fronts[i]->node().name);
      const TextureRef texture = game->fronts[i]->sprite().texture;
      ASSERT_NE(texture, nullptr);
      EXPECT_EQ(texture->repeats, i >= 2);
      EXPECT_EQ(texture->pointFilter, i >= 2);
    }
  }
};

TEST_F(AdventureTest, TheLetterLeftByTheAirshipComesFirstAndAWrongBagGoesBeforeTheLetterIsSaidAgain) {
  const auto game = OpenAdventure("letters-adventure", "LetterAdventureMain");
  const auto& letters = GlobalControlLetter::Instance();
  ASSERT_THAT(letters.Bairnoletterlist, SizeIs(1));
  const std::string undrawn = letters.Bairnoletterlist[0];
  const std::set<std::string> said(letters.Bairletterlist.begin(), letters.Bairletterlist.end());
  std::vector<char> asked;
  for (int stage = 0; stage < adventure::kStages; ++stage) {
    SCOPED_TRACE(stage);
    AwaitBags(game, stage);
    std::set<char> shown;
    for (const auto& bag : game->bags) {
      shown.insert(Shown(bag)[0]);
      // Each bag holds the sound of the letter it shows: the question's sounds go W, X, Y, Z.
      const ClipRef& clip = bag->node().Get<SoundSource>()->clip;
      ASSERT_TRUE(clip);
      EXPECT_THAT(clip->name, EndsWith(fmt::format("letter{}", std::string_view("WXYZ").find(Shown(bag)[0]))));
    }
    EXPECT_THAT(shown, SizeIs(3));
    asked.push_back(Shown(game->bags[0])[0]);
    if (stage == 1) {
      // Left alone after the question and its letter, the child hears the tip after 20 s and then the letter again.
      ASSERT_TRUE(RunUntil([game] { return game->bags[0]->node().Get<SoundSource>()->isPlaying(); }, 10));
      EXPECT_NEAR(Time([this] { return IsPlaying("adventure_tipsound"); }), 20, 0.1);
      ASSERT_TRUE(RunUntil([game] { return game->bags[0]->node().Get<SoundSource>()->isPlaying(); }, 10));
    }
    if (stage == 0) {
      const auto wrong = game->bags[1];
      Tap(wrong->node());
      EXPECT_FALSE(wrong->enabled());
      EXPECT_TRUE(RunUntil([this] { return IsPlaying("AnswerWrong"); }, 1));
      ASSERT_TRUE(RunUntil([wrong] { return wrong->node().scale.x == 0; }, 2));
      ASSERT_TRUE(RunUntil([this] { return IsPlaying("adventure_tipsound"); }, 5));
      ASSERT_TRUE(RunUntil([game] { return game->bags[0]->node().Get<SoundSource>()->isPlaying(); }, 10));
    }
    Tap(game->bags[0]->node());
    // Every bag shrinks in 1 s with the prop's sound; the prop flies; the car passes the obstacle its own way.
    EXPECT_NEAR(Time([game] {
                  return std::ranges::all_of(game->bags, [](const auto& bag) { return bag->node().scale.x == 0; });
                }),
                1, 0.05);
    EXPECT_TRUE(IsPlaying("adventure_prop"));
    EXPECT_EQ(game->Skeleton_tubiao->Current().name(), "fly");
    const char* passes[] = {"jump", "wangzi", "zuantoukai"};
    ASSERT_TRUE(
        RunUntil([game, &passes, stage] { return game->Skeleton_roadvehicle->Current().name() == passes[stage]; }, 10));
    ASSERT_TRUE(RunUntil([game, stage] { return game->trueindex > stage; }, 2));
  }
  ExpectFireworks(game);
  EXPECT_EQ(asked[0], undrawn[0]);
  EXPECT_NE(asked[1], asked[2]);
  EXPECT_THAT(said, testing::Contains(std::string(1, asked[1])));
  EXPECT_THAT(said, testing::Contains(std::string(1, asked[2])));
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("adventure_success3"); }, 20));
  ASSERT_TRUE(RunUntilScene("GameLevelListNew", 30));
  const auto records = Records();
  ASSERT_THAT(records, SizeIs(1));
  EXPECT_EQ(records[0].Field("passedLevel"), "5");
  EXPECT_EQ(server.Events("word_level1toend_finish").at(0)["level"], "5");
}

TEST_F(AdventureTest, ThePinyinObstaclesShowSixDifferentSyllablesBeforeTheLastDrawsFromAllEight) {
  const auto game = OpenAdventure("pinyin-adventure", "PhoneticAdventureGame");
  std::set<std::string> firstTwo;
  for (int stage = 0; stage < adventure::kStages; ++stage) {
    AwaitBags(game, stage);
    if (stage < 2) {
      for (const auto& bag : game->bags) firstTwo.insert(Shown(bag));
    }
    Tap(game->bags[0]->node());
    ASSERT_TRUE(RunUntil([game, stage] { return game->trueindex > stage; }, 2));
  }
  EXPECT_THAT(firstTwo, SizeIs(6));
  ExpectFireworks(game);
  ASSERT_TRUE(RunUntilScene("PhoneticLevelList", 40));
}

// The desert scrolls 8 s and the forest and the ridge 6 s each; a third of the way the first back panel is swapped.
TEST_F(AdventureTest, EachLandscapeScrollsForItsTimeAndSwapsAPanelAThirdOfTheWay) {
  const auto game = OpenAdventure("letters-adventure", "LetterAdventureMain");
  const float seconds[] = {8, 6, 6};
  for (int stage = 0; stage < adventure::kStages; ++stage) {
    SCOPED_TRACE(stage);
    const auto& land = game->landscapes[stage];
    ASSERT_TRUE(RunUntil([&land] { return land.back->activeInTree() && tween::IsTweening(land.back); }, 30));
    const Vec2 panelAt = land.panel1->node().position;
    const double swap = Time([&land, panelAt] { return land.panel1->node().position != panelAt; });
    EXPECT_NEAR(swap, seconds[stage] / 3, 0.05);
    EXPECT_NEAR(swap + Time([&land] { return !tween::IsTweening(land.back); }), seconds[stage], 0.05);
    AwaitBags(game, stage);
    Tap(game->bags[0]->node());
    ASSERT_TRUE(RunUntil([game, stage] { return game->trueindex > stage; }, 2));
  }
}

// What the level or the airship leaves short is found when the game opens, before a bag is asked.
TEST_F(AdventureTest, ShortContentEndsInTheErrorDialogWhenTheGameOpens) {
  const struct {
    std::string_view name, lesson, scene;
    std::function<void(QuesContent&, GlobalControlLetter&)> spoil;
    std::string_view error = "网络数据异常";
  } cases[] = {
      {"three letter sounds", "letters-adventure", "LetterAdventureMain",
       [](QuesContent& content, GlobalControlLetter&) { content.letterAudioList.resize(3); }},
      {"a hub letter that no bag shows", "letters-adventure", "LetterAdventureMain",
       [](QuesContent&, GlobalControlLetter& letters) { letters.Bairletterlist.at(0) = "a"; }},
      {"seven syllable sounds", "pinyin-adventure", "PhoneticAdventureGame",
       [](QuesContent& content, GlobalControlLetter&) { content.travelLetterAudioList.resize(7); }},
      {"a car that cannot be opened", "letters-adventure", "LetterAdventureMain",
       [](QuesContent&, GlobalControlLetter&) {
         std::filesystem::remove(Tools::ABSpinePathNoFile() + "action_adoffroad");
       }},
      {"syllable sounds that cannot be read", "pinyin-adventure", "PhoneticAdventureGame",
       [](QuesContent& content, GlobalControlLetter&) {
         for (auto& sound : content.travelLetterAudioList) sound.localPath = std::string(sound.localPath) + ".gone";
       },
       "网络数据异常026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    Get<Scenes>().onUnloaded.Connect(owner, [this, &c](const std::string& left) {
      if (left != "LetterAirshipMain" && left != "PhoneticAirshipGame") return;
      c.spoil(main().testDetails.at(LevelProgress::Instance().CurrQuesIndex - 1).quesContents,
              GlobalControlLetter::Instance());
    });
    const auto game = OpenAdventure(c.lesson, c.scene);
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 5));
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains(std::string(c.error)));
    for (const auto& bag : game->bags) EXPECT_FALSE(bag->hitTarget && bag->node().scale.x > 0);
  }
}

// On the screen the layout was drawn for, the strips need no catching up: the car drives on alone.
TEST_F(AdventureTest, OnTheReferenceScreenTheForestMovesOnlyTheCar) {
  settings.screen = {2996, 1284};
  Reopen();
  engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
  const auto game = OpenAdventure("letters-adventure", "LetterAdventureMain");
  EXPECT_EQ(game->ratios, 1);
  for (int stage = 0; stage < 2; ++stage) {
    AwaitBags(game, stage);
    Tap(game->bags[0]->node());
    ASSERT_TRUE(RunUntil([game, stage] { return game->trueindex > stage; }, 2));
  }
  Node& car = game->Skeleton_roadvehicle->node();
  ASSERT_TRUE(RunUntil([&car] { return tween::IsTweening(car); }, 20));
  const float forestAt = game->landscapes[1].back->position.x;
  EXPECT_NEAR(Time([&car] { return car.position.x >= 3500 - 0.5f; }), 3.2, 0.1);
  EXPECT_EQ(game->landscapes[1].back->position.x, forestAt);
}

// While the bags are asked, each landscape's obstacle stands whole on the screen, ahead of the car, and covers neither
// the car nor a bag: the quicksand and the bear. The ridge's stone and its cave, which show once the bags are gone,
// and the mountain that they are in, stand whole on the screen ahead of the car too.
TEST_F(AdventureTest, EachObstacleStandsOnTheScreenAheadOfTheCarOnAPhoneAndAPad) {
  const auto drawn = [](const SkeletonView& view) {
    const Rect pose = view.Bounds();
    const Vec2 low = view.node().ToWorld(pose.min), high = view.node().ToWorld(pose.max());
    return Rect{glm::min(low, high), glm::abs(high - low)};
  };
  const auto apart = [](const Rect& a, const Rect& b) {
    return a.max().x <= b.min.x || b.max().x <= a.min.x || a.max().y <= b.min.y || b.max().y <= a.min.y;
  };
  for (const ScreenPixels screen : {ScreenPixels{2048, 1536}, ScreenPixels{2340, 1080}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    const auto game = OpenAdventure("letters-adventure", "LetterAdventureMain");
    const Handle<SkeletonView> obstacles[] = {game->Skeleton_liusha, game->Skeleton_xiong, game->Skeleton_zuanshan};
    for (int stage = 0; stage < adventure::kStages; ++stage) {
      SCOPED_TRACE(stage);
      AwaitBags(game, stage);
      std::vector<Rect> shapes{drawn(*obstacles[stage])};
      if (stage == 2) {
        shapes.push_back(game->shandong->worldBounds());
        shapes.push_back(game->landscapes[2].front->Find("shan")->worldBounds());
      }
      const Rect car = drawn(*game->Skeleton_roadvehicle);
      for (const Rect& shape : shapes) {
        ASSERT_GT(shape.size.x, 100);
        EXPECT_GE(shape.min.x, 0);
        EXPECT_LE(shape.max().x, screen.width);
        EXPECT_GE(shape.min.y, 0);
        EXPECT_LE(shape.max().y, screen.height);
        EXPECT_GE(shape.min.x, car.max().x);
        if (stage == 2) continue;
        for (const auto& bag : game->bags) EXPECT_TRUE(apart(shape, bag->node().worldBounds())) << bag->node().name;
      }
      Tap(game->bags[0]->node());
      ASSERT_TRUE(RunUntil([game, stage] { return game->trueindex > stage; }, 2));
    }
  }
}

// The desert's nearer cactus stands whole on the sand in front of the road, on a pad as on a phone: none of its green
// reaches the screen's foot.
TEST_F(AdventureTest, TheDesertsNearerCactusStandsWholeAboveTheScreensFoot) {
  for (const ScreenPixels screen : {ScreenPixels{2048, 1536}, ScreenPixels{2340, 1080}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    const auto game = OpenAdventure("letters-adventure", "LetterAdventureMain");
    // As the title goes, before the drive begins.
    ASSERT_TRUE(RunUntil([game] { return game->fronts.at(0)->sprite().texture && !game->titlemask->active(); }));
    RunFrames(2);
    const Bitmap shown = Get<Renderer>().CaptureScreen();
    int green = 0;
    for (int y = shown.height * 97 / 100; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const uint8_t* pixel = shown.At(x, y);
        green += pixel[1] > pixel[0] + 30 && pixel[1] > pixel[2] + 30;
      }
    }
    EXPECT_EQ(green, 0) << "the cactus runs off the screen's foot";
  }
}

// Once the drill is through, the ridge slides on to its end, and the cave that the car drives into stands whole on the
// screen, with its mountain, on a phone as on a pad.
TEST_F(AdventureTest, TheFinaleShowsTheCaveWholeOnAPhoneAndAPad) {
  for (const ScreenPixels screen : {ScreenPixels{2048, 1536}, ScreenPixels{2340, 1080}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    const auto game = OpenAdventure("letters-adventure", "LetterAdventureMain");
    for (int stage = 0; stage < adventure::kStages; ++stage) {
      AwaitBags(game, stage);
      Tap(game->bags[0]->node());
      ASSERT_TRUE(RunUntil([game, stage] { return game->trueindex > stage; }, 2));
    }
    Node& ridge = *game->landscapes[2].back;
    ASSERT_TRUE(RunUntil([&] { return game->shandong->activeInTree() && !tween::IsTweening(ridge); }, 20));
    const Node* mountain = game->landscapes[2].front->Find("shan");
    ASSERT_NE(mountain, nullptr);
    for (const Rect& shape : {game->shandong->worldBounds(), mountain->worldBounds()}) {
      EXPECT_GE(shape.min.x, 0);
      EXPECT_LE(shape.max().x, screen.width);
    }
  }
}

}  // namespace
}  // namespace tumbo
