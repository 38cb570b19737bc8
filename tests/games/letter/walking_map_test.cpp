#include "assets/load_resources.h"
#include "core/tools.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/renderer.h"
#include "tests/games/letter/letter_test.h"
#include "ui/theme_map_exits.h"

namespace tumbo {
namespace {

using namespace testing;
using map_rules::Progress;

TEST(MapRules, TheNextLevelOpensOnlyWhenItIsListedReleasedAndTheLastIsAlwaysFollowedByTheBox) {
  struct Case {
    int cleared;
    Progress progress;
    int located;
  } cases[] = {
      {2, {.entries = 6, .levelNumber = 6}, 3},
      {3, {.entries = 6, .levelNumber = 3}, 3},
      {3, {.entries = 6, .levelNumber = 6, .nextUnreleased = true}, 3},
      {5, {.entries = 5, .levelNumber = 6}, 5},
      {6, {.entries = 6, .levelNumber = 6}, 7},
      {6, {.entries = 3, .levelNumber = 1}, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(map_rules::LocatedAfter(c.cleared, c.progress), c.located) << c.cleared;
}

TEST(MapRules, TheBubbleOfALevelAboutToOpenStaysForTheWalkToBurstIt) {
  const Progress open{.entries = 6, .levelNumber = 6}, shut{.entries = 6, .levelNumber = 3};
  EXPECT_EQ(map_rules::BubblesHidden(false, 0, 1, open), 0);
  EXPECT_EQ(map_rules::BubblesHidden(false, 3, 4, open), 3);
  EXPECT_EQ(map_rules::BubblesHidden(true, 3, 4, open), 2);
  EXPECT_EQ(map_rules::BubblesHidden(true, 3, 3, shut), 2);
  EXPECT_EQ(map_rules::BubblesHidden(true, 6, 7, open), 6);
}

using WalkingMap = LetterTest;

// What the service knows of the demo child on the letter map.
std::string Progress(std::string_view passed, std::string_view located) {
  return fmt::format(R"({{"themes": {{"u1/5/7": {{"passedLevel": "{}", "locatedLevel": "{}", "integral": 0,
      "lastSkin": "0", "stories": {{}}, "skins": {{}}}}}}}})",
                     passed, located);
}

// The first level's voice and the burst of its bubble come 2 s after the walk in starts, as the mascot arrives.
TEST_F(WalkingMap, ANewChildIsWalkedToTheFirstLevelAndOnlyTheTwoSeededKeysAreStored) {
  for (const char* lesson : {"letters-biscuits", "pinyin-biscuits"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    const auto map = OpenMap(lesson);
    ASSERT_TRUE(RunUntil([map] { return map->tumbo->node().activeInTree(); }));
    EXPECT_LT(glm::distance(map->tumbo->node().position, Vec2(-546, 236)), 10);
    EXPECT_NEAR(Time([map] { return map->tumbo->node().position == Vec2(-204, 189); }), 1.8, 0.05);
    EXPECT_NEAR(Time([this] { return IsPlaying("level1Sound"); }), 2 - 1.8, 0.05);
    EXPECT_EQ(map->paopao0_Skeleton->Current().name(), "broken");
    EXPECT_EQ(map->tumbo->Current().name(), "idle");
    const auto key = [this](std::string_view name) {
      return main().webID + main().versionName + main().themeId + std::string(name);
    };
    EXPECT_EQ(Prefs().GetInt(key("Globallevel"), -1), 0);
    EXPECT_EQ(Prefs().GetInt(key("currentlevel")), 1);
    for (const char* name : {"treaopen", "WalkEnd", "AnimEnd"}) EXPECT_FALSE(Prefs().Has(key(name))) << name;
  }
}

TEST_F(WalkingMap, ALockedLevelOnlySaysSoAndTheFirstOpensTheBiscuitFactory) {
  const auto map = OpenMap();
  SettleMap(map);
  Tap(map->levelViews[3]->node());
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("jiesuoSound"); }));
  EXPECT_EQ(Question(), 4);

  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
  Tap(map->levelViews[0]->node());
  ASSERT_TRUE(RunUntilScene("LetterBiscuitsMain1"));
  EXPECT_EQ(Question(), 1);
  RunFrames(5);
  const auto events = server.Events("word_level1toend");
  ASSERT_THAT(events, SizeIs(1));
  EXPECT_EQ(events[0]["level"], "1");
  const demo::Request record = server.Last("/api/v1.0/lms/behavior/record");
  EXPECT_EQ(record.Field("element4"), "逻辑/阅读/特色");
  EXPECT_EQ(record.Field("operaName"), "3");
  EXPECT_EQ(record.Field("blockName"), "玩具课");
  EXPECT_EQ(record.Field("operaElement"), "字母游戏");
}

