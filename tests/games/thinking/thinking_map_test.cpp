/*
 * Checks the thinking map and the picture game behind it, from the table that gives a level its
 * themes to the placing of everything on a phone and a pad screen. Most tests open the map through
 * one fixture, play with taps or scripted children, and then compare the scene, the recorded
 * requests and events, and the preferences. Several change the loaded level data in place, either
 * on the map or just as the loading scene unloads, because the game reads it afterwards. The
 * layout tests reopen the app at each screen size and measure world rectangles, in which y grows
 * upwards.
 */
#include <filesystem>

#include "core/theme_state.h"
#include "core/tools.h"
#include "engine/graphics/bitmap.h"
#include "engine/io/store.h"
#include "engine/scene/scenes.h"
#include "engine/tween/tween.h"
#include "games/thinking/think_game.h"
#include "tests/support/module/lesson_test.h"
#include "ui/palette.h"
#include "ui/theme_map_exits.h"
#include "ui/walking_map.h"

namespace tumbo {
namespace {

using namespace testing;

TEST(ThinkingMapRules, EachLevelIsThreeThemesByServerEditionAndTheme) {
  using Themes = std::array<std::string_view, 3>;
  // An empty optional means that the combination has no themes. The last three rows cover a level,
  // an edition and a level number without an entry; level 1 and level 5 of edition 7 show that one
  // theme may have some levels and not others.
  const struct {
    int level;
    std::string_view server, edition, theme;
    std::optional<Themes> themes;
  } cases[] = {
      {1, "0", "4", "60", Themes{"40", "46", "47"}},
      {6, "2", "4", "40", Themes{"60", "61", "62"}},
      {2, "0", "4", "66", Themes{"70", "71", "72"}},
      {4, "0", "3", "104", Themes{"113", "114", "115"}},
      {2, "1", "4", "29", Themes{"32", "33", "34"}},
      {3, "1", "4", "29", Themes{"32", "33", "34"}},
      {3, "1", "3", "49", Themes{"55", "56", "57"}},
      {5, "1", "7", "1", Themes{"29", "30", "31"}},
      {1, "1", "7", "1", std::nullopt},
      {2, "0", "5", "136", std::nullopt},
      {7, "0", "4", "60", std::nullopt},
  };
  for (const auto& c : cases) {
    // Level and edition are printed without a gap, so a failure in the second row reads "64":
    // level 6, edition 4.
    EXPECT_EQ(map_rules::ThinkingThemes(c.level, c.server, c.edition, c.theme), c.themes) << c.level << c.edition;
  }
}

// What a skeleton draws now, quad by quad, in the screen's space; nearly clear quads are left out.
std::vector<Rect> DrawnQuads(const SkeletonView& view) {
  DrawList list;
  view.Draw(list, {});
  std::vector<Rect> quads;
  const auto& drawn = list.vertices();
  // Each quad is six vertices, and the bound lets an empty list or an incomplete last quad pass
  // without reading beyond the end.
  for (size_t quad = 0; quad + 6 <= drawn.size(); quad += 6) {
    if (drawn[quad].color[3] < 8) continue;
    Vec2 low{INFINITY, INFINITY}, high{-INFINITY, -INFINITY};
    for (size_t corner = quad; corner < quad + 6; ++corner) {
      // The corners are turned into screen space before the lowest and highest are taken, so the
      // result is the upright box around a quad that may be turned or scaled.
      const Vec2 at = view.node().ToWorld({drawn[corner].x, drawn[corner].y});
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    // A Rect is a corner and a size, not two corners: low (10, 20) and high (40, 60) give a size
    // of (30, 40).
    quads.push_back({low, high - low});
  }
  return quads;
}

class ThinkingMap : public LessonTest {
 protected:
  // Puts the prefix of this map before a preference name, as in "7460currentlevel".
  static std::string Key(std::string_view name) { return "7460" + std::string(name); }

  // Returns as soon as the map is visible, with the walk in perhaps still running. A test that
  // wants to tap has to wait for RayCastMask to go off first.
  Handle<gamelevelistMain> OpenMap(std::string_view lesson = "thinking-first") {
    StartLesson(lesson);
    if (!RunUntil([] { return !demo::Visible<ThinkingGameList>().empty(); })) throw std::runtime_error("no map");
    RunFrames();
    return demo::Visible<ThinkingGameList>().front();
  }
};

TEST_F(ThinkingMap, ANewChildWalksInAndItsFirstLevelAsksForItsThreeThemes) {
  const auto map = OpenMap();
  std::vector<std::string> themes;
  for (const demo::Request& request : server.Requests("*/queryCommonGame")) themes.push_back(request.Field("themeId"));
  EXPECT_THAT(themes, ElementsAre("40", "48", "51", "54", "57", "60"));
  // The advert request need not have been made by the time the map is visible, so it is waited for
  // before its body is read.
  ASSERT_TRUE(server.WaitFor("*/advertCombine"));
  const Json advert = *Json::Parse(server.Last("*/advertCombine").body);
  EXPECT_EQ(advert["positionList"].items().at(0).text(), "18");
  EXPECT_EQ(advert["version"].items().at(0)["cbsNumber"].text(), "36");
  // Unlike the pinyin map's, this strip is asked for whatever the child's membership.
  EXPECT_TRUE(advert.Has("expireType") && advert["expireType"].isNull());

  ASSERT_TRUE(RunUntil([map] { return map->tumbo->node().activeInTree(); }));
  EXPECT_LT(glm::distance(map->tumbo->node().position, Vec2(-546, 236)), 10);
  // The exact comparison is met only at the end of the walk, so this measures its length. The
  // check before it allows 10 units because the mascot may already have moved for a frame or so.
  EXPECT_NEAR(Time([map] { return map->tumbo->node().position == Vec2(-204, 189); }), 1.8, 0.05);
  EXPECT_EQ(map->tumbo->Current().name(), "walk");
  // The bubble breaks 2 s after the walk in starts.
  EXPECT_NEAR(Time([map] { return map->paopao0_Skeleton->Current().name() == "broken"; }), 2 - 1.8, 0.05);
  EXPECT_TRUE(IsPlaying("level1Sound"));
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
  // The mask goes off only with the mascot standing idle; on arrival, a moment earlier, it still
  // played its walk.
  EXPECT_EQ(map->tumbo->Current().name(), "idle2");

  ASSERT_TRUE(Do(demo::Tap(map->levelViews[0]->node())));
  ASSERT_TRUE(RunUntilScene("ThinkingGame"));
  // The same three themes as in the table's first row, for level 1 of theme 60.
  EXPECT_EQ(server.Last("*/queryThinkGame").query,
            (demo::Fields{{"version", "4"}, {"themeId1", "40"}, {"themeId2", "46"}, {"themeId3", "47"}}));
  const auto taps = server.Events("thinkinggame_level1toend");
  ASSERT_THAT(taps, SizeIs(1));
  const demo::Request crm = server.Last("/api/v1.0/lms/behavior/record");
  EXPECT_EQ(crm.Field("element4"), "关卡1");
  EXPECT_EQ(crm.Field("operaElement"), "思维游戏");
}

// The first level opens whenever the list has one, of whatever month: only the later levels wait for theirs.
TEST_F(ThinkingMap, TheFirstLevelOpensEvenWhenItsRecordIsOfTheUnreleasedMonth) {
  const auto map = OpenMap();
  ASSERT_TRUE(RunUntil([map] { return map->tumbo->node().activeInTree() && !map->RayCastMask->active(); }));
  // Changed after the map has opened and settled, so the tap is the first thing to meet the new
  // month. All records are changed, which leaves no released level to fall back on.
  for (auto& level : main().testDetails_Think) level.gameMonth = map_rules::kUnreleasedMonth;
  ASSERT_TRUE(Do(demo::Tap(map->levelViews[0]->node())));
  // The event shows that the tap was taken as an opening of the level. Without it, the silence
  // checked next could also come from a tap that did nothing.
  ASSERT_TRUE(RunUntil([this] { return !server.Events("thinkinggame_level1toend").empty(); }, 5));
  EXPECT_FALSE(IsPlaying("weikaifangSound"));
  ASSERT_TRUE(RunUntilScene("ThinkingGame"));
  EXPECT_EQ(server.Last("/api/v1.0/lms/behavior/record").Field("element4"), "关卡1");
  EXPECT_THAT(Sent(UIEventCode::ShowErrorWindow), IsEmpty());
}

TEST_F(ThinkingMap, ANewChildThatTheServerPutsNowhereStandsAtTheFirstLevel) {
  // The child's place for this theme is sent as level 0, which is no stop on the map. The map must
  // store 1 as the current level, keep 0 as the passed one and put the mascot where a new child's
  // walk ends.
  server.MergeProgress(R"({"themes": {"7/4/60": {"passedLevel": "0", "locatedLevel": "0"}}})");
  const auto map = OpenMap();
  ASSERT_TRUE(RunUntil([map] { return map->tumbo->node().activeInTree(); }));
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), 1);
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), 0);
  EXPECT_EQ(map->tumbo->node().position, Vec2(-204, 189));
}

