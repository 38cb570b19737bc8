#include <filesystem>

#include "tests/games/letter/letter_test.h"
#include "tests/support/module/scenery.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using namespace testing;

class BiscuitTest : public LetterTest {
 protected:
  Handle<MainGame> OpenFactory(std::string_view lesson = "letters-biscuits") {
    const auto map = OpenMap(lesson);
    SettleMap(map);
    Tap(map->levelViews[0]->node());
    return Factory();
  }

  Handle<MainGame> Factory() {
    if (!RunUntil([] { return !demo::Visible<MainGame>().empty(); })) throw std::runtime_error("no factory");
    RunFrames();
    return demo::Visible<MainGame>().front();
  }

  void PressWhenUnderTheStamp(const Handle<MainGame>& game) {
    ASSERT_TRUE(RunUntil([game] { return game->TruePos->isTrigger && game->Option->interactable; }));
    Tap(game->Option->node());
  }
};

TEST_F(BiscuitTest, TheGuidePlaysOnceAndTheFirstPressStampsTheFirstLetterAndSaysIt) {
  const auto game = OpenFactory();
  EXPECT_FALSE(game->Option->interactable);
  ASSERT_TRUE(RunUntil([game] { return game->handHandle->active(); }));
  const auto& hand = *game->handSprite;
  EXPECT_NEAR(Time([&] { return hand.color.a < 0.99f; }), 2, 0.05);
  int blinks = 0;
  bool faded = false;
  ASSERT_TRUE(RunUntil([&] {
    if (hand.color.a < 0.05f && !faded) ++blinks;
    faded = hand.color.a < 0.05f;
    return !game->handHandle->active();
  }));
  EXPECT_EQ(blinks, 3);
  EXPECT_EQ(Prefs().GetInt(Key("tipfinish")), 1);

  PressWhenUnderTheStamp(game);
  EXPECT_TRUE(game->istrue);
  const auto& letters = game->testDetail().quesContents->letterList;
  const auto& sounds = game->testDetail().quesContents->audioList;
  EXPECT_NEAR(Time([this, &sounds] {
                return IsPlaying(std::filesystem::path(std::string(sounds[0].localPath)).stem().string());
              }),
              0.2, 0.05);
  const Image* stamped = nullptr;
  EXPECT_NEAR(Time([&] {
                for (Biscuit* biscuit : SceneRoot().AllBelow<Biscuit>()) {
                  const Sprite& sprite = biscuit->picture->sprite();
                  if (sprite && Contains(sprite.texture->name,
                                         std::filesystem::path(std::string(letters[0].localPath)).stem().string())) {
                    stamped = biscuit->picture.get();
                  }
                }
                return stamped != nullptr;
              }),
              0.8 - 0.2, 0.1);
  EXPECT_EQ(GlobalControlLetter::Instance().Gradenums, 1);
}

// Every pressed biscuit of both stages shows the stage's next stamp, and the letter heard is the one stamped.
TEST_F(BiscuitTest, EachPressedBiscuitSaysTheLetterItIsStampedWithInBothStages) {
  Prefs().SetInt(Key("tipfinish"), 1);
  auto game = OpenFactory();
  const auto stem = [](const auto& file) { return std::filesystem::path(std::string(file.localPath)).stem().string(); };
  for (int stage = 0; stage < 2; ++stage) {
    SCOPED_TRACE(stage);
    if (stage == 1) {
      ASSERT_TRUE(RunUntil([] { return GlobalControlLetter::Instance().Globalnum == 1; }, 60));
      RunFrames(3);
      game = Factory();
    }
    const QuesContent& content = game->testDetail().quesContents;
    const auto& stamps = stage == 0 ? content.letterList : content.sprayList;
    const auto& sounds = stage == 0 ? content.audioList : content.secondAudioList;
    const size_t biscuits = (stage == 0 ? content.pressList : content.stovingList).size();
    ASSERT_FALSE(stamps.empty());
    ASSERT_GT(biscuits, 1u);
    for (size_t k = 0; k < biscuits; ++k) {
      SCOPED_TRACE(k);
      PressWhenUnderTheStamp(game);
      const size_t at = k % stamps.size();
      ASSERT_LT(at, sounds.size());
      EXPECT_TRUE(RunUntil([&] { return IsPlaying(stem(sounds[at])); }, 0.5));
      Biscuit* stamped = nullptr;
      ASSERT_TRUE(RunUntil(
          [&] {
            for (Biscuit* biscuit : SceneRoot().AllBelow<Biscuit>()) {
              const Sprite& sprite = biscuit->picture->sprite();
              if (sprite && Contains(sprite.texture->name, stem(stamps[at]))) stamped = biscuit;
            }
            return stamped != nullptr;
          },
          2));
      ASSERT_TRUE(RunUntil([game] { return !game->TruePos->isTrigger; }, 10));
    }
  }
}