// Until its picture is on, a level or the box takes no tap: a touch on the first level as the map opens neither
// records a tap nor cuts the first walk short, and once the map has settled the level opens.
TEST_F(WalkingMap, TheLevelsTakeNoTapUntilTheirPicturesAreOn) {
  for (const char* lesson : {"letters-biscuits", "pinyin-biscuits"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    const auto taps = [this] {
      size_t level1 = server.Events("word_level1toend").size();
      for (const demo::Request& record : server.Requests("/api/v1.0/lms/behavior/record"))
        level1 += record.Field("element4") == "逻辑/阅读/特色";
      return level1;
    };
    const size_t before = taps();
    StartLesson(lesson);
    ASSERT_TRUE(RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); }));
    const auto map = demo::Visible<gamelevelistMain>().front();
    ASSERT_FALSE(map->levelViews[0]->data());
    EXPECT_FALSE(demo::CanTouch(map->levelViews[0]->node()));
    EXPECT_FALSE(demo::CanTouch(map->treabox->node()));
    ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(map->levelViews[0]->node()))));
    SettleMap(map);
    EXPECT_TRUE(demo::CanTouch(map->levelViews[0]->node()));
    EXPECT_TRUE(demo::CanTouch(map->treabox->node()));
    EXPECT_TRUE(IsPlaying("level1Sound"));
    EXPECT_EQ(map->paopao0_Skeleton->Current().name(), "broken");
    RunFrames(5);
    EXPECT_EQ(taps(), before);
    Tap(map->levelViews[0]->node());
    EXPECT_TRUE(RunUntil([&] { return taps() == before + 2; }, 5));
  }
}

// On the letter and pinyin maps each lock bubble, as drawn, keeps clear of the others, the box's included: rims that
// touch read as one shape.
TEST_F(WalkingMap, TheBubblesKeepClearOfEachOther) {
  for (const char* lesson : {"letters-biscuits", "pinyin-biscuits"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    const auto map = OpenMap(lesson);
    ASSERT_TRUE(RunUntil([map] { return map->tumbo->node().activeInTree(); }));
    // Where a view draws, in the map's units.
    const auto drawn = [](const SkeletonView& view) {
      const Rect shape = view.Bounds();
      const Vec2 scale = view.node().scale;
      return Rect{view.node().position + shape.min * scale, shape.size * scale};
    };
    constexpr float kRoom = 20;
    std::vector<const SkeletonView*> bubbles{map->paopao0_Skeleton.get()};
    for (const auto& bubble : map->UnlockSkeletionList) bubbles.push_back(bubble.get());
    for (size_t i = 0; i < bubbles.size(); ++i) {
      for (size_t j = i + 1; j < bubbles.size(); ++j) {
        const Rect a = drawn(*bubbles[i]), b = drawn(*bubbles[j]);
        EXPECT_GE(glm::distance(a.center(), b.center()), (a.size.x + b.size.x) / 2 + kRoom) << i << " and " << j;
      }
    }
  }
}

// The road of castles runs through a land of its own, not the meadow of the other games: a range of blue mountains
// stands on the horizon across the left and the right half of a phone and of a pad, on the letter map and on the
// pinyin map alike.
TEST_F(WalkingMap, TheRoadOfCastlesRunsThroughALandOfMountains) {
  constexpr float kLeastShare = 0.02f;
  const auto mountain = [](const uint8_t* p) {
    return p[0] > 130 && p[0] < 195 && p[1] > 148 && p[1] < 200 && p[2] > 200 && p[2] < 235 && p[2] - p[0] > 35;
  };
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    for (const char* lesson : {"letters-adventure", "pinyin-biscuits"}) {
      SCOPED_TRACE(fmt::format("{} {}", lesson, screen.width));
      settings.screen = screen;
      Reopen();
      const auto map = OpenMap(lesson);
      SettleMap(map);
      RunFrames(2);
      const Bitmap shown = Get<Renderer>().CaptureScreen();
      for (const int half : {0, 1}) {
        int seen = 0, all = 0;
        for (int y = 0; y < shown.height; ++y) {
          for (int x = half * shown.width / 2; x < (half + 1) * shown.width / 2; ++x, ++all) {
            seen += mountain(shown.At(x, y));
          }
        }
        EXPECT_GE(float(seen) / float(all), kLeastShare) << (half ? "right" : "left") << ": no mountains";
      }
    }
  }
}