// Wherever the mascot stands, from the first level to the box, the map opens with it in view and with nothing that
// stands on the map cut by the screen's edge: no stop, no bubble over one, neither the wheel nor the pond, on a pad
// that shows little more than half of the map as on a phone that shows nearly all of it.
TEST_F(ThinkingMap, EveryStopOpensWithTheMascotInViewAndNothingCutByTheScreensEdge) {
  for (const ScreenPixels screen : {ScreenPixels{2048, 1536}, ScreenPixels{2340, 1080}}) {
    for (int stop = 1; stop <= map_rules::kTreasureBox; ++stop) {
      SCOPED_TRACE(fmt::format("{} at {}", screen.width, stop));
      settings.screen = screen;
      Reopen();
      // Builds one progress entry for each of the map's six themes, with a comma before all but
      // the first. At stop 3 each says passed 2 and located 3. Doubled braces are how the
      // formatter writes a single one.
      std::string themes;
      for (const char* theme : {"40", "48", "51", "54", "57", "60"}) {
        themes += fmt::format(R"({}"7/4/{}": {{"passedLevel": "{}", "locatedLevel": "{}"}})", themes.empty() ? "" : ",",
                              theme, stop - 1, stop);
      }
      server.MergeProgress(fmt::format(R"({{"themes": {{{}}}}})", themes));
      const auto map = OpenMap();
      ASSERT_TRUE(RunUntil([map] { return map->tumbo->node().activeInTree() && !map->RayCastMask->active(); }));
      RunFrames(3);
      const float width = static_cast<float>(screen.width);
      const Rect mascot = map->tumbo->node().worldBounds();
      EXPECT_GE(mascot.min.x, 0);
      EXPECT_LE(mascot.max().x, width);
      // For each edge of the screen, adds the smaller part of the shape on either side of it. On a
      // screen 2048 wide, a shape from 2000 to 2100 gives min(48, 52) = 48. A shape wholly
      // outside, or one that just touches the edge, gives 0 and is accepted.
      const auto cut = [width](float from, float to) {
        float sum = 0;
        for (const float edge : {0.f, width}) {
          if (from < edge && to > edge) sum += std::min(edge - from, to - edge);
        }
        return sum;
      };
      std::vector<const Node*> shapes{&map->treabox->node(), &map->paopao0_Skeleton->node()};
      for (const auto& level : map->levelViews) shapes.push_back(&level->node());
      for (const auto& bubble : map->UnlockSkeletionList) shapes.push_back(&bubble->node());
      for (const Node* shape : shapes) {
        // Hidden stops and bubbles may lie across an edge, as nobody sees them.
        if (!shape->activeInTree()) continue;
        const Rect bounds = shape->worldBounds();
        EXPECT_EQ(cut(bounds.min.x, bounds.max().x), 0) << shape->name;
      }
      // The wheel and the pond, by what their pictures cover.
      for (size_t piece = 2; piece < map->scenery.size(); ++piece) {
        const SkeletonView& view = *map->scenery[piece];
        const Rect drawn = view.Bounds();
        EXPECT_EQ(cut(view.node().ToWorld(drawn.min).x, view.node().ToWorld(drawn.max()).x), 0) << view.node().name;
      }
    }
  }
}

