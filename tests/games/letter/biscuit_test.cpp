#include <filesystem>

#include "tests/games/letter/letter_test.h"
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

// On a pad the ceiling and the floor stand on the game's frame and reach past the screen's edges, under the return
// button and clear of the belt, the biscuits and the press button; a phone, which the frame fills, has neither.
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
    if (!pad) continue;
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