// The second stage's spray leaves a letter that reads on the baked brown biscuit: its icing is far lighter than the
// biscuit round it.
TEST_F(BiscuitTest, TheSprayedLetterStandsOutFromTheBakedBiscuit) {
  constexpr float kLeastLift = 0.3f, kLeastShare = 0.04f;
  Prefs().SetInt(Key("tipfinish"), 1);
  OpenFactory();
  ASSERT_TRUE(RunUntil([] { return GlobalControlLetter::Instance().Globalnum == 1; }, 120));
  RunFrames(3);
  const auto game = Factory();
  const std::string stamp =
      std::filesystem::path(std::string(game->testDetail().quesContents->sprayList.at(0).localPath)).stem().string();
  PressWhenUnderTheStamp(game);
  Bitmap pixels;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (Biscuit* biscuit : SceneRoot().AllBelow<Biscuit>()) {
          const Sprite& sprite = biscuit->picture->sprite();
          if (sprite && Contains(sprite.texture->name, stamp)) pixels = sprite.texture->ReadPixels();
        }
        return pixels.width > 0;
      },
      2));
  const auto light = [](const uint8_t* pixel) { return (0.3f * pixel[0] + 0.59f * pixel[1] + 0.11f * pixel[2]) / 255; };
  // The biscuit's own brown, a little inside its rim on the left.
  const float biscuit = light(pixels.At(pixels.width / 8, pixels.height / 2));
  int lifted = 0, all = 0;
  for (int y = pixels.height / 4; y < pixels.height * 3 / 4; ++y) {
    for (int x = pixels.width / 4; x < pixels.width * 3 / 4; ++x, ++all)
      lifted += light(pixels.At(x, y)) > biscuit + kLeastLift;
  }
  EXPECT_GE(float(lifted) / float(all), kLeastShare) << "the letter is as dark as the biscuit";
}

// On a pad the ceiling and the floor stand on the game's frame and reach past the screen's edges, under the return
// button and clear of the belt, the biscuits and the press button; a phone, which the frame fills, has neither, and
// there the press button stands well inside the screen.
TEST_F(BiscuitTest, APadClosesTheHallAboveAndBelowTheGameAndAPhoneDoesNot) {
  for (const bool pad : {true, false}) {
    SCOPED_TRACE(pad);
    settings.screen = pad ? ScreenPixels{2048, 1536} : ScreenPixels{2340, 1080};
    Reopen();
    Prefs().SetInt(Key("tipfinish"), 1);
    const auto game = OpenFactory();
    const Node& top = *game->topmaskimg;
    const Node& bottom = *game->bottommaskimg;
    EXPECT_EQ(top.activeInTree(), pad);
    EXPECT_EQ(bottom.activeInTree(), pad);
    if (!pad) {
      // The press button keeps clear of the phone's lower edge, where the hand that holds the phone rests.
      EXPECT_GE(game->Option->node().worldBounds().min.y, 40);
      continue;
    }
    const Rect frame = game->gameRoot->worldBounds();
    const Rect ceiling = top.worldBounds(), floor = bottom.worldBounds();
    for (const Rect& mask : {ceiling, floor}) {
      EXPECT_EQ(mask.size, Vec2(2048 + 100, 550));
      EXPECT_FLOAT_EQ(mask.center().x, 1024);
    }
    EXPECT_NEAR(ceiling.min.y, frame.max().y, 0.5f);
    EXPECT_GT(ceiling.max().y, 1536);
    EXPECT_NEAR(floor.max().y, frame.min.y, 0.5f);
    EXPECT_LT(floor.min.y, 0);
    ASSERT_TRUE(RunUntil([game] { return game->TruePos->isTrigger; }));
    for (const Node* shown : {&game->Option->node(), &game->mainimg1->node(), &game->zuomian->node()}) {
      const Rect bounds = shown->worldBounds();
      EXPECT_GE(bounds.min.y, floor.max().y) << shown->name;
      EXPECT_LE(bounds.max().y, ceiling.min.y) << shown->name;
    }
    const Node& back = *FindNode("LoadReturnBtn");
    EXPECT_EQ(back.parent(), top.parent());
    EXPECT_GT(back.siblingIndex(), std::max(top.siblingIndex(), bottom.siblingIndex()));
  }
}