// The meadow behind the map reaches both edges of the screen: no strip of the plain ground shows beside it.
TEST_F(ThinkingMap, TheMeadowReachesTheScreensEdges) {
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto map = OpenMap();
    // The bounds are only worth reading once the skeleton's data is there, and two more frames let
    // the map place it.
    ASSERT_TRUE(RunUntil([map] { return map->scenery[0]->data() != nullptr; }));
    RunFrames(2);
    const SkeletonView& meadow = *map->scenery[0];
    const Rect drawn = meadow.Bounds();
    EXPECT_LE(meadow.node().ToWorld(drawn.min).x, 0);
    EXPECT_GE(meadow.node().ToWorld(drawn.max()).x, static_cast<float>(screen.width));
  }
}

TEST_F(ThinkingMap, AnAdvertPictureThatArrivesIsReportedAndOneThatFailsLeavesTheStripBlank) {
  const std::string good = server.AddFile("ad.png", EncodePng(Bitmap(60, 20, kWhite)));
  for (const bool arrives : {true, false}) {
    Reopen();
    const std::string picture = arrives ? good : server.Url() + "/files/missing.png";
    // Set before the map opens, as the map asks for its adverts by itself. The reply is a list
    // with one record, whose picture is either the file just added or a path the server has no
    // file for.
    server.Override("*/advertManage/advertCombine", demo::Reply::Data(fmt::format(R"([{{"picture":"{}"}}])", picture)));
    const auto map = OpenMap();
    ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
    RunFor(1);
    EXPECT_EQ(map->ad->image->sprite().texture != nullptr, arrives);
    const auto shown = server.Events("ad_letter_show");
    // Asserted, not expected, because the next line indexes the first event.
    ASSERT_THAT(shown, SizeIs(arrives ? 1 : 0));
    if (arrives) EXPECT_EQ(shown[0]["game"], "2");
    // A picture that fails must stay the strip's own affair: no dialog, no message, and the child
    // is still on the map.
    EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());
    EXPECT_THAT(Sent(UIEventCode::ShowErrorText), IsEmpty());
    EXPECT_EQ(scene(), "ThinkingGameList");
    // Without this the second pass would find the first one's advert event and fail its count of
    // zero.
    server.ClearRecord();
  }
  // The strip waits just above the top edge; its slide brings it down into view in 1 s.
  const auto map = demo::Visible<ThinkingGameList>().front();
  Node& strip = *map->ad->strip;
  const float top = Tools::ScreenHeight();
  // The strip's position is its centre, so a strip 100 high waits with its centre 50 above the
  // screen's top and its lower edge on it. After the slide it is the upper edge that lies there.
  EXPECT_NEAR(strip.worldPosition().y, top + strip.worldBounds().size.y / 2, 1);
  map->ad->ADMove();
  RunFor(1.1);
  EXPECT_TRUE(strip.activeInTree());
  EXPECT_NEAR(strip.worldBounds().max().y, top, 1);
}