TEST_F(WalkingMap, ALevelOfTheUnreleasedMonthIsNotOpenYet) {
  const auto map = OpenMap("letters-biscuits", {});
  SettleMap(map);
  main().testDetails[1].gameMonth = map_rules::kUnreleasedMonth;
  Tap(map->levelViews[1]->node());
  ASSERT_TRUE(RunUntilEvent(UIEventCode::ShowErrorWindow));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorWindow), ElementsAre("这个月的内容还没有开放哟"));
  EXPECT_TRUE(IsPlaying("weikaifangSound"));
}

TEST_F(WalkingMap, ProgressThatIsNoWholeNumberEndsInTheErrorDialog) {
  server.MergeProgress(Progress("x", "1"));
  OpenMap();
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
}

TEST_F(WalkingMap, AFirstEntryWithNoPassedLevelStartsAtTheFirstLevelWhateverTheServerSays) {
  server.MergeProgress(Progress("0", "3"));
  const auto map = OpenMap();
  ASSERT_TRUE(RunUntil([map] { return map->tumbo->node().activeInTree(); }));
  EXPECT_LT(glm::distance(map->tumbo->node().position, Vec2(-546, 236)), 10);
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("level1Sound"); }));
}

TEST_F(WalkingMap, TheShopHandsBackItsOwnMessage) {
  const auto map = OpenMap();
  SettleMap(map);
  Tap(map->btn_shop->node());
  ASSERT_TRUE(RunUntilHandBack());
  EXPECT_THAT(handBacks, ElementsAre(R"([{"info":"jifenShop"}])"));
  EXPECT_FALSE(Sent(UIEventCode::StopCalculateGameTime).empty());
  // The points keep to the screen's width, as the reward does.
  EXPECT_FLOAT_EQ(map->integralParent->scale.x, Tools::ScreenWidth() / 2996);
  EXPECT_EQ(map->integralParent->scale, map->baowu_Skeleton->node().scale);
}

TEST_F(WalkingMap, ThePinyinMapAsksForItsAdvertAndReportsAPictureThatArrived) {
  server.Override("*/advertManage/advertCombine",
                  demo::Reply::Data(fmt::format(R"([{{"picture":"{}"}}])",
                                                server.AddFile("ad.png", EncodePng(Bitmap(60, 20, kWhite))))));
  const auto map = OpenMap("pinyin-biscuits");
  ASSERT_TRUE(RunUntil([this] { return server.Count("*/advertManage/advertCombine") > 0; }));
  const demo::Request request = server.Last("*/advertManage/advertCombine");
  EXPECT_THAT(demo::NamesOf(request.form),
              ElementsAre("role", "expireType", "contractCategory", "positionList", "version"));
  EXPECT_EQ(request.Field("positionList"), R"(["18"])");
  EXPECT_EQ(request.Field("version"),
            R"([{"cbsNumber":"39","yearsMonth":"202209","purchaseTime":"2021-11-04","versionMark":""}])");
  ASSERT_TRUE(RunUntil([this] { return !server.Events("ad_letter_show").empty(); }));
  EXPECT_EQ(server.Events("ad_letter_show")[0]["game"], "1");
  EXPECT_FALSE(demo::CanTouch(map->ad->node()));
}

// A guest stays on the pinyin map when touching the advert; a member is taken to the thinking games. The strip's own
// size keeps to the screen's width, and it waits just above the top edge.
TEST_F(WalkingMap, OnThePinyinMapOnlyAMemberFollowsTheAdvertAndTheStripFitsTheScreensWidth) {
  const auto map = OpenMap("pinyin-biscuits", {{"isUserToGuest", "0"}, {"monthMax", "202309"}});
  Node& strip = *map->ad->strip;
  const float ratio = Tools::ScreenWidth() / 2996;
  EXPECT_THAT(strip.rect().size, IsAt(1400 * ratio, 180 * ratio));
  EXPECT_THAT(strip.scale, IsAt(1, 1));
  EXPECT_NEAR(strip.position.y, strip.rect().size.y / 2, 0.01);
  map->ad->ADToJump();
  EXPECT_EQ(main().isSpecialTheme, "1");
  main().isUserToGuest = "1";
  map->ad->ADToJump();
  EXPECT_EQ(main().isSpecialTheme, "4");
  EXPECT_EQ(main().gameType, "3");
}

}  // namespace
}  // namespace tumbo