// Every biscuit rides the belt forward only: the roller's nudge is a few of the hall's units, which the belt's next
// step more than covers, so no biscuit is ever drawn back towards the roller, on a phone or a pad.
// When the bake stage's files turn out damaged, the error stands on the loading page, and that page is the loading
// scene's meadow under the dim, as behind the other dialogs, not a flat colour.
TEST_F(BiscuitTest, TheErrorOfADamagedBakeStageStandsOnTheDimmedMeadow) {
  Prefs().SetInt(Key("tipfinish"), 1);
  const auto game = OpenFactory();
  main().isThemeGameDownloadFixed = false;
  main().isdownloadSucceed = false;
  main().isFilecorruption = true;
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 90));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("文件损坏046"));
  RunFor(1.5);
  ASSERT_TRUE(game->loadPage->active());
  EXPECT_GT(SkyOverGrass(), 20) << "one flat colour, no sky above grass";
}

TEST_F(BiscuitTest, NoBiscuitEverMovesBackAlongTheBelt) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad);
    settings.screen = pad ? ScreenPixels{2048, 1536} : ScreenPixels{2340, 1080};
    Reopen();
    for (const char* prefix : {"u157", "u17152"}) Prefs().SetInt(std::string(prefix) + "tipfinish", 1);
    const auto game = OpenFactory(pad ? "pinyin-biscuits" : "letters-biscuits");
    std::map<std::string, float> lastX;
    int rolled = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!game) return true;
          for (Biscuit* biscuit : game->gameRoot->AllBelow<Biscuit>()) {
            const Node& node = biscuit->node();
            if (!node.activeInTree()) continue;
            if (node.scale.x < 0.99f) ++rolled;
            const float x = node.worldPosition().x;
            const auto [seen, first] = lastX.try_emplace(node.name, x);
            EXPECT_GE(x, seen->second - 0.01f) << node.name;
            seen->second = x;
          }
          return GlobalControlLetter::Instance().Globalnum == 1;
        },
        120));
    EXPECT_GT(rolled, 0);
    EXPECT_GE(lastX.size(), 3u);
  }
}

// The roller takes a biscuit as it comes in. One that comes while the roller still holds the one before passes as it
// is, and is not taken later, when the other has left and it is still there.
TEST_F(BiscuitTest, TheRollerTakesOnlyABiscuitThatComesInWhileItIsFree) {
  Prefs().SetInt(Key("tipfinish"), 1);
  const auto game = OpenFactory();
  const RandomPosColl& roller = *game->gameRoot->Find("RandomPosColl")->Get<RandomPosColl>();
  ASSERT_TRUE(RunUntil([&] { return roller.Randistigger; }, 10));
  const Handle<Biscuit> late = game->MakeBiscuit("late", false);
  late->node().SetWorldPosition(game->gameRoot->Find("RollerZone")->worldPosition());
  // The first biscuit shrinks under the roller after 2 s and leaves the zone; the roller would shrink a biscuit it took
  // 2 s after taking it.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    RunFrames();
    ASSERT_FLOAT_EQ(late->node().scale.x, 1) << frame;
  }
}

// The end of the level covers the hall with a blocker larger than the screen by the game's scale, and its graphic is
// drawn at 0.8.
TEST_F(BiscuitTest, TheLevelsEndBlockerAndGraphicAreSizedByTheScreen) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad);
    settings.screen = pad ? ScreenPixels{2048, 1536} : ScreenPixels{2340, 1080};
    Reopen();
    Prefs().SetInt(Key("tipfinish"), 1);
    const auto game = OpenFactory();
    const Vec2 screen = pad ? Vec2(2048, 1536) : Vec2(2340, 1080);
    const float ratio = pad ? 1536.f / 1536 * 0.9f : 1080.f / 1284;
    EXPECT_NEAR(game->gameRoot->scale.x, ratio, 1e-4f);
    const Vec2 size = game->Gameend->rect().size;
    EXPECT_NEAR(size.x, screen.x + (ratio + 0.2f) * screen.x, 0.5f);
    EXPECT_NEAR(size.y, screen.y + (ratio + 0.2f) * screen.y, 0.5f);
    ASSERT_TRUE(game->Skeleton_gameend);
    EXPECT_EQ(game->Skeleton_gameend->node().scale, Vec2(0.8f));
    EXPECT_EQ(game->Skeleton_gameend->node().parent(), &*game->Gameend);
  }
}