TEST_F(ThinkingMap, AClearedLevelIsPostedShowsItsRewardAndWalksOnOnce) {
  OpenMap();
  StartChildren("wrr");
  // The instance is tested first, since there is none until the game has been started, and the
  // check runs from the first frame on.
  ASSERT_TRUE(RunUntil([] { return TinkingControl::Instance() && TinkingControl::Instance()->isglobalendgame; }, 300));
  ASSERT_TRUE(RunUntilScene("ThinkingGameList"));
  RunFrames(5);
  // The map is looked up anew: the one opened at the start went with its scene when the level
  // began.
  const auto map = demo::Visible<ThinkingGameList>().front();
  ASSERT_TRUE(RunUntil([map] { return map->baowu_Skeleton->node().activeInTree(); }, 30));
  EXPECT_EQ(map->baowu_Skeleton->skin(), "car");
  // The treasure's scale follows the screen's width, so a width of 2340 gives 2340 / 2996, about
  // 0.78.
  EXPECT_FLOAT_EQ(map->baowu_Skeleton->node().scale.x, Tools::ScreenWidth() / 2996);
  const demo::Request record = server.Last("*/commonGame/record");
  // The form is pinned field by field and in order, so an additional field fails too. The gameId
  // is left open here and compared next with the id of the level's last topic.
  EXPECT_THAT(record.form, ElementsAre(Pair("version", "4"), Pair("themeId", "60"), Pair("gameId", _),
                                       Pair("passedLevel", "1"), Pair("locatedLevel", "2"), Pair("integral", "0")));
  EXPECT_EQ(record.Field("gameId"), std::to_string(main().testDetails.back().id));
  // The end of the walk is the last step of the return, so the other three values are read only
  // after it.
  ASSERT_TRUE(RunUntil([] { return Prefs().GetInt("7460WalkEnd") == 1; }, 30));
  EXPECT_EQ(Prefs().GetInt(Key("AnimEnd")), 1);
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), 1);
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), 2);
}

TEST_F(ThinkingMap, EachTopicShowsItsOwnPicturesAndAsksItsOwnQuestion) {
  const auto map = OpenMap();
  ASSERT_TRUE(RunUntil([map] { return map->tumbo->node().activeInTree(); }));
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
  ASSERT_TRUE(Do(demo::Tap(map->levelViews[0]->node())));
  for (int topic = 0; topic < 3; ++topic) {
    ASSERT_TRUE(RunUntil(
        [topic] {
          // The order of the conditions matters: the visible game is only asked for once there is
          // one, since between two topics the list can be empty.
          return TinkingControl::Instance()->Globalnum == topic && !demo::Visible<ThinkingGame>().empty() &&
                 demo::Visible<ThinkingGame>().front()->isAsking();
        },
        60))
        << topic;
    // Looked up for every topic, because each opens the game scene again.
    const auto game = demo::Visible<ThinkingGame>().front();
    const QuesContent& content = main().testDetails.at(topic).quesContents;
    std::vector<std::string> shown, listed;
    for (const auto& option : game->option) shown.push_back(option->node().name);
    for (const auto& choice : content.chooiseList) listed.push_back(std::to_string(choice.key));
    // Both lists are sorted as text, so the order in which the options are laid out does not
    // matter. "10" comes before "2" in both, which does no harm to the comparison.
    std::ranges::sort(shown);
    std::ranges::sort(listed);
    EXPECT_EQ(shown, listed) << topic;
    EXPECT_EQ(game->answer(), std::string(content.answer)) << topic;
    // The sound is recognised by the name of its downloaded file without folder and extension, so
    // each topic is held to its own recording.
    const std::string question = std::filesystem::path(std::string(content.subjectAudio.localPath)).stem();
    EXPECT_TRUE(RunUntil([&] { return IsPlaying(question); }, 5)) << topic << " " << question;
    // One right answer a topic: it ends this one and lets the loop wait for the next.
    StartChildren("r");
  }
}