namespace tumbo {
namespace {

TEST_F(WalkingMap, BackFromTheLastLevelTheKeyIsRewardedAndTheBoxOpensOnce) {
  const auto first = OpenMap("letters-treasure");
  SettleMap(first);
  auto& letters = GlobalControlLetter::Instance();
  letters.Globallevel = 6;
  letters.isglobalendgame = true;
  LevelProgress::Instance().CurrQuesIndex = 6;
  Prefs().SetInt(Key("Globallevel"), 6);
  Prefs().SetInt(Key("currentlevel"), 7);
  // This device showed the fifth level's reward.
  Prefs().SetInt(Key("AnimEnd"), 5);
  OpenScene("GameLevelListNew");
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); }));
  const auto map = demo::Visible<gamelevelistMain>().front();
  ASSERT_TRUE(RunUntil([map] { return map->baowu_Skeleton->node().activeInTree(); }));
  EXPECT_EQ(map->baowu_Skeleton->skin(), "yaoshi");
  ASSERT_TRUE(RunUntil([map] { return map->treabox->Current().name() == "open"; }, 30));
  EXPECT_TRUE(IsPlaying("gamelist_baoxiang"));
  ASSERT_TRUE(RunUntil([map] { return map->caidai_Skeleton->node().activeInTree(); }, 10));
  EXPECT_TRUE(IsPlaying("gamelist_caidai"));
  EXPECT_EQ(Prefs().GetInt(Key("treaopen")), 1);
  EXPECT_EQ(Prefs().GetInt(Key("WalkEnd")), 6);
  EXPECT_EQ(map->tumbo->node().position, map->pointposlist[6]);
  // The ribbons fall over a map that still takes taps, and stay where they fell.
  EXPECT_FALSE(map->caidaiMask->activeInTree());
  RunFor(map->caidai_Skeleton->Current().duration() + 0.5);
  EXPECT_TRUE(map->caidai_Skeleton->node().activeInTree());
  EXPECT_TRUE(demo::CanTouch(map->btn_shop->node()));

  OpenScene("GameLevelListNew");
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); }));
  const auto later = demo::Visible<gamelevelistMain>().front();
  ASSERT_TRUE(RunUntil([later] { return later->treabox->Current().name() == "idle2"; }));
  RunFor(1);
  EXPECT_FALSE(later->baowu_Skeleton->node().activeInTree());
  Tap(later->treabox->node());
  RunFor(0.5);
  EXPECT_FALSE(IsPlaying("jiesuoSound"));
  EXPECT_FALSE(IsPlaying("weikaifangSound"));
}

// The last reward is owed only where this device showed the fifth: a child whose first five levels were passed
// elsewhere comes back from the sixth to the mascot at the sixth castle and the box still shut, with no reward and no
// walk, and finds the box open when the map is next entered afresh.
TEST_F(WalkingMap, BackFromTheLastLevelWithTheFifthRewardShownElsewhereTheBoxIsOpenAtTheNextEntry) {
  SettleMap(OpenMap("letters-treasure"));
  ASSERT_NE(Prefs().GetInt(Key("AnimEnd")), 5);
  auto& letters = GlobalControlLetter::Instance();
  letters.Globallevel = 6;
  letters.isglobalendgame = true;
  LevelProgress::Instance().CurrQuesIndex = 6;
  Prefs().SetInt(Key("Globallevel"), 6);
  Prefs().SetInt(Key("currentlevel"), 7);
  OpenScene("GameLevelListNew");
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); }));
  const auto back = demo::Visible<gamelevelistMain>().front();
  ASSERT_TRUE(RunUntil([back] { return back->tumbo->node().activeInTree(); }));
  bool rewarded = false, walked = false;
  for (int frame = 0; frame < 10 * 60; ++frame) {
    RunFrames();
    rewarded |= back->baowu_Skeleton->node().activeInTree();
    walked |= back->tumbo->Current().name() == "walk";
  }
  EXPECT_FALSE(rewarded);
  EXPECT_FALSE(walked);
  EXPECT_FALSE(back->RayCastMask->active());
  EXPECT_EQ(back->tumbo->node().position, back->pointposlist[5]);
  EXPECT_NE(back->treabox->Current().name(), "open");
  EXPECT_FALSE(Prefs().Has(Key("treaopen")));

  // A new run, in which the service says what this one left.
  main().passedLevel = "6";
  main().locatedLevel = "7";
  letters.Globallevel = 0;
  OpenScene("GameLevelListNew");
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); }));
  const auto later = demo::Visible<gamelevelistMain>().front();
  ASSERT_TRUE(RunUntil([later] { return later->treabox->Current().name() == "idle2"; }));
  EXPECT_EQ(Prefs().GetInt(Key("treaopen")), 1);
  RunFor(2);
  EXPECT_FALSE(later->baowu_Skeleton->node().activeInTree());
  EXPECT_FALSE(later->RayCastMask->active());
}