// A level whose stage has no biscuits cannot be played: the child is told and taken out, and the guide is neither
// played nor counted as heard, so it still comes in a level that can be played.
TEST_F(BiscuitTest, AStageWithoutBiscuitsQuitsWithoutPlayingOrSpendingTheGuide) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left != "LoadScene") return;
    for (TestDetails& level : main().testDetails) level.quesContents->pressList = {};
  });
  const auto game = OpenFactory();
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 5));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
  RunFor(12);
  EXPECT_FALSE(game->handHandle->active());
  EXPECT_FALSE(game->skeleton_xinshouEnd);
  EXPECT_NE(Prefs().GetInt(Key("tipfinish")), 1);
  EXPECT_FALSE(game->mainimg1->path.IsPlaying());
}

TEST_F(BiscuitTest, APressWithNoBiscuitLocksTheButtonForHalfASecondAndASecondPressStampsNothing) {
  Prefs().SetInt(Key("tipfinish"), 1);
  const auto game = OpenFactory();
  ASSERT_TRUE(RunUntil([game] { return game->Option->interactable && !game->TruePos->isTrigger; }));
  Tap(game->Option->node());
  EXPECT_TRUE(IsPlaying("dianjiSound"));
  EXPECT_NEAR(Time([game] { return game->Option->interactable; }), 0.5, 0.05);
  EXPECT_FALSE(game->isOnclick);

  PressWhenUnderTheStamp(game);
  ASSERT_TRUE(RunUntil([game] { return game->Option->interactable; }));
  const int stamped = GlobalControlLetter::Instance().Gradenums;
  Tap(game->Option->node());
  EXPECT_TRUE(IsPlaying("dianjiSound"));
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("yazimu"); }, 0.5));
  RunFor(1);
  EXPECT_EQ(GlobalControlLetter::Instance().Gradenums, stamped);
}

TEST_F(BiscuitTest, BothStagesEndInOneLevelRecordAndTheMapRewardsTheLevelAndWalksOn) {
  Prefs().SetInt(Key("tipfinish"), 1);
  OpenFactory();
  StartChildren();
  ASSERT_TRUE(RunUntil([] { return GlobalControlLetter::Instance().Globalnum == 1; }, 120));
  ASSERT_TRUE(RunUntilScene("LetterBiscuitsMain1"));
  EXPECT_NE(FindNode("globalSound"), nullptr);
  ASSERT_TRUE(RunUntilScene("GameLevelListNew", 120));
  const auto records = Records();
  ASSERT_THAT(records, SizeIs(1));
  EXPECT_THAT(records[0].form, ElementsAre(Pair("version", "5"), Pair("themeId", "7"), Pair("gameId", "9101"),
                                           Pair("passedLevel", "1"), Pair("locatedLevel", "2"), Pair("integral", "0")));
  EXPECT_FALSE(records[0].Header("Authorization").empty());
  EXPECT_EQ(FindNode("globalSound"), nullptr);
  const auto map = demo::Visible<gamelevelistMain>().front();
  ASSERT_TRUE(RunUntil([map] { return map->baowu_Skeleton->node().activeInTree(); }));
  EXPECT_EQ(map->baowu_Skeleton->skin(), "ditu");
  ASSERT_TRUE(RunUntil([] { return Prefs().GetInt(Key("WalkEnd")) == 1; }, 30));
  EXPECT_EQ(Prefs().GetInt(Key("AnimEnd")), 1);
  EXPECT_EQ(map->tumbo->node().position, map->pointposlist[1]);
  EXPECT_EQ(server.Events("word_level1toend_finish").at(0)["level"], "1");
}