TEST_F(ThinkingMap, ARecordThatFailsSaysSoAndKeepsTheLevel) {
  server.Override("*/commonGame/record", demo::Reply::Error(500, "down"));
  OpenMap();
  StartChildren("rrr");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::ShowErrorText, 300));
  EXPECT_THAT(Texts(UIEventCode::ShowErrorText), testing::Contains("数据发送失败[500]"));
  // The passed level is kept on the device although the server refused the record.
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), 1);
}

TEST_F(ThinkingMap, TheRemindersComeEveryFourSecondsAndAHeldBackTopicEndsTheRun) {
  const auto map = OpenMap();
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
  ASSERT_TRUE(Do(demo::Tap(map->levelViews[0]->node())));
  ASSERT_TRUE(RunUntilScene("ThinkingGame"));
  const auto game = demo::Visible<ThinkingGame>().front();
  ASSERT_TRUE(RunUntil([game] { return game->isAsking() && !game->RayCastMask->active(); }));
  // The level's first topic has a tipTime of 0.
  const auto tip = [this] { return IsPlaying("q1_tip"); };
  // The three are measured one after another, in the order written: silence until the reminder,
  // the reminder itself, silence until the next. Their sum is 8 s because the 4 s run from start
  // to start. With a clip of 1.5 s, the second silence would last 2.5 s.
  const double first = Time(tip), spoken = Time([&] { return !tip(); }), second = Time(tip);
  EXPECT_NEAR(first, 4, 0.1);
  EXPECT_NEAR(first + spoken + second, 8, 0.1);

  // The next topic is held back: its loader has not told of its files.
  ASSERT_TRUE(RunUntil([] { return TinkingControl::Instance()->isdownloadThink; }));
  TinkingControl::Instance()->isdownloadThink = false;
  StartChildren("r");
  ASSERT_TRUE(RunUntil([game] { return game->loadpage->active(); }, 60));
  // The page covers the game and says nothing: the dialog after it gives the word.
  EXPECT_THAT(game->loadpage->AllBelow<Text>(), testing::IsEmpty());
  // The dialog follows the covering page after a second.
  EXPECT_NEAR(Time([this] { return !Texts(UIEventCode::NetErrorQuit).empty(); }), 1, 0.1);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("数据异常050"));
}

// A reminder time far below zero still waits its second between reminders instead of stopping the frame.
TEST_F(ThinkingMap, AReminderTimeBelowZeroRemindsEverySecond) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    // Set after the level's content has arrived and before the game starts its reminders. The test
    // for an empty list covers a loading scene that ends without any topics.
    if (left == "LoadScene" && !main().testDetails.empty()) main().testDetails.front().quesContents->tipTime = -10;
  });
  const auto map = OpenMap();
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
  ASSERT_TRUE(Do(demo::Tap(map->levelViews[0]->node())));
  ASSERT_TRUE(RunUntilScene("ThinkingGame"));
  const auto game = demo::Visible<ThinkingGame>().front();
  ASSERT_TRUE(RunUntil([game] { return game->isAsking() && !game->RayCastMask->active(); }));
  // A reminder starts when its clip plays from its beginning.
  const auto begins = [] {
    return std::ranges::any_of(demo::Visible<SoundSource>(), [](const auto& source) {
      return source->isPlaying() && Contains(source->clip->name, "q1_tip") && source->time() < 0.05f;
    });
  };
  EXPECT_NEAR(Time(begins), 1, 0.1);
  // Six frames, 0.1 s, lead out of that window, so the same start is not found twice. They are
  // added back to the next measurement.
  RunFrames(6);
  EXPECT_NEAR(Time(begins) + 6 / 60.0, 1, 0.1);
}