// Back from each of the first five levels: that level's reward plays its three steps, then the mascot walks from its
// stand point to the next one (turning round on the way from level 2) and bursts the next level's bubble.
TEST_F(WalkingMap, EachPassedLevelShowsItsOwnRewardAndWalksOnToTheNextLevel) {
  constexpr std::string_view kRewards[] = {"ditu", "zhinanzhen", "beibao", "wangyuanjing", "yaoshui"};
  SettleMap(OpenMap("letters-treasure"));
  for (int passed = 1; passed <= 5; ++passed) {
    SCOPED_TRACE(passed);
    auto& letters = GlobalControlLetter::Instance();
    letters.Globallevel = passed;
    letters.isglobalendgame = true;
    LevelProgress::Instance().CurrQuesIndex = passed;
    Prefs().SetInt(Key("Globallevel"), passed);
    Prefs().SetInt(Key("currentlevel"), passed + 1);
    Prefs().SetInt(Key("AnimEnd"), passed - 1);
    Prefs().SetInt(Key("WalkEnd"), passed - 1);
    OpenScene("GameLevelListNew");
    ASSERT_TRUE(RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); }));
    const auto map = demo::Visible<gamelevelistMain>().front();
    SkeletonView& reward = *map->baowu_Skeleton;
    ASSERT_TRUE(RunUntil([&reward] { return reward.node().activeInTree(); }));
    EXPECT_EQ(reward.skin(), kRewards[passed - 1]);
    ASSERT_THAT(map->anis, SizeIs(Ge(3u)));
    EXPECT_EQ(reward.Current().name(), map->anis[1]);
    EXPECT_EQ(map->tumbo->node().position, map->pointposlist[passed - 1]);
    SkeletonView& bubble = *map->UnlockSkeletionList[passed - 1];
    EXPECT_TRUE(bubble.node().active());
    if (passed > 1) EXPECT_FALSE(map->UnlockSkeletionList[passed - 2]->node().active());
    ASSERT_TRUE(RunUntil([&] { return reward.Current().name() == map->anis[2]; }, 10));
    ASSERT_TRUE(RunUntil([&] { return reward.Current().name() == map->anis[0]; }, 10));
    ASSERT_TRUE(RunUntil([map] { return map->tumbo->Current().name() == "walk"; }, 10));
    EXPECT_EQ(Prefs().GetInt(Key("AnimEnd")), passed);
    EXPECT_FALSE(reward.node().activeInTree());
    EXPECT_EQ(map->tumbo->node().rotation.y, passed == 2 ? 180 : 0);
    ASSERT_TRUE(RunUntil([&bubble] { return bubble.Current().name() == "broken"; }, 5));
    EXPECT_EQ(map->tumbo->node().position, map->pointposlist[passed]);
    EXPECT_EQ(map->tumbo->node().rotation.y, 0);
    ASSERT_TRUE(RunUntil([&bubble] { return !bubble.node().active(); }, 2));
    EXPECT_EQ(Prefs().GetInt(Key("WalkEnd")), passed);
    EXPECT_FALSE(map->RayCastMask->active());
  }
}