// The letter factory ends with one of its two closing voices, drawn at random; the pinyin factory has only one, and
// draws nothing.
TEST_F(BiscuitTest, OnlyTheLetterFactoryDrawsItsClosingVoice) {
  for (const bool letters : {true, false}) {
    SCOPED_TRACE(letters);
    Reopen();
    for (const char* prefix : {"u157", "u17152"}) Prefs().SetInt(std::string(prefix) + "tipfinish", 1);
    OpenFactory(letters ? "letters-biscuits" : "pinyin-biscuits");
    StartChildren();
    ASSERT_TRUE(RunUntil([this] { return Logged("播放结算动画"); }, 180));
    EXPECT_EQ(Logged("随机播发出现结算动画时的语音"), letters);
    if (!letters) EXPECT_TRUE(IsPlaying("phonetic_endgameSound1"));
  }
}

TEST_F(BiscuitTest, AFailedRecordIsShownAndTheMapStillOpens) {
  struct Case {
    int status;
    bool tokenQuits;
  } cases[] = {{500, false}, {401, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    Reopen();
    server.Inject({.path = "*/commonGame/record", .status = c.status});
    Prefs().SetInt(Key("tipfinish"), 1);
    Prefs().SetInt(Key("Globallevel"), 0);
    OpenFactory();
    main().isNetErrorToken = c.tokenQuits;
    StartChildren();
    ASSERT_TRUE(RunUntilEvent(UIEventCode::ShowErrorText, 180));
    EXPECT_THAT(Texts(UIEventCode::ShowErrorText), testing::Contains(fmt::format("数据发送失败[{}]", c.status)));
    if (c.tokenQuits) {
      EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常090"));
    } else {
      EXPECT_TRUE(RunUntilScene("GameLevelListNew"));
    }
    server.ClearFaults();
  }
}

// In each theme and each stage, a right press stamps the stage's own picture of the second machine and says the
// stage's own sound at the same place of its list: the press stage's letter list and sounds, the bake stage's spray
// list and second sounds.
TEST_F(BiscuitTest, EachStageStampsItsOwnPictureAndSaysItsOwnSound) {
  const auto stem = [](const JsonText& path) { return std::filesystem::path(std::string(path)).stem().string(); };
  for (const std::string_view lesson : {"letters-biscuits", "pinyin-biscuits"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    for (const char* prefix : {"u157", "u17152"}) Prefs().SetInt(std::string(prefix) + "tipfinish", 1);
    auto game = OpenFactory(lesson);
    for (int stage = 0; stage < 2; ++stage) {
      SCOPED_TRACE(stage);
      ASSERT_EQ(game->bakes(), stage == 1);
      const QuesContent& content = game->testDetail().quesContents;
      const std::string picture = stem((stage == 0 ? content.letterList : content.sprayList).at(0).localPath);
      const std::string sound = stem((stage == 0 ? content.audioList : content.secondAudioList).at(0).localPath);
      PressWhenUnderTheStamp(game);
      EXPECT_TRUE(RunUntil([this, &sound] { return IsPlaying(sound); }, 0.5));
      EXPECT_TRUE(RunUntil(
          [&] {
            return std::ranges::any_of(SceneRoot().AllBelow<Biscuit>(), [&](Biscuit* biscuit) {
              const Sprite& shown = biscuit->picture->sprite();
              return shown && Contains(shown.texture->name, picture);
            });
          },
          1.5));
      if (stage == 1) break;
      ASSERT_TRUE(RunUntil([] { return GlobalControlLetter::Instance().Globalnum == 1; }, 120));
      ASSERT_TRUE(RunUntil(
          [] { return !demo::Visible<MainGame>().empty() && demo::Visible<MainGame>().front()->bakes(); }, 30));
      RunFrames();
      game = demo::Visible<MainGame>().front();
    }
  }
}

TEST_F(BiscuitTest, QuittingABiscuitLevelOnAnyLevelEndsItsMusic) {
  Prefs().SetInt(Key("tipfinish"), 1);
  const auto game = OpenFactory();
  ASSERT_TRUE(RunUntil([] { return FindNode("globalSound") != nullptr; }));
  LevelProgress::Instance().CurrQuesIndex = 3;
  DispatchUIEvent(UIEventCode::LogicFourShowPauseWindow, false);
  RunFor(1);
  Tap(PauseWindow::Instance()->confirmBtn->node());
  ASSERT_TRUE(RunUntilScene("GameLevelListNew"));
  EXPECT_EQ(FindNode("globalSound"), nullptr);
  EXPECT_THAT(server.Events("word_level1toend_no_finish"), SizeIs(1));
}

}  // namespace
}  // namespace tumbo