// The game stops behind its dialog: neither the music, the question nor its reminder comes after it.
TEST_F(ThinkingMap, AnAnswerThatIsNoNumberEndsInTheDataDialogWithTheGameStoppedBehindIt) {
  // Were it read as −1, the option of that key would pass for the answer.
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    // Leaves the data alone unless the loading scene has just ended with topics loaded; the check
    // of the options guards the front() below in the same way.
    if (left != "LoadScene" || main().testDetails.empty()) return;
    QuesContent& content = main().testDetails.front().quesContents;
    if (content.chooiseList.empty()) return;
    content.answer = "a";
    content.chooiseList.front().key = -1;
  });
  const auto map = OpenMap();
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
  ASSERT_TRUE(Do(demo::Tap(map->levelViews[0]->node())));
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 60));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("数据异常"));
  const auto game = demo::Visible<ThinkingGame>().front();
  // No option is laid out for an answer that cannot be read, so there is nothing to tap behind the
  // dialog.
  EXPECT_THAT(game->option, IsEmpty());
  const QuesContent& content = main().testDetails.front().quesContents;
  const std::string question = std::filesystem::path(std::string(content.subjectAudio.localPath)).stem(),
                    tip = std::filesystem::path(std::string(content.tipAudio.localPath)).stem();
  // The wait is expected to run out. Its 15 s are longer than several 4 s reminder periods, so a
  // reminder left running would be heard.
  EXPECT_FALSE(RunUntil([&] { return IsPlaying("music") || IsPlaying(question) || IsPlaying(tip); }, 15));
}

TEST_F(ThinkingMap, TheOptionsAndTheMusicComeWithTheOpeningAndTheQuestionAfterIt) {
  const auto map = OpenMap();
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active(); }));
  ASSERT_TRUE(Do(demo::Tap(map->levelViews[0]->node())));
  ASSERT_TRUE(RunUntilScene("ThinkingGame"));
  const auto game = demo::Visible<ThinkingGame>().front();
  // The level's first topic opens with a show of more than a second.
  ASSERT_TRUE(RunUntil([game] { return game->Skeleton_openshow->node().active(); }, 30));
  // The options must be there within a second, while the opening, as the next check confirms, is
  // still showing.
  ASSERT_TRUE(RunUntil([game] { return game->optionparent->active(); }, 1));
  EXPECT_TRUE(game->Skeleton_openshow->node().active());
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("music"); }, 1));
  EXPECT_TRUE(game->Skeleton_openshow->node().active());
  // The options can be seen but not used yet: the mask stays up and the question has not begun
  // until the opening has gone.
  EXPECT_TRUE(game->RayCastMask->active());
  EXPECT_FALSE(game->isAsking());
  const QuesContent& content = main().testDetails.front().quesContents;
  const std::string question = std::filesystem::path(std::string(content.subjectAudio.localPath)).stem();
  EXPECT_FALSE(IsPlaying(question));
  ASSERT_TRUE(RunUntil([game] { return game->isAsking(); }, 5));
  EXPECT_FALSE(game->Skeleton_openshow->node().active());
  EXPECT_TRUE(RunUntil([&] { return IsPlaying(question); }, 1));
  // The mascot is scaled as the backdrop is.
  EXPECT_FLOAT_EQ(game->Skeleton_jw->node().scale.x, game->bg->node().scale.x);
}

// What of the backdrop's picture a screen shows in the letters' ink, as screen rectangles of one pixel of the
// picture each.
std::vector<Rect> InkShown(const Image& background) {
  const Sprite& sprite = background.sprite();
  const Bitmap pixels = sprite.texture->ReadPixels();
  const Rect box = background.node().worldBounds();
  // The larger of the two ratios makes the picture cover the box, with the rest cropped. A picture
  // of 1000 by 1000 in a box of 2000 by 1000 is scaled by 2 and loses 500 at the top and at the
  // bottom.
  const float scale = std::max(box.size.x / sprite.area.size.x, box.size.y / sprite.area.size.y);
  // The top left corner of the whole scaled picture, which may lie off the screen. In the same
  // example the box's centre (1000, 500) gives (0, 1500).
  const Vec2 corner = box.center() + Vec2(-sprite.area.size.x, sprite.area.size.y) * scale * 0.5f;
  std::vector<Rect> shown;
  for (int row = 0; row < pixels.height; ++row) {
    for (int column = 0; column < pixels.width; ++column) {
      const uint8_t* pixel = pixels.At(column, row);
      const Color ink = palette::kInk;
      // Colour parts run from 0 to 1 and pixels from 0 to 255. A pixel counts as ink when each
      // channel is within 24 of the ink's, which takes in slightly softened letters.
      if (std::abs(pixel[0] - ink.r * 255) > 24 || std::abs(pixel[1] - ink.g * 255) > 24 ||
          std::abs(pixel[2] - ink.b * 255) > 24) {
        continue;
      }
      // Rows run down the picture while y runs up the screen, so a pixel's lower side is one row
      // further down, hence the extra 1. At scale 2 with the corner at (0, 1500), the first pixel
      // covers y from 1498 to 1500.
      const Vec2 at = corner + Vec2(column - sprite.area.min.x, sprite.area.min.y - row - 1) * scale;
      const Rect pixelBox{at, {scale, scale}};
      // A pixel that is cropped, even in part, is not shown to the child and is left out.
      if (pixelBox.min.x >= 0 && pixelBox.max().x <= ScreenSize().x && pixelBox.min.y >= 0 &&
          pixelBox.max().y <= ScreenSize().y) {
        shown.push_back(pixelBox);
      }
    }
  }
  return shown;
}