// A reward drawn with only its opening and its ending still ends, and the mascot walks on: the map never freezes under
// the tap blocker waiting for a third animation that is not there.
TEST_F(WalkingMap, ARewardOfTwoAnimationsEndsAndTheMascotStillWalks) {
  SettleMap(OpenMap("letters-treasure"));
  auto shortReward = std::make_shared<SkeletonData>(*LoadResources::ins().baowu);
  ASSERT_THAT(shortReward->animations, SizeIs(Ge(3u)));
  shortReward->animations.resize(2);
  LoadResources::ins().baowu = shortReward;
  auto& letters = GlobalControlLetter::Instance();
  letters.Globallevel = 2;
  letters.isglobalendgame = true;
  LevelProgress::Instance().CurrQuesIndex = 2;
  Prefs().SetInt(Key("Globallevel"), 2);
  Prefs().SetInt(Key("currentlevel"), 3);
  Prefs().SetInt(Key("AnimEnd"), 1);
  Prefs().SetInt(Key("WalkEnd"), 1);
  OpenScene("GameLevelListNew");
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); }));
  const auto map = demo::Visible<gamelevelistMain>().front();
  SkeletonView& reward = *map->baowu_Skeleton;
  ASSERT_TRUE(RunUntil([&reward] { return reward.node().activeInTree(); }));
  EXPECT_EQ(reward.Current().name(), map->anis[1]);
  ASSERT_TRUE(RunUntil([map] { return map->tumbo->Current().name() == "walk"; }, 10));
  EXPECT_EQ(Prefs().GetInt(Key("AnimEnd")), 2);
  EXPECT_FALSE(reward.node().activeInTree());
  EXPECT_FALSE(map->baowuimg->activeInTree());
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }, 10));
  EXPECT_EQ(map->tumbo->node().position, map->pointposlist[2]);
  EXPECT_EQ(Prefs().GetInt(Key("WalkEnd")), 2);
}

TEST_F(WalkingMap, TheOtherLayoutScalesTheListToCoverTheScreenAndScrollsOnlyAWideList) {
  const auto map = OpenMap();
  const Vec2 screen{Tools::ScreenWidth(), Tools::ScreenHeight()};
  struct Case {
    Vec2 art;
    float ratio;
    bool scrolls;
  };
  for (const Case& c : {Case{{screen.x / 2, screen.y}, 2, true}, Case{{screen.x * 8, screen.y * 4}, 0.25f, false}}) {
    map->bg->node().SetRectSize(c.art);
    map->AdaptationPhoneAndPad();
    EXPECT_THAT(map->scrollView->node().scale, IsAt(c.ratio, c.ratio));
    EXPECT_THAT(map->scrollView->content->rect().size, IsAt(c.ratio * 2778 + 20, screen.y));
    EXPECT_EQ(map->scrollView->horizontal, c.scrolls);
  }
}

// What a view draws on the screen, which may run past its rectangle; a view without a picture, by its rectangle.
Rect Drawn(const SkeletonView& view) {
  const Node& node = view.node();
  if (!view.data()) return node.worldBounds();
  const Rect bounds = view.Bounds();
  const Vec2 a = node.ToWorld(bounds.min), b = node.ToWorld(bounds.max());
  return {glm::min(a, b), glm::abs(b - a)};
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
}

// On every map, on a phone and on a pad, every stop, the bubble over it and the mascot at each stand show whole, 40
// pixels inside the screen's edges, and clear of the buttons along the top; the mascot stands beside the stops and
// their bubbles, never over one, and the bubbles keep clear of each other. On a phone the scenery stands inside too.
TEST_F(WalkingMap, EveryStopItsBubbleAndTheMascotStandInsideTheScreenAndClearOfTheButtons) {
  constexpr float kEdge = 40;
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    for (const char* lesson : {"letters-biscuits", "pinyin-biscuits", "thinking-first"}) {
      SCOPED_TRACE(fmt::format("{} {}", lesson, screen.width));
      settings.screen = screen;
      Reopen();
      const auto map = OpenMap(lesson);
      SettleMap(map);
      RunFrames(2);
      const Rect inside{{kEdge, kEdge}, Vec2(screen.width, screen.height) - 2 * kEdge};
      const auto within = [&inside](const Rect& shape) {
        return shape.min.x >= inside.min.x - 0.5f && shape.min.y >= inside.min.y - 0.5f &&
               shape.max().x <= inside.max().x + 0.5f && shape.max().y <= inside.max().y + 0.5f;
      };
      std::vector<std::pair<std::string, Rect>> buttons;
      for (const Node* button : {&map->btn_return->node(), &map->btn_shop->node(), &*map->integralParent}) {
        if (button->activeInTree()) buttons.emplace_back(button->name, button->worldBounds());
      }
      std::vector<std::pair<std::string, Rect>> stops, bubbles;
      for (const auto& level : map->levelViews) stops.emplace_back(level->node().name, Drawn(*level));
      stops.emplace_back("treabox", Drawn(*map->treabox));
      bubbles.emplace_back("paopao0", Drawn(*map->paopao0_Skeleton));
      for (const auto& bubble : map->UnlockSkeletionList) bubbles.emplace_back(bubble->node().name, Drawn(*bubble));
      for (const auto* shapes : {&stops, &bubbles}) {
        for (const auto& [name, shape] : *shapes) {
          EXPECT_TRUE(within(shape)) << name << " " << shape.min.x << "," << shape.min.y << " " << shape.size.x;
          for (const auto& [button, place] : buttons) EXPECT_FALSE(Overlap(shape, place)) << name << " " << button;
        }
      }
      // The scenery narrower than the screen stands inside a phone's edges too; a pad shows it only when it is
      // dragged there, or not at all.
      if (screen.width > screen.height * 2) {
        for (const auto& piece : map->scenery) {
          const Rect shape = Drawn(*piece);
          if (shape.size.x < screen.width) EXPECT_TRUE(within(shape)) << piece->node().name;
        }
      }
      for (size_t i = 0; i < bubbles.size(); ++i) {
        for (size_t j = i + 1; j < bubbles.size(); ++j) {
          EXPECT_FALSE(Overlap(bubbles[i].second, bubbles[j].second)) << bubbles[i].first << " " << bubbles[j].first;
        }
      }
      for (int stand = 0; stand < map_rules::kTreasureBox; ++stand) {
        map->tumbo->node().position = map->pointposlist[stand];
        RunFrames(1);
        const Rect mascot = Drawn(*map->tumbo);
        EXPECT_TRUE(within(mascot)) << "the mascot at " << stand;
        for (const auto* shapes : {&stops, &bubbles, &buttons}) {
          for (const auto& [name, shape] : *shapes) {
            EXPECT_FALSE(Overlap(mascot, shape)) << "the mascot at " << stand << " over " << name;
          }
        }
      }
    }
  }
}