// The picture game has no caption: its question is spoken, and its backdrop, the one picture it shows besides the
// options, carries it in the sky above them, where the opening shows it first without hiding any option.
TEST_F(ThinkingMap, ThePictureGameShowsItsQuestionAboveTheOptionsAndItsOpeningLeavesThemClear) {
  for (const std::string_view lesson : {"thinking-first", "thinking-route-first"}) {
    for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
      SCOPED_TRACE(fmt::format("{} {}", lesson, screen.width));
      settings.screen = screen;
      Reopen();
      StartLesson(lesson);
      StartChildren("rrr");
      ASSERT_TRUE(RunUntilScene("ThinkingGame", 60));
      const auto game = demo::Visible<ThinkingGame>().front();
      ASSERT_TRUE(RunUntil([game] { return game->Skeleton_openshow->node().active(); }, 30));
      // What the opening draws, frame by frame, in the screen's space.
      std::vector<Rect> opening;
      // The condition also does the collecting: on each check before the question starts it adds
      // what the opening draws, and it ends the wait once the game is asking.
      ASSERT_TRUE(RunUntil(
          [&] {
            if (game->isAsking()) return true;
            std::ranges::copy(DrawnQuads(*game->Skeleton_openshow), std::back_inserter(opening));
            return false;
          },
          10));
      // With nothing collected, the overlap check below would pass for every option without
      // testing anything.
      ASSERT_FALSE(opening.empty());
      RunFor(1.1);
      float optionsTop = 0;
      for (const auto& option : game->option) {
        const Rect card = option->node().worldBounds();
        optionsTop = std::max(optionsTop, card.max().y);
        // Strict comparisons, so a quad that only touches a card's edge does not hide any of it.
        const auto overlaps = [&card](const Rect& drawn) {
          return drawn.min.x < card.max().x && card.min.x < drawn.max().x && drawn.min.y < card.max().y &&
                 card.min.y < drawn.max().y;
        };
        EXPECT_FALSE(std::ranges::any_of(opening, overlaps)) << option->node().name;
      }
      // Where the options stand on a visible panel, the question has to clear the panel's top as
      // well as the cards'.
      if (game->GameMainPanel->node().activeInTree() && game->GameMainPanel->color.a > 0) {
        optionsTop = std::max(optionsTop, game->GameMainPanel->node().worldBounds().max().y);
      }
      const std::vector<Rect> ink = InkShown(*game->bg);
      // A line of large letters, all of it between the options and the screen's top, 40 pixels in.
      EXPECT_GT(ink.size(), 3000u);
      for (const Rect& pixel : ink) {
        // Asserted, so that the test stops at the first bad pixel and does not report thousands of
        // them.
        ASSERT_GT(pixel.min.y, optionsTop);
        ASSERT_LT(pixel.max().y, ScreenSize().y - 40);
        ASSERT_GT(pixel.min.x, 40);
        ASSERT_LT(pixel.max().x, ScreenSize().x - 40);
      }
    }
  }
}

// The mascot keeps its arms and feet well inside the screen's corner while the child thinks.
TEST_F(ThinkingMap, TheMascotStandsWellInsideTheScreensCorner) {
  constexpr float kMargin = 40;
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    settings.screen = screen;
    Reopen();
    StartLesson("thinking-first");
    StartChildren("rrr");
    ASSERT_TRUE(RunUntilScene("ThinkingGame", 60)) << screen.width;
    const auto game = demo::Visible<ThinkingGame>().front();
    ASSERT_TRUE(RunUntil([game] { return game->isAsking(); }, 30)) << screen.width;
    // A whole loop of its idle, so that each pose is seen.
    for (int frame = 0; frame < 120; ++frame) {
      // Measured on what is really drawn in this frame, so a limb that swings out counts. The 120
      // frames are 2 s at 60 a second.
      for (const Rect& quad : DrawnQuads(*game->Skeleton_jw)) {
        ASSERT_GE(quad.min.x, kMargin) << screen.width;
      }
      RunFrames(1);
    }
  }
}

// One row of the level end table. The name becomes part of the test's name, so it has to be unique
// and made of letters and digits only.
struct LevelEndCase {
  const char* name;
  std::string_view lesson;
  int levels;  // In the map's list.
  int globallevel, currentlevel;
};

// Finishing level 1 leaves the child at 1 when the list has no second level, and moves it to 2
// when it has. Finishing level 6 leads to 7, the box, even though the list has a seventh entry.
const LevelEndCase kLevelEnds[] = {
    {"TheOnlyLevelOpensNothingFurther", "thinking-first", 1, 1, 1},
    {"TheNextLevelOpens", "thinking-first", 2, 1, 2},
    {"TheSixthOpensTheBoxThoughTheListGoesOn", "thinking-first-last", 7, 6, 7},
};

class ThinkingLevelEnd : public ThinkingMap, public WithParamInterface<LevelEndCase> {};

TEST_P(ThinkingLevelEnd, StoresAndPostsTheLevelThatOpensNext) {
  const LevelEndCase& c = GetParam();
  OpenMap(c.lesson);
  // Cuts the loaded list to the wanted length or pads it with copies of its last record. This
  // comes before the children start, so the end of the level meets the new length.
  main().testDetails_Think.resize(c.levels, main().testDetails_Think.back());
  StartChildren("rrr");
  ASSERT_TRUE(RunUntil([] { return TinkingControl::Instance() && TinkingControl::Instance()->isglobalendgame; }, 300));
  ASSERT_TRUE(RunUntilScene("ThinkingGameList"));
  RunFrames(10);
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), c.globallevel);
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), c.currentlevel);
  const demo::Request record = server.Last("*/commonGame/record");
  EXPECT_EQ(record.Field("passedLevel"), std::to_string(c.globallevel));
  EXPECT_EQ(record.Field("locatedLevel"), std::to_string(c.currentlevel));
}

// Names each case after its row, so a failure reads TheNextLevelOpens and not a bare index.
INSTANTIATE_TEST_SUITE_P(Levels, ThinkingLevelEnd, ValuesIn(kLevelEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThinkingMap, TheSixthLevelOpensTheBoxWithTheRibbon) {
  // This device showed the fifth level's treasure.
  Prefs().SetInt(Key("AnimEnd"), 5);
  OpenMap("thinking-first-last");
  StartChildren("rrr");
  ASSERT_TRUE(RunUntil([] { return TinkingControl::Instance() && TinkingControl::Instance()->isglobalendgame; }, 300));
  // Read before the map is back: the progress is stored when the run ends, not on the return.
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), 6);
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), 7);
  ASSERT_TRUE(RunUntilScene("ThinkingGameList"));
  const auto map = demo::Visible<ThinkingGameList>().front();
  ASSERT_TRUE(RunUntil([map] { return map->caidai_Skeleton->node().activeInTree(); }, 30));
  EXPECT_EQ(map->caidai_Skeleton->Current().name(), "a_action_animation");
  EXPECT_EQ(map->baowu_Skeleton->skin(), "zirra");
  // Only this map's own ribbon sound may play; the similarly named one must stay silent.
  EXPECT_TRUE(IsPlaying("thinklist_caidai"));
  EXPECT_FALSE(IsPlaying("gamelist_caidai"));
  EXPECT_EQ(Prefs().GetInt(Key("treaopen")), 1);
  EXPECT_EQ(Prefs().GetInt(Key("AnimEnd")), 6);
}

// A service that counts -1 levels open: the level the child stands at says that it is not open yet, and the child can
// go home.
TEST_F(ThinkingMap, ANegativeCountOfOpenLevelsKeepsTheChildsLevelShutAndTheChildCanLeave) {
  // Spoils a single field of the reply, the number of open levels, and leaves the rest of the
  // child's progress as it was.
  server.Inject({.kind = demo::Fault::Spoiled,
                 .path = "/api/v2.0/commonGame/queryCommonGame",
                 .spoil = {.way = demo::Spoil::MinusOne, .place = "/data/levelNumber"}});
  StartLesson("thinking-first-last");
  EXPECT_TRUE(Autoplay({}, 30));
  // Exactly one message: the child is told once that the month is not open yet, and then leaves
  // with a single hand-back.
  EXPECT_THAT(Texts(UIEventCode::ShowErrorWindow), ElementsAre("这个月的内容还没有开放哟"));
  EXPECT_THAT(handBacks, SizeIs(1));
}

}  // namespace
}  // namespace tumbo