// The letter map lies in a list that the child can drag sideways, and opens on its middle wherever the mascot
// stands; the pinyin and the thinking maps stand still at the screen's middle.
TEST_F(WalkingMap, OnlyTheLetterMapScrollsAndEachOpensOnItsMiddle) {
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    for (const char* lesson : {"letters-treasure", "letters-biscuits", "pinyin-treasure", "thinking-first-last"}) {
      SCOPED_TRACE(fmt::format("{} {}", lesson, screen.width));
      settings.screen = screen;
      Reopen();
      const auto map = OpenMap(lesson);
      SettleMap(map);
      RunFrames(2);
      const float middle = screen.width / 2.f;
      EXPECT_NEAR(map->mapRoot->worldBounds().center().x, middle, 1);
      const bool letters = std::string_view(lesson).starts_with("letters");
      EXPECT_EQ(bool(map->scrollView), letters);
      ASSERT_TRUE(Do(demo::Stroke({{middle, 200}, {middle - 300, 200}, {middle - 600, 200}})));
      RunFrames(30);
      if (letters) {
        EXPECT_LT(map->mapRoot->worldBounds().center().x, middle - 50);
      } else {
        EXPECT_NEAR(map->mapRoot->worldBounds().center().x, middle, 1);
      }
    }
  }
}

// The map's back button is sized to the screen's width: on a phone and on a pad within a tenth of the games' return
// button of 140 pixels.
TEST_F(WalkingMap, TheBackButtonIsAsLargeAsTheGamesOnAPhoneAndAPad) {
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto map = OpenMap();
    RunFrames(2);
    const Rect back = map->btn_return->node().worldBounds();
    EXPECT_NEAR(back.size.x, 140, 14);
    EXPECT_NEAR(back.size.y, 140, 14);
  }
}

// The map's scenery over its backdrop, the tree, the fort and the figure on the letter map and the wheel and the pond
// on the thinking map, stands whole inside the map, so that scrolled to an end none of it is cut by the screen's edge.
TEST_F(WalkingMap, TheSceneryStandsWholeInsideTheMap) {
  for (const ScreenPixels screen : {ScreenPixels{2048, 1536}, ScreenPixels{2340, 1080}}) {
    for (const char* lesson : {"letters-biscuits", "thinking-first"}) {
      SCOPED_TRACE(fmt::format("{} {}", lesson, screen.width));
      settings.screen = screen;
      Reopen();
      const auto map = OpenMap(lesson);
      ASSERT_FALSE(map->scenery.empty());
      ASSERT_TRUE(RunUntil([map] {
        return std::ranges::all_of(map->scenery, [](const auto& piece) { return piece->data() != nullptr; });
      }));
      RunFrames(2);
      const Rect whole = map->mapRoot->worldBounds();
      for (const auto& piece : map->scenery) {
        // The backdrops run on under the scroll's margins.
        if (piece->node().worldBounds().size.x >= whole.size.x - 1) continue;
        // What the picture covers, which may run past its node's rectangle.
        const Rect drawn = piece->Bounds();
        const float left = piece->node().ToWorld(drawn.min).x, right = piece->node().ToWorld(drawn.max()).x;
        EXPECT_GE(left, whole.min.x - 0.5f) << piece->node().name;
        EXPECT_LE(right, whole.max().x + 0.5f) << piece->node().name;
      }
    }
  }
}

// Scrolled to either end, the map's backdrop still reaches both edges of the screen: no strip of the plain ground
// shows.
TEST_F(WalkingMap, TheBackdropReachesTheScreensEdgesAtBothEndsOfTheScroll) {
  for (const ScreenPixels screen : {ScreenPixels{2048, 1536}, ScreenPixels{2340, 1080}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto map = OpenMap();
    ASSERT_TRUE(map->scrollView->horizontal);
    for (const float end : {0.f, 1.f}) {
      map->scrollView->SetFraction({end, 0});
      RunFrames(2);
      const Rect backdrop = map->listbg->node().worldBounds();
      EXPECT_LE(backdrop.min.x, 0) << end;
      EXPECT_GE(backdrop.max().x, static_cast<float>(screen.width)) << end;
    }
  }
}

}  // namespace
}  // namespace tumbo

namespace tumbo {
namespace {

// A service that opens no level past the first, with a count of -1: the first level still plays, the others say that
// they are not open yet, and the child can go home from there. A case is a lesson, and what the service knows of the
// child when that is not the lesson's own.
class NoLevelOpened : public WalkingMap, public WithParamInterface<std::pair<const char*, std::string>> {};

TEST_P(NoLevelOpened, OnlyTheFirstPlaysTheOthersAreNotOpenYetAndTheChildCanLeave) {
  const auto& [lesson, progress] = GetParam();
  if (!progress.empty()) server.MergeProgress(progress);
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "/api/v2.0/commonGame/queryCommonGame",
                 .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/levelNumber"}});
  StartLesson(lesson);
  EXPECT_TRUE(Autoplay({}, 30));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorWindow), ElementsAre("这个月的内容还没有开放哟"));
  EXPECT_THAT(handBacks, SizeIs(1));
  // A level passed opens none after it.
  for (const demo::Request& record : Records()) EXPECT_EQ(record.Field("locatedLevel"), record.Field("passedLevel"));
}

// One child starts on the first level, the other at the last.
INSTANTIATE_TEST_SUITE_P(Lessons, NoLevelOpened,
                         Values(std::pair{"pinyin-biscuits", std::string()},
                                std::pair{"letters-treasure", Progress("5", "6")}));

// A first question of a type that chooses no map art would leave the letter and the thinking maps blank for ever; the
// thinking map's first level chooses for all six.
TEST_F(WalkingMap, AMapWhoseArtNeverComesEndsInTheDataDialog) {
  for (const char* lesson : {"letters-biscuits", "thinking-first"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    server.Inject({.kind = demo::Fault::Spoiled,
                   .path = "/api/v2.0/commonGame/queryCommonGame",
                   .times = 1,
                   .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/gameDetailsVOList/0/quesType"}});
    StartLesson(lesson);
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
    EXPECT_TRUE(Autoplay({}, 30));
  }
}

// A level of a template that the game scene does not know shows no game but its way back to the map.
TEST_F(WalkingMap, ALevelOfAnUnknownTemplateLeadsBackToTheMap) {
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "/api/v2.0/commonGame/queryCommonGame",
                 .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/gameDetailsVOList/0/subType"}});
  StartLesson("pinyin-biscuits");
  EXPECT_TRUE(Autoplay({}, 30));
  EXPECT_THAT(handBacks, SizeIs(1));
  EXPECT_THAT(Records(), IsEmpty());
}

}  // namespace
}  // namespace tumbo

namespace tumbo {
namespace {

// The treasure lessons keep their word on a device that has not played them before: one play ends with the box open.
TEST_F(WalkingMap, TheTreasureLessonOpensTheBoxInOnePlayOnANewDevice) {
  for (const auto [lesson, child] : {std::array{"letters-treasure", "u157"}, std::array{"pinyin-treasure", "u17152"}}) {
    SCOPED_TRACE(lesson);
    Reopen();
    StartLesson(lesson);
    EXPECT_TRUE(Autoplay({}, 60));
    EXPECT_EQ(Prefs().GetInt(child + std::string("Globallevel")), 6);
    EXPECT_EQ(Prefs().GetInt(child + std::string("treaopen")), 1) << "the box was not opened";
  }
}

}  // namespace
}  // namespace tumbo
