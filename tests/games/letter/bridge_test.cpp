/*
 * Plays the plank bridge through the engine's test harness, in its letter, pinyin and course
 * forms, and checks the pool, home-time, shuffle and playability rules beneath it directly. A play
 * opens a scene, waits for a stage's three planks to grow, taps them by their right() flag and
 * watches the gap fill, until the third right plank starts the drive home. The shared fixture
 * finds and reads planks, and the course fixture adds opening a lesson without a map. Tests that
 * need odd lesson data change it when LoadScene unloads, so that hook must be connected before the
 * game is opened. Timing checks measure simulated seconds or frames, so a changed delay, speech or
 * tween in the game shows up here as a number.
 */
#include <filesystem>

#include "engine/audio/microphone.h"
#include "engine/graphics/renderer.h"
#include "engine/io/json.h"
#include "engine/net/http.h"
#include "engine/tween/tween.h"
#include "games/letter/airship_choice.h"
#include "games/letter/bridge_game.h"
#include "tests/games/letter/letter_test.h"
#include "tests/support/engine/media_fixtures.h"
#include "ui/alert_panel.h"
#include "ui/ending/end_stage.h"
#include "ui/letter_audio.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using namespace testing;

model::LetterBiscuitsList Picture(std::string path) {
  model::LetterBiscuitsList picture;
  picture.localPath = std::move(path);
  return picture;
}

using BridgeRules = EngineTest;

// Remove takes the whole pair when either half matches. Removing c.png with a foreign sound drops
// index 2 from both lists, a.mp3 with a foreign picture drops index 0, and a pair with neither
// half known changes nothing, so b and d remain.
TEST_F(BridgeRules, APlankLeavesThePoolWithItsSoundSoThePoolsNeverDrift) {
  bridge::PairedPool pool{.pictures = {Picture("a.png"), Picture("b.png"), Picture("c.png"), Picture("d.png")},
                          .sounds = {"a.mp3", "b.mp3", "c.mp3", "d.mp3"}};
  pool.Remove({Picture("c.png"), "elsewhere.mp3"});
  pool.Remove({Picture("elsewhere.png"), "a.mp3"});
  pool.Remove({Picture("nowhere.png"), "nowhere.mp3"});
  ASSERT_EQ(pool.size(), 2);
  std::set<std::string> drawn;
  // Draw hands out a pair and takes it from the pool, and gives an empty optional once nothing is
  // left. The loop therefore ends by itself and leaves both lists empty.
  while (const auto pick = pool.Draw()) {
    const std::string picture(pick->picture.localPath);
    // The first characters match only while picture and sound are taken from the same index, so
    // b.png with d.mp3 would fail here.
    EXPECT_EQ(picture.substr(0, 1), pick->sound.substr(0, 1));
    drawn.insert(picture);
  }
  EXPECT_THAT(drawn, ElementsAre("b.png", "d.png"));
  EXPECT_THAT(pool.pictures, IsEmpty());
  EXPECT_THAT(pool.sounds, IsEmpty());
}

// The suite has a name of its own because googletest does not let TEST and TEST_F share one.
TEST(BridgeRulesTable, AnAirshipLevelNeedsThreePlanksAndThreeOfItsLettersAndAPinyinLevelOneLetter) {
  // Builds pools whose two lists may differ in length, which the unequal rows of the table need.
  const auto pool = [](int pictures, int sounds) {
    bridge::PairedPool made;
    for (int i = 0; i < pictures; ++i) made.pictures.push_back(Picture(fmt::format("{}.png", i)));
    for (int i = 0; i < sounds; ++i) made.sounds.push_back(fmt::format("{}.mp3", i));
    return made;
  };
  // Letters that the airship left, undrawn and said; none for a game that draws all its own letters.
  const struct {
    // The hub pair holds the undrawn count first and the said count second. With five planks in
    // the pool the letters decide: 0 undrawn and 3 said are enough, 0 and 2 are not. Without a hub
    // one picture is enough, but none is not, even with three sounds.
    int pictures, sounds;
    std::optional<std::pair<int, int>> hub;
    bool enough;
  } cases[] = {
      {3, 3, std::nullopt, true}, {2, 2, std::nullopt, true}, {1, 3, std::nullopt, true}, {0, 3, std::nullopt, false},
      {5, 5, {{2, 3}}, true},     {5, 5, {{0, 3}}, true},     {5, 5, {{0, 2}}, false},
  };
  for (const auto& c : cases) {
    // A local object rather than the shared instance, so a row cannot leave letters behind for the
    // next one.
    GlobalControlLetter letters;
    if (c.hub) {
      letters.airnoletterlist.resize(c.hub->first);
      letters.airnosoundlist.resize(c.hub->first);
      letters.airletterlist.resize(c.hub->second);
      letters.airsoundlist.resize(c.hub->second);
    }
    // A null pointer tells EnoughPlanks that no airship went before, which is a different case
    // from an airship that left empty lists.
    EXPECT_EQ(bridge::EnoughPlanks(pool(c.pictures, c.sounds), c.hub ? &letters : nullptr), c.enough)
        << c.pictures << " " << c.sounds << " " << c.hub.has_value();
  }
}

// Drives the bridge as a child would, from the map, and reads the planks back by their asset
// names. The derived course fixture reuses the plank helpers but opens its game another way.
class BridgeTest : public HubGameTest {
 protected:
  // Flies from the map's next level with the second companion to the bridge.
  Handle<MainGameBirdge> OpenBridge(std::string_view lesson = "letters-bridge", std::string_view scene = "") {
    return FlyFrom(OpenMap(lesson), scene);
  }

  Handle<MainGameBirdge> FlyFrom(const Handle<gamelevelistMain>& map, std::string_view scene = "") {
    // An empty scene name stands for the letter bridge; the pinyin tests pass their own scene.
    return FlyToGame<MainGameBirdge>(map, scene.empty() ? kLetterBridge.scene : scene);
  }

  // Waits until the stage's planks have grown and say their letters.
  void AwaitPlanks(const Handle<MainGameBirdge>& game, int stage) {
    // Each condition closes a gap in time: the stage index must have moved on, the tap blocker
    // must be off, all three planks must be there at full scale with no tween left, and picture
    // and clip must both be loaded. Tapping or calling Letter earlier could hit a half-grown plank
    // or a null texture.
    if (!RunUntil(
            [game, stage] {
              return game->glabalindex == stage && game->optionAndtarget->active() && !game->raycast->active() &&
                     game->optionlist.size() == bridge::kPlanks &&
                     std::ranges::all_of(game->optionlist, [](const Handle<Node>& plank) {
                       const auto option = plank->Get<OptionBirdge>();
                       return plank->scale.x == 1 && !tween::IsTweening(plank) && option->optionaudio->clip &&
                              option->option->sprite().texture;
                     });
            },
            30)) {
      // Throws instead of asserting, because a fatal assertion in a helper returns only from the
      // helper and the test would go on with planks that are not there.
      throw std::runtime_error("the planks did not come");
    }
  }

  // The number of the lesson's file, which the pictures and the sounds of one letter share.
  static std::string Stem(std::string_view file) {
    const std::string stem = std::filesystem::path(file).stem().string();
    // Keeps the trailing digits: "letter12.png" has the stem "letter12", whose last non-digit is
    // at index 5, so the result is "12". A name of digits alone comes back whole, since npos + 1
    // wraps to 0, and a name that ends in no digit gives an empty string.
    return stem.substr(stem.find_last_not_of("0123456789") + 1);
  }

  // What a plank shows, by its picture's file, and what it says, by its clip.
  static std::pair<std::string, std::string> Letter(Node& plank) {
    // Reads through texture and clip without a check, so the plank must have both. AwaitPlanks
    // guarantees that; a test with blank planks has to look at the texture first.
    const auto option = plank.Get<OptionBirdge>();
    return {Stem(option->option->sprite().texture->name), Stem(option->optionaudio->clip->name)};
  }

  // Looks the plank up afresh on each call. Fetch it again for every stage, since the right plank
  // changes its slot.
  Node& RightPlank(const Handle<MainGameBirdge>& game) {
    for (const auto& plank : game->optionlist) {
      if (plank->Get<OptionBirdge>()->right()) return *plank;
    }
    throw std::runtime_error("no right plank");
  }
};

TEST_F(BridgeTest, TheRightPlanksStandMiddleRightLeftAndAskTheAirshipsUndrawnLettersFirst) {
  const auto game = OpenBridge();
  // Only the pinyin airship says where it leads.
  EXPECT_FALSE(Logged("进入搭桥游戏"));
  const auto& letters = GlobalControlLetter::Instance();
  // The airship's letters are noted before the bridge asks anything, so that the asked letters can
  // be compared with what the airship left behind.
  std::set<std::string> undrawn, said;
  for (const auto& letter : letters.airnoletterlist) undrawn.insert(Stem(std::string(letter.localPath)));
  for (const auto& letter : letters.airletterlist) said.insert(Stem(std::string(letter.localPath)));
  ASSERT_THAT(undrawn, SizeIs(2));
  ASSERT_THAT(said, SizeIs(3));
  EXPECT_EQ(letters.trueindex, 0);
  // The planks and gaps stay hidden while the road is still scrolling in.
  EXPECT_FALSE(game->optionAndtarget->active());

  std::vector<std::string> asked;
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    // This name hides the set of said letters until the end of the loop body; after the loop it
    // means the set again.
    SCOPED_TRACE(stage);
    // Later stages are asked at once, and with their own letter, which comes later than the prompt's first part.
    std::string said;
    // The first stage opens with the longer question, so the short prompt is looked for from the
    // second stage on. The clip's number is taken while the letter sounds and compared once the
    // planks have grown.
    if (stage > 0) {
      ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_timu2_1"); }, 3));
      ASSERT_TRUE(RunUntil([game] { return game->letteraudio->isPlaying(); }, 10));
      said = Stem(game->letteraudio->clip->name);
    }
    AwaitPlanks(game, stage);
    if (stage > 0) EXPECT_EQ(said, Letter(RightPlank(game)).second);
    std::set<std::string> shown;
    for (int slot = 0; slot < bridge::kPlanks; ++slot) {
      Node& plank = *game->optionlist[slot];
      EXPECT_EQ(plank.Get<OptionBirdge>()->right(), slot == bridge::kRightSlots[stage]);
      const auto [picture, sound] = Letter(plank);
      EXPECT_EQ(picture, sound);
      shown.insert(picture);
    }
    // Three different pictures on three planks: the letter asked for is never repeated as a wrong
    // choice within a stage.
    EXPECT_THAT(shown, SizeIs(3));
    asked.push_back(Letter(RightPlank(game)).first);
    Tap(RightPlank(game));
    ASSERT_TRUE(RunUntil([game, stage] { return game->targetfin[stage]->active(); }, 3));
    // The filled gap takes the place of the empty one, so exactly one of the two is shown.
    EXPECT_FALSE(game->targetpos[stage]->active());
  }
  // Two undrawn letters serve three stages: the first two questions use them up in either order,
  // hence the comparison as sets, and the third falls back on a letter already said.
  EXPECT_THAT(std::set(asked.begin(), asked.begin() + 2), Eq(undrawn));
  EXPECT_THAT(said, testing::Contains(asked[2]));
}

TEST_F(BridgeTest, LeftAloneTheChildIsAskedAgainAndATapCutsThePromptAndAWrongPlankGoes) {
  // Nothing is tapped until both reminders have come, because a tap would cut the prompt and
  // disturb the times measured here.
  const auto game = OpenBridge();
  // The road waits 1.5 s for the wipe and scrolls for 7 s before the planks show.
  EXPECT_NEAR(Time([game] { return game->optionAndtarget->active(); }), 1.5 + 7, 0.1);
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_timu1"); }, 3));
  ASSERT_TRUE(RunUntil([this] { return !IsPlaying("Bridge_timu1"); }, 10));
  // 20 s after the question, and then 20 s after each reminder has been said in full.
  EXPECT_NEAR(Time([this] { return IsPlaying("Bridge_timu2_1"); }), 20, 0.1);
  const float letter = game->letteraudio->clip->length();
  // A reminder is three clips in a row: the first part, the letter and the last part. If they took
  // 2, 1 and 1 seconds, two reminders would start 24 s apart, 20 s of silence after 4 s of speech.
  const float speech = LetterAudio::GetAudioPlayTime(SoundEnum::Bridge_timu2_1) + letter +
                       LetterAudio::GetAudioPlayTime(SoundEnum::Bridge_timu2_2);
  EXPECT_NEAR(
      Time([this] { return !IsPlaying("Bridge_timu2_1"); }) + Time([this] { return IsPlaying("Bridge_timu2_1"); }),
      20 + speech, 0.1);

  // At the first stage the right plank does not stand in slot 0, so this one is wrong.
  Node& wrong = *game->optionlist[0];
  Tap(wrong);
  EXPECT_FALSE(IsPlaying("Bridge_timu2_1"));
  // The blocker is up from the tap until the wrong plank has shrunk away, so no second tap can
  // land in between.
  EXPECT_TRUE(game->raycast->active());
  RunFrames(2);
  EXPECT_TRUE(IsPlaying("answwrong"));
  // Long enough for the later parts of the cut prompt to betray themselves. Stopping just the clip
  // that sounds would let the letter or the last part follow.
  RunFor(0.9);
  EXPECT_FALSE(IsPlaying("Bridge_timu2_2"));
  EXPECT_FALSE(game->letteraudio->isPlaying());
  // A wrong plank shrinks to nothing, and its end is what unblocks the taps and starts the prompt
  // again, this time to be heard through all its parts.
  ASSERT_TRUE(RunUntil([&wrong] { return wrong.scale.x == 0; }, 1));
  EXPECT_FALSE(game->raycast->active());
  RunFrames(2);
  EXPECT_TRUE(IsPlaying("Bridge_timu2_1"));
  ASSERT_TRUE(RunUntil([game] { return game->letteraudio->isPlaying(); }, 5));
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_timu2_2"); }, 5));

  ASSERT_TRUE(RunUntil([this] { return !IsPlaying("Bridge_timu2_2"); }, 5));
  // The limit of 25 s covers the 20 s of silence with some room.
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_timu2_1"); }, 25));
  // The right plank must cut a reminder just as the wrong one did, including the last part that
  // was still to come.
  Tap(RightPlank(game));
  EXPECT_FALSE(IsPlaying("Bridge_timu2_1"));
  RunFor(1);
  EXPECT_FALSE(IsPlaying("Bridge_timu2_2"));
}

// The prompt that a wrong plank's shake starts is cut by the next tap, whole: a right plank tapped while the prompt
// says the letter flies with only its own letter, and no closing line of the prompt is said over its flight.
TEST_F(BridgeTest, ATapCutsTheWholePromptThatAWrongPlankStarted) {
  const auto game = OpenBridge();
  AwaitPlanks(game, 0);
  // The question is said in full first.
  ASSERT_TRUE(RunUntil([game] { return game->letteraudio->isPlaying(); }, 10));
  ASSERT_TRUE(RunUntil([game] { return !game->letteraudio->isPlaying(); }, 10));
  for (const auto& plank : game->optionlist) {
    if (plank->Get<OptionBirdge>()->right()) continue;
    Tap(*plank);
    break;
  }
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_timu2_1"); }, 3));
  ASSERT_TRUE(RunUntil([game] { return game->letteraudio->isPlaying(); }, 5));
  // The tap has to count, so the blocker must already be down while the prompt is still speaking.
  ASSERT_FALSE(game->raycast->active());
  Tap(RightPlank(game));
  bool closing = false;
  // Looks at every frame for two seconds, at 60 frames a second, because a short clip could begin
  // and end between two wider looks.
  for (int frame = 0; frame < 2 * 60; ++frame) {
    closing |= IsPlaying("Bridge_timu2_2");
    RunFrames();
  }
  EXPECT_FALSE(closing);
}

TEST_F(BridgeTest, TheFinishedBridgeDrivesHomeAndPostsTheLevelOnce) {
  const auto game = OpenBridge();
  // The map does not wait for the level's record.
  server.Inject({.kind = demo::Fault::Stall, .path = "*/commonGame/record"});
  Get<Http>().ExpectStall("/commonGame/record");
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    AwaitPlanks(game, stage);
    Tap(RightPlank(game));
  }
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_dahao"); }, 5));
  ASSERT_TRUE(RunUntil([game] { return game->endjia->active(); }, 3));
  EXPECT_EQ(game->bgparent->rotation.y, 180);
  // The road moves to the left, so arrival is the moment its x has fallen to moveX. The time is
  // 0.8 s of waiting and 4 s of driving.
  EXPECT_NEAR(Time([game] { return game->bgparent->position.x <= game->moveX; }), 0.8 + 4, 0.1);
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_Seeyou"); }, 2));
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_Highfive"); }, 10));
  // The ground under the road, which nothing crosses during the high five: the layer behind it keeps its colours.
  const Vec2 ground(settings.screen.width * 0.06f, settings.screen.height * 0.08f);
  // Taken before the veil appears, at the very point sampled again during the high five, so any
  // difference comes from the veil.
  const Color before = Get<Renderer>().CaptureScreen().Sample(ground);
  ASSERT_TRUE(RunUntil([game] { return game->jizhangmask->active(); }, 3));
  EXPECT_EQ(game->Skeleton_jizhang->Current().name(), "high five");
  RunFor(0.3);
  const Color during = Get<Renderer>().CaptureScreen().Sample(ground);
  // The distance runs over three channels from 0 to 1. A shift of 0.04 in each, about 10 of 255,
  // gives 0.069 and passes; 0.05 in each gives 0.087 and fails.
  EXPECT_LT(glm::distance(Vec3(during.r, during.g, during.b), Vec3(before.r, before.g, before.b)), 0.08f)
      << "the veil washes the scene out: " << before.r * 255 << "," << before.g * 255 << "," << before.b * 255
      << " became " << during.r * 255 << "," << during.g * 255 << "," << during.b * 255;
  // The level ends as the high five does: the music goes and the record is posted.
  ASSERT_TRUE(RunUntil([] { return FindNode("bgaudio") == nullptr; }, 10));
  EXPECT_NEAR(Time([this] { return scene() == "GameLevelListNew"; }), 0.3, 0.05);
  // The post must have reached the server while its answer was still held back. Only then is it
  // released, and the three seconds after it leave time for a second post to show.
  EXPECT_TRUE(server.WaitFor(kRecord));
  server.Release();
  RunFor(3);
  const auto records = Records();
  ASSERT_THAT(records, SizeIs(1));
  // Finishing level 2 reports it as passed and level 3 as the place reached; the stored
  // preferences below must hold the same two numbers.
  EXPECT_THAT(records[0].form, ElementsAre(Pair("version", "5"), Pair("themeId", "7"), Pair("gameId", "9902"),
                                           Pair("passedLevel", "2"), Pair("locatedLevel", "3"), Pair("integral", "0")));
  EXPECT_EQ(Prefs().GetInt(Key("Globallevel")), 2);
  EXPECT_EQ(Prefs().GetInt(Key("currentlevel")), 3);
  EXPECT_EQ(server.Events("word_level1toend_finish").at(0)["level"], "2");
  const demo::Request behaviour = server.Last("/api/v1.0/lms/behavior/record");
  EXPECT_EQ(behaviour.Field("element4"), "关卡2");
  EXPECT_EQ(behaviour.Field("operaElement"), "字母游戏");
  EXPECT_EQ(GlobalControlLetter::Instance().trueindex, 0);
  EXPECT_EQ(FindNode("bgaudio"), nullptr);
}

// The pinyin bridge is level 1, where the pause window keeps the stage; the bridge itself starts from the first gap.
TEST_F(BridgeTest, QuittingAfterTheScrollTakesTheMusicAlongAndAReplayStartsAtTheFirstGap) {
  // Both bridges go through the same steps because they part in one point: the stage that is
  // remembered after quitting.
  for (const BridgeKind* kind : {&kLetterBridge, &kPinyinBridge}) {
    SCOPED_TRACE(kind->scene);
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    const bool pinyin = kind == &kPinyinBridge;
    const auto game = OpenBridge(pinyin ? "pinyin-bridge" : "letters-bridge", kind->scene);
    AwaitPlanks(game, 0);
    Tap(RightPlank(game));
    // The quit has to come after the first gap is filled, or there would be no progress to keep or
    // to drop.
    ASSERT_TRUE(RunUntil([game] { return game->glabalindex == 1; }, 3));
    DispatchUIEvent(UIEventCode::LogicFourShowPauseWindow, false);
    RunFor(1);
    Tap(PauseWindow::Instance()->confirmBtn->node());
    const std::string_view map = pinyin ? kPinyinMap.scene : kLetterMap.scene;
    ASSERT_TRUE(RunUntilScene(map));
    RunFrames(2);
    EXPECT_EQ(FindNode("bgaudio"), nullptr);
    // The pinyin level keeps the stage reached, 1, while the letter level goes back to 0. In both
    // cases the new bridge below starts with index 0.
    EXPECT_EQ(GlobalControlLetter::Instance().trueindex, pinyin ? 1 : 0);

    const auto again = FlyFrom(demo::Visible<gamelevelistMain>().front(), kind->scene);
    EXPECT_EQ(again->glabalindex, 0);
    AwaitPlanks(again, 0);
    // Exactly one playing source: none would mean a silent replay, and two would mean that the
    // music of the game just left is still running.
    EXPECT_EQ(std::ranges::count_if(
                  demo::Visible<SoundSource>(),
                  [](const auto& source) { return source->node().name == "bgaudio" && source->isPlaying(); }),
              1);
  }
}

TEST_F(BridgeTest, ThePinyinBridgeDrawsNineSyllablesFromOnePoolAndReturnsToItsMap) {
  const auto game = OpenBridge("pinyin-bridge", kPinyinBridge.scene);
  EXPECT_NE(dynamic_cast<PhoneticBirdgeGame*>(game.get()), nullptr);
  EXPECT_TRUE(Logged("进入搭桥游戏"));
  // Collected over all stages: three stages of three planks make nine different syllables only if
  // no pair is drawn twice in the whole game.
  std::set<std::string> shown;
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    AwaitPlanks(game, stage);
    for (const auto& plank : game->optionlist) {
      const auto [picture, sound] = Letter(*plank);
      EXPECT_EQ(picture, sound);
      shown.insert(picture);
    }
    // Picks a slot that is certainly wrong: slot 1 when the right plank stands in slot 0,
    // otherwise slot 0.
    Node& wrong = *game->optionlist[bridge::kRightSlots[stage] == 0 ? 1 : 0];
    Tap(wrong);
    ASSERT_TRUE(RunUntil([this] { return IsPlaying("phoneticBridge_timu2_1"); }, 3));
    // Tapped while the prompt after the wrong plank is still speaking, so each stage also shows
    // that speech does not block the answer.
    Tap(RightPlank(game));
  }
  EXPECT_THAT(shown, SizeIs(9));
  ASSERT_TRUE(RunUntilScene("PhoneticLevelList", 60));
  EXPECT_EQ(server.Last("/api/v1.0/lms/behavior/record").Field("operaElement"), "拼音游戏");
}

// The pinyin bridge's reminder starts its question as a sequence of its own and counts the next 20 s from there.
TEST_F(BridgeTest, ThePinyinBridgeRemindsEveryTwentySecondsFromTheStartOfEachReminder) {
  const auto game = OpenBridge("pinyin-bridge", kPinyinBridge.scene);
  AwaitPlanks(game, 0);
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Bridge_timu1"); }, 3));
  const auto asking = [this] { return IsPlaying("phoneticBridge_timu2_1"); };
  ASSERT_TRUE(RunUntil(asking, 30));
  ASSERT_TRUE(RunUntil([&] { return !asking(); }, 10));
  const double rest = Time(asking);
  // The rest is measured from the end of the reminder's first part, so adding that part's length
  // gives the distance from start to start. A first part of 3 s would leave a rest of 17 s. The
  // letter bridge differs: there the 20 s begin after the whole reminder.
  EXPECT_NEAR(rest + LetterAudio::GetAudioPlayTime(SoundEnum::phoneticBridge_timu2_1), 20, 0.1);
  // A tap still cuts the whole reminder.
  Tap(RightPlank(game));
  RunFor(1);
  EXPECT_FALSE(IsPlaying("phoneticBridge_timu2_2"));
}

// Two records are refilled at every stage: the answer and one wrong plank show them, and the third plank stays blank.
TEST_F(BridgeTest, APinyinBridgeOfTwoRecordsRefillsEachStageAndLeavesTheThirdPlankBlank) {
  // The lesson's details are filled in by the time LoadScene goes, and the bridge reads them
  // afterwards, so the lists are cut in between. Both are cut to the same length to keep pictures
  // and sounds paired.
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left != "LoadScene" || main().testDetails.empty()) return;
    QuesContent& content = main().testDetails[0].quesContents;
    content.bridgeLetterList.resize(2);
    content.bridgeLetterAudioList.resize(2);
  });
  const auto game = OpenBridge("pinyin-bridge", kPinyinBridge.scene);
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    SCOPED_TRACE(stage);
    // AwaitPlanks cannot be used, as it wants a picture and a clip on every plank and one stays
    // blank here. This wait asks for the clip of the right plank alone.
    ASSERT_TRUE(RunUntil(
        [game, stage] {
          return game->glabalindex == stage && !game->raycast->active() && game->optionlist.size() == bridge::kPlanks &&
                 std::ranges::all_of(
                     game->optionlist,
                     [](const Handle<Node>& plank) { return plank->scale.x == 1 && !tween::IsTweening(plank); }) &&
                 std::ranges::any_of(game->optionlist, [](const Handle<Node>& plank) {
                   const auto option = plank->Get<OptionBirdge>();
                   return option->right() && option->optionaudio->clip;
                 });
        },
        30));
    RunFor(0.5);
    std::set<std::string> shown;
    int blank = 0;
    for (const auto& plank : game->optionlist) {
      const auto option = plank->Get<OptionBirdge>();
      // The blank plank must be sorted out before Letter is called, which would read through its
      // null texture. It must also be a wrong one, or the stage could not be solved by its
      // picture.
      if (!option->option->sprite().texture) {
        ++blank;
        EXPECT_FALSE(option->right());
        continue;
      }
      shown.insert(Letter(*plank).first);
    }
    EXPECT_EQ(blank, 1);
    // Two records would not last for three stages of two, so two different pictures at every stage
    // prove that the pool is filled anew each time.
    EXPECT_THAT(shown, SizeIs(2));
    Tap(RightPlank(game));
  }
  ASSERT_TRUE(RunUntilScene("PhoneticLevelList", 60));
  // Two records are few but playable, so the game must come to its end without an error dialog.
  EXPECT_TRUE(Texts(UIEventCode::NetErrorQuit).empty());
}

// The layout of the phone and of the pad: the car's and the gaps' anchors, the water plants' height and the scales.
TEST_F(BridgeTest, TheSceneIsLaidOutForThePhoneOrThePad) {
  const struct {
    ScreenPixels screen;
    float ratio;
    Vec2 car, gaps;
    int plants;
  } devices[] = {{{2340, 1080}, 1080.f / 1284, {0.08265958f, 0.3977601f}, {0.501f, 0.2795483f}, 575},
                 {{2048, 1536}, 1, {0.08265958f, 0.413f}, {0.501f, 0.3288888f}, 450}};
  for (const auto& device : devices) {
    SCOPED_TRACE(device.plants);
    // The screen size is set before Reopen, and the layout is then read from a game opened at that
    // size.
    settings.screen = device.screen;
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    const auto game = OpenBridge();
    EXPECT_FLOAT_EQ(game->ratio, device.ratio);
    const Node& car = game->Skeleton_qiche->node();
    EXPECT_EQ(car.anchorMin, device.car);
    EXPECT_EQ(car.anchorMax, device.car);
    // The car carries its own factor on top of the ratio: on the phone 1080 / 1284 is about 0.841,
    // so its scale is about 1.009, and on the pad it is 1.2.
    EXPECT_FLOAT_EQ(car.scale.x, 1.2f * device.ratio);
    EXPECT_EQ(game->targetPosParent->anchorMin, device.gaps);
    EXPECT_EQ(game->shuicaoY, device.plants);
    for (const Node* scaled : {game->bgparent.get(), game->optionParent.get(), game->targetPosParent.get(),
                               game->shuimianxia.get(), &game->Skeleton_jizhang->node()}) {
      EXPECT_FLOAT_EQ(scaled->scale.x, device.ratio) << scaled->name;
    }
    // The end of the drive follows from the width of the right bank. A bank 4031 wide would give
    // -1000 on the pad and about -841 on the phone.
    EXPECT_FLOAT_EQ(game->moveX, device.ratio * (3031 - game->bgparent->Find("Right")->size.x));
  }
}

// The drive home ends at the child's house, which stands whole on the screen beside the parked car, on a phone and on a
// pad, and is drawn taller than the car, as a house is; the waving mother stands on the screen in front of it.
TEST_F(BridgeTest, TheDriveHomeEndsAtAHouseTallerThanTheCarWholeOnTheScreen) {
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto game = OpenBridge();
    for (int stage = 0; stage < bridge::kStages; ++stage) {
      AwaitPlanks(game, stage);
      Tap(RightPlank(game));
    }
    ASSERT_TRUE(RunUntil([game] { return game->endjia->active(); }, 8));
    // The house is measured once the road has come to rest, since its world bounds move along with
    // the road until then.
    ASSERT_TRUE(RunUntil([game] { return game->bgparent->position.x <= game->moveX; }, 10));
    RunFrames(2);
    const Rect house = game->fangzi->node().worldBounds();
    const Rect shown{{0, 0}, {float(screen.width), float(screen.height)}};
    EXPECT_GE(house.min.x, shown.min.x);
    EXPECT_LE(house.max().x, shown.max().x);
    EXPECT_GE(house.min.y, shown.min.y);
    const Node& car = game->Skeleton_qiche->node();
    // The skeleton's bounds are in its own units, so the car's scale has to be applied before they
    // are compared with the house.
    const float carHeight = game->Skeleton_qiche->Bounds().size.y * car.scale.y;
    EXPECT_GT(house.size.y, carHeight) << "the house is smaller than the car";
    const Rect mother = game->Skeleton_mama->node().worldBounds();
    EXPECT_GE(mother.min.x, shown.min.x);
    EXPECT_LE(mother.max().x, shown.max().x);
  }
}

// A picture of the wrong size, a letter that cannot be heard and music that cannot be read all end in the dialog.
TEST_F(BridgeTest, AnUnreadablePlankOrMusicEndsInTheErrorDialog) {
  const struct {
    std::string_view what;
    // Spoils the lesson after it has loaded and before the bridge reads it. A size one greater no
    // longer fits the file on disk, which brings the file error; a path that leads nowhere brings
    // the data error, for a letter and for the music alike.
    std::function<void(QuesContent&)> spoil;
    std::string_view text;
  } cases[] = {
      {"picture",
       [](QuesContent& content) {
         for (auto& picture : content.bridgeLetterList) ++picture.size;
       },
       "文件不正确047"},
      {"letter",
       [](QuesContent& content) {
         for (auto& sound : content.bridgeLetterAudioList) sound.localPath += ".gone";
       },
       "网络数据异常026"},
      {"music",
       [](QuesContent& content) {
         if (!content.bridgeAudioList.empty()) content.bridgeAudioList[0].localPath += ".gone";
       },
       "网络数据异常026"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    Get<Scenes>().onUnloaded.Connect(owner, [this, &c](const std::string& left) {
      if (left != "LoadScene" || main().testDetails.empty()) return;
      c.spoil(main().testDetails[0].quesContents);
    });
    OpenBridge("pinyin-bridge", kPinyinBridge.scene);
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 15));
    // The text is checked along with the event, because all three rows end in the same event and
    // the wording alone tells a wrong file from a missing one.
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains(c.text));
  }
}

TEST(CourseBridgeRules, TheDriveHomeTakesItsTimesFromTheScrollTimeInWholeSeconds) {
  const struct {
    int scroll;
    // The rows fit whole-number division: 17 / 2 gives a road time of 8 and 17 / 8 a wait of 2,
    // with the fractions dropped. The car's time is the wait plus 0.4, so a scroll of 5 gives 0.4,
    // 0 and 2.
    float car, wait, road;
  } cases[] = {{8, 1.4f, 1, 4}, {5, 0.4f, 0, 2}, {17, 2.4f, 2, 8}};
  for (const auto& c : cases) {
    const bridge::HomeTimes times = bridge::CourseHomeTimes(c.scroll);
    EXPECT_FLOAT_EQ(times.car, c.car) << c.scroll;
    EXPECT_FLOAT_EQ(times.wait, c.wait) << c.scroll;
    EXPECT_FLOAT_EQ(times.road, c.road) << c.scroll;
  }
}

using CourseBridgeShuffle = EngineTest;

TEST_F(CourseBridgeShuffle, TheRightChoiceAlwaysShowsAmongTheFirstThree) {
  std::set<int> placesOfTheRight;
  // One shuffle could not show where the right choice may land. Over 60 rounds all of the first
  // three places turn up, and a single round with the choice in the fourth or fifth place would
  // fail the test.
  for (int round = 0; round < 60; ++round) {
    std::vector<model::ChoiceObj> choices(5);
    for (int key = 1; key <= 5; ++key) choices[key - 1].key = key;
    bridge::ShuffleChoices(choices, 5);
    std::set<int> keys;
    for (const auto& choice : choices) keys.insert(choice.key);
    // The shuffle may only change the order: no key is lost or doubled.
    ASSERT_THAT(keys, ElementsAre(1, 2, 3, 4, 5));
    const auto right = std::ranges::find_if(choices, [](const auto& choice) { return choice.key == 5; });
    placesOfTheRight.insert(static_cast<int>(right - choices.begin()));
  }
  EXPECT_THAT(placesOfTheRight, ElementsAre(0, 1, 2));
}

TEST(CourseBridgeRules, APlayNeedsThreeQuestionsWithTheirAnswerAmongThreeChoicesAndTwoEndingSpeeches) {
  const auto question = [](int choices, std::string answer) {
    TestDetails made;
    for (int key = 1; key <= choices; ++key) {
      model::ChoiceObj choice;
      choice.key = key;
      made.quesContents->choiceList.push_back(choice);
    }
    made.quesContents->answer = std::move(answer);
    return made;
  };
  const auto play = [&](int speeches, std::vector<TestDetails> questions) {
    // The ending speeches are put on the first question of the list, whatever question the play
    // starts from.
    questions[0].quesContents->successAudioList.resize(speeches);
    return questions;
  };
  const struct {
    std::vector<TestDetails> questions;
    size_t first;
    bool playable;
  } cases[] = {
      {play(2, {question(3, "1"), question(3, "2"), question(3, "3")}), 0, true},
      {play(3, {question(3, "1"), question(4, "4"), question(3, "3"), question(3, "1")}), 1, true},
      {play(2, {question(3, "1"), question(3, "2")}), 0, false},
      {play(2, {question(3, "1"), question(3, "2"), question(3, "3")}), 1, false},
      {play(2, {question(3, "1"), question(2, "2"), question(3, "3")}), 0, false},
      {play(2, {question(3, "1"), question(3, "4"), question(3, "3")}), 0, false},
      {play(2, {question(3, "1"), question(3, ""), question(3, "3")}), 0, false},
      {play(1, {question(3, "1"), question(3, "2"), question(3, "3")}), 0, false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(bridge::CourseIsPlayable(cases[i].questions, cases[i].first), cases[i].playable) << i;
  }
}

// Opens the course bridge straight from a lesson, with no map before it, and counts how often its
// scene is loaded, since all the questions are meant to be played in a single load.
class CourseBridgeTest : public BridgeTest {
 protected:
  Handle<MainGameBirdge> OpenCourse(std::string_view lesson = "flow-bridge") {
    // Connected before the lesson starts, so the first load is counted as well.
    Get<Scenes>().onLoaded.Connect(owner, [this](const std::string& opened) {
      if (opened == kCourseBridge.scene) ++loads;
    });
    StartLesson(lesson);
    if (!RunUntilScene(kCourseBridge.scene, 60)) throw std::runtime_error("no course bridge");
    RunFrames();
    return demo::Visible<MainGameBirdge>().front();
  }

  int loads = 0;
};

TEST_F(CourseBridgeTest, EachRightPlankReportsItsQuestionAndTheThirdDrivesHomeToTheEndScene) {
  const auto game = OpenCourse();
  EXPECT_NE(dynamic_cast<MainGameBirdgeCourse*>(game.get()), nullptr);
  EXPECT_EQ(game->bgmoveTime, 8);
  // Half a second before the road starts and then the first question's scroll time, 8 s in this
  // lesson.
  EXPECT_NEAR(Time([game] { return game->optionAndtarget->active(); }), 0.5 + 8, 0.1);
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    SCOPED_TRACE(stage);
    // The question number counts from 1 and moves on with the stage; after the third plank it
    // stays at 3.
    EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, stage + 1);
    AwaitPlanks(game, stage);
    int rights = 0;
    for (const auto& plank : game->optionlist) rights += plank->Get<OptionBirdge>()->right();
    EXPECT_EQ(rights, 1);
    for (const auto& plank : game->optionlist) {
      if (plank->Get<OptionBirdge>()->right()) continue;
      Tap(*plank);
      ASSERT_TRUE(RunUntil([game] { return !game->raycast->active(); }, 3));
      break;
    }
    // A wrong plank sends no answer, so the count is still that of the stages already solved.
    EXPECT_THAT(Sent(UIEventCode::AnswerOver_2309), SizeIs(stage));
    Tap(RightPlank(game));
    ASSERT_TRUE(RunUntil([game, stage] { return game->targetfin[stage]->active(); }, 3));
    // The right plank adds one true record even though a wrong one was tapped before it in the
    // same stage.
    EXPECT_THAT(LessonTest::Records(UIEventCode::AnswerOver_2309),
                ElementsAreArray(std::vector<bool>(stage + 1, true)));
  }
  EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, 3);
  ASSERT_TRUE(RunUntil([game] { return game->endjia->active(); }, 5));
  // With a scroll time of 8 the home times give a wait of 1 and a road time of 4.
  EXPECT_NEAR(Time([game] { return game->bgparent->position.x <= game->moveX; }), 1 + 4, 0.1);
  ASSERT_TRUE(RunUntilScene("EndScene", 30));
  EXPECT_EQ(loads, 1);
  // This lesson reports through the other answer event and saves a practice record; neither the
  // common event nor the map's level record may be sent as well.
  EXPECT_THAT(Sent(UIEventCode::AnswerOver), IsEmpty());
  ASSERT_TRUE(RunUntil([this] { return server.Count("/studyV3/savePracticeRecord") > 0; }, 30));
  EXPECT_EQ(server.Last("/studyV3/savePracticeRecord").Field("obtainStar"), "3");
  EXPECT_EQ(server.Count(kRecord), 0u);
}

// The soil below the grass, down to the screen's foot, differs from itself shifted by any part of the screen between
// three twentieths and three fifths of its width.
void ExpectNoRepeat(const Bitmap& shown, float leastDifference) {
  const int top = int(shown.height * 0.7f), bottom = int(shown.height * 0.95f);
  float least = INFINITY;
  int at = 0;
  // Lays the picture over itself, moved by each shift in turn. On a screen 2340 wide that is from
  // 351 to 1403 pixels, and an exact repeat would bring the mean difference to zero at its
  // distance.
  for (int shift = shown.width * 15 / 100; shift < shown.width * 6 / 10; shift += 1) {
    double sum = 0;
    int count = 0;
    for (int y = top; y < bottom; y += 6) {
      for (int x = 0; x + shift < shown.width; x += 4, ++count) {
        const uint8_t *a = shown.At(x, y), *b = shown.At(x + shift, y);
        for (int c = 0; c < 3; ++c) sum += std::abs(a[c] - b[c]);
      }
    }
    // The mean is per colour channel on a scale of 0 to 255. The shift of the best match is kept
    // along with it, so that a failure names the distance of the repeat.
    if (const float mean = float(sum / (3.0 * count)); mean < least) least = mean, at = shift;
  }
  EXPECT_GE(least, leastDifference) << "the soil repeats itself " << at << " pixels on";
}

// How many ladybugs the soil shows: the runs of columns where its red shell is, apart by more than a ladybug.
int LadybugsShown(const Bitmap& shown) {
  const int top = int(shown.height * 0.7f), bottom = int(shown.height * 0.95f), apart = shown.width / 20;
  // Starts far enough to the left that red in column 0 already opens a run. At a width of 2340 the
  // gap is 117, so last is -118 and 0 - (-118) = 118 is just over it.
  int runs = 0, last = -apart - 1;
  for (int x = 0; x < shown.width; ++x) {
    bool red = false;
    for (int y = top; y < bottom && !red; y += 2) {
      const uint8_t* pixel = shown.At(x, y);
      red = pixel[0] > 200 && pixel[1] < 100 && pixel[2] < 120;
    }
    if (!red) continue;
    // Counts a run only after a gap wider than the limit, so the dark spots of a shell do not
    // split it. At a width of 2340, red at column 130 and next at 260 is a new ladybug, at 240
    // still the same one.
    if (x - last > apart) ++runs;
    last = x;
  }
  return runs;
}

// Where the drive home ends, the earth under the road shows no stretch twice, on a phone or a pad, and all along the
// drive no creature comes twice on one screen: the ground's tile, with its creatures, is wider than either screen and
// runs on unbroken from the right bank to the end of the drive, so no shift of the soil by less than half the screen
// matches it and the one ladybug of a tile shows once at most.
TEST_F(CourseBridgeTest, TheEarthOfTheDriveHomeRepeatsNothingAcrossTheScreen) {
  constexpr float kLeastDifference = 3.5f;
  constexpr double kLookEvery = 0.25;
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    SCOPED_TRACE(screen.width);
    settings.screen = screen;
    Reopen();
    const auto game = OpenCourse("course-bridge");
    for (int stage = 0; stage < bridge::kStages; ++stage) {
      AwaitPlanks(game, stage);
      Tap(RightPlank(game));
      ASSERT_TRUE(RunUntil([game, stage] { return game->targetfin[stage]->active(); }, 3));
    }
    ASSERT_TRUE(RunUntil([game] { return game->endjia->active(); }, 5));
    // Looks along the way and not just at the end. This lesson's road takes 2 s, so there are
    // about eight looks, each at another stretch of the ground.
    while (game->bgparent->position.x > game->moveX) {
      RunFor(kLookEvery);
      EXPECT_LE(LadybugsShown(Get<Renderer>().CaptureScreen()), 1) << "at " << game->bgparent->position.x;
    }
    RunFrames(2);
    ExpectNoRepeat(Get<Renderer>().CaptureScreen(), kLeastDifference);
  }
}

// The scene stays while the questions change: each stage shows its own question's choices, says its own letter and
// records its own question.
TEST_F(CourseBridgeTest, EachStageShowsSaysAndRecordsItsOwnQuestion) {
  // Gives each question its own value and name, so that a record which carries another question's
  // data can be recognised.
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left != "LoadScene") return;
    for (size_t i = 0; i < main().testDetails.size(); ++i) {
      main().testDetails[i].fieldValue = static_cast<int>(10 + i);
      main().testDetails[i].fieldName = fmt::format("field{}", i);
    }
  });
  const auto game = OpenCourse();
  const auto picture = [](Node& plank) { return plank.Get<OptionBirdge>()->option->sprite().texture->name; };
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    SCOPED_TRACE(stage);
    AwaitPlanks(game, stage);
    std::vector<std::string> shown;
    for (const auto& plank : game->optionlist) shown.push_back(picture(*plank));
    const auto choice = [stage](int n) { return EndsWith(fmt::format("choice{}_{}.png", stage, n)); };
    EXPECT_THAT(shown, UnorderedElementsAre(choice(0), choice(1), choice(2)));
    // Choice 0 is the answer of each question here. It stands anywhere among the three planks, so
    // it is found by its flag and not by its slot.
    EXPECT_THAT(picture(RightPlank(game)), choice(0));
    // The letter is loaded separately from the planks, so their being ready does not yet mean that
    // its clip can be read.
    ASSERT_TRUE(RunUntil([game] { return game->letterReady; }, 3));
    EXPECT_THAT(game->letteraudio->clip->name, EndsWith(fmt::format("letter{}", stage)));
    Tap(RightPlank(game));
    ASSERT_TRUE(RunUntil([game, stage] { return game->targetfin[stage]->active(); }, 3));
    // The newest record belongs to the plank just laid: at stage 1 it must carry 11 and "field1".
    const auto record = Sent(UIEventCode::AnswerOver_2309).back().As<AnswerRecord>();
    EXPECT_EQ(record.fieldValue, 10 + stage);
    EXPECT_EQ(record.fieldName, fmt::format("field{}", stage));
    EXPECT_TRUE(record.answerRight);
  }
}

// A tap during the first instruction cuts it and the letter that was to follow it; a wrong plank's shake ends with
// the letter, said once.
TEST_F(CourseBridgeTest, ATapDuringTheInstructionCutsItAndTheLetterComesOnceAfterTheShake) {
  const auto game = OpenCourse();
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("subAudio"); }, 20));
  ASSERT_FALSE(game->raycast->active());
  Node* wrong = nullptr;
  // Any wrong plank will do; the last one found is kept.
  for (const auto& plank : game->optionlist) {
    if (!plank->Get<OptionBirdge>()->right()) wrong = plank.get();
  }
  ASSERT_NE(wrong, nullptr);
  Tap(*wrong);
  RunFrames();
  EXPECT_FALSE(IsPlaying("subAudio"));
  int said = 0;
  bool was = false;
  // Counts the frames in which the letter begins to sound, over 300 frames or 5 s. Silent, silent,
  // sounding, sounding, silent counts once. Two would mean that the letter of the cut instruction
  // still came.
  for (int frame = 0; frame < 300; ++frame) {
    RunFrames();
    const bool now = game->letteraudio->isPlaying();
    said += now && !was;
    was = now;
  }
  EXPECT_EQ(said, 1);
}

// A course lesson fetches its questions itself, records the answers as the lesson's and hands the record back.
TEST_F(CourseBridgeTest, InACourseLessonTheRightPlanksAreTheLessonsAnswersAndItsRecordGoesToTheCourse) {
  const auto game = OpenCourse("course-bridge");
  // This lesson scrolls for 5 s, which also shortens the way home: the home times for 5 are a wait
  // of 0 and a road time of 2.
  EXPECT_EQ(game->bgmoveTime, 5);
  EXPECT_NEAR(Time([game] { return game->optionAndtarget->active(); }), 0.5 + 5, 0.1);
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    SCOPED_TRACE(stage);
    AwaitPlanks(game, stage);
    EXPECT_EQ(LevelProgress::Instance().CurrQuesIndex, stage + 1);
    Tap(RightPlank(game));
    ASSERT_TRUE(RunUntil([game, stage] { return game->targetfin[stage]->active(); }, 3));
  }
  EXPECT_THAT(LessonTest::Records(UIEventCode::AnswerOver), ElementsAre(true, true, true));
  // The reverse of the lesson that reports through the numbered event: here the common one carries
  // the answers, and the save and level records stay unsent.
  EXPECT_THAT(Sent(UIEventCode::AnswerOver_2309), IsEmpty());
  ASSERT_TRUE(RunUntil([game] { return game->endjia->active(); }, 5));
  EXPECT_NEAR(Time([game] { return game->bgparent->position.x <= game->moveX; }), 0 + 2, 0.1);
  ASSERT_TRUE(RunUntilScene("EndScene", 30));
  EXPECT_EQ(loads, 1);
  ASSERT_TRUE(RunUntil([this] { return server.Count("/games/record") > 0; }, 10));
  const auto record = server.Last("/games/record");
  EXPECT_EQ(record.Field("quesType"), "23");
  EXPECT_EQ(record.Field("totalNum"), "3");
  EXPECT_EQ(record.Field("accuracy"), "100");
  EXPECT_EQ(record.Field("starNum"), "3");
  EXPECT_EQ(server.Count("/studyV3/savePracticeRecord"), 0u);
  EXPECT_EQ(server.Count(kRecord), 0u);

  // The next button hands the lesson's record back, as the course's end panel would.
  const auto stage = demo::Visible<EndStage>().front();
  ASSERT_TRUE(RunUntil([stage] { return stage->btns->activeInTree(); }, 10));
  Tap(stage->nextBtn->node());
  ASSERT_TRUE(RunUntil([this] { return !handBacks.empty(); }, 5));
  const auto handedBack = Json::Parse(handBacks.back());
  ASSERT_TRUE(handedBack);
  ASSERT_THAT(handedBack->items(), SizeIs(1));
  // The record handed back is a list with one entry, whose info names the button that ended the
  // lesson.
  EXPECT_EQ(handedBack->items()[0]["totalNum"].text(), "3");
  EXPECT_EQ(handedBack->items()[0]["info"].text(), "next");
}

// A see-you speech that cannot be played is over at once: the high five and the end scene still come.
TEST_F(CourseBridgeTest, AnUnplayableSeeYouSpeechStillEndsInTheEndScene) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left != "LoadScene") return;
    for (auto& question : main().testDetails) {
      auto& speeches = question.quesContents->successAudioList;
      // The see-you speech is the second of the ending speeches. The size is checked first because
      // a question need not have any.
      if (speeches.size() > 1) speeches[1].localPath = std::string(speeches[1].localPath) + ".missing";
    }
  });
  const auto game = OpenCourse();
  for (int stage = 0; stage < bridge::kStages; ++stage) {
    AwaitPlanks(game, stage);
    Tap(RightPlank(game));
    ASSERT_TRUE(RunUntil([game, stage] { return game->targetfin[stage]->active(); }, 3));
  }
  // Reached only if the failed speech is treated as finished. A game that waited for its end would
  // stay at the house and run out of time here.
  ASSERT_TRUE(RunUntil([game] { return game->jizhangmask->active(); }, 20));
  EXPECT_EQ(game->Skeleton_jizhang->Current().name(), "high five");
  ASSERT_TRUE(RunUntilScene("EndScene", 30));
}

// Takes the lesson's name as its parameter, so that one test covers both ways into the course
// bridge.
class CourseBridgeReturn : public CourseBridgeTest, public WithParamInterface<std::string_view> {};

TEST_P(CourseBridgeReturn, TheReturnButtonAsksWhetherToQuit) {
  const auto game = OpenCourse(GetParam());
  RunFor(1);
  Tap(game->ReturnBtn->node());
  EXPECT_THAT(Sent(UIEventCode::QuitShowAni), SizeIs(1));
  // The button only asks: the event is sent at once, and the panel may take a little longer to
  // appear.
  ASSERT_TRUE(RunUntil([] { return AlertPanel::Instance() && AlertPanel::Instance()->isShown(); }, 3));
}

INSTANTIATE_TEST_SUITE_P(FlowAndLesson, CourseBridgeReturn, Values("flow-bridge", "course-bridge"));

TEST_F(CourseBridgeTest, AQuestionWithoutItsAnswerAmongTheChoicesEndsInTheErrorDialog) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    // Spoils the second question and leaves the first one sound, so a check of the first alone
    // would let the game start.
    if (left == "LoadScene" && main().testDetails.size() > 1) main().testDetails[1].quesContents->answer = "9";
  });
  OpenCourse();
  // The opening scroll of this lesson takes 8 s, so a dialog within 5 s shows that all the
  // questions are checked before the first plank, not when each is reached.
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 5));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
}

// The opening scroll takes the first question's scroll time, however long: a minute and a half of road before the
// first plank, and none at all for a time below none. Only a time that would keep the child watching for days is no
// play.
class CourseBridgeScroll : public CourseBridgeTest, public WithParamInterface<int> {};

TEST_P(CourseBridgeScroll, TheOpeningScrollTakesTheFirstQuestionsScrollTimeHoweverLong) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left == "LoadScene" && !main().testDetails.empty()) main().testDetails[0].quesContents->moveSpeed = GetParam();
  });
  const auto game = OpenCourse();
  EXPECT_EQ(game->bgmoveTime, GetParam());
  int frames = -1;
  // Counts the frames from -1, so that the first look, before any frame has run, makes it 0. The
  // quotient below is then the time passed: 90 s of scroll must give about 90.5, and -1 about 0.5.
  ASSERT_TRUE(RunUntil([game, &frames] { return ++frames, game->optionAndtarget->active(); }, 120));
  EXPECT_NEAR(frames / 60.0, 0.5 + std::max(GetParam(), 0), 0.1);
  EXPECT_THAT(Sent(UIEventCode::NetErrorQuit), IsEmpty());
  AwaitPlanks(game, 0);
  // The first plank is still laid, so a long or negative time leaves a game that can be played and
  // not just a scene that opens.
  Tap(RightPlank(game));
  ASSERT_TRUE(RunUntil([game] { return game->targetfin[0]->active(); }, 3));
}

INSTANTIATE_TEST_SUITE_P(LongAndBelowNone, CourseBridgeScroll, Values(90, -1));

TEST_F(CourseBridgeTest, AScrollTimeOfDaysEndsInTheErrorDialog) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    // A million seconds is more than eleven days, far past the 90 that must still be accepted.
    if (left == "LoadScene" && !main().testDetails.empty()) main().testDetails[0].quesContents->moveSpeed = 1'000'000;
  });
  OpenCourse();
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 5));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
}

}  // namespace
}  // namespace tumbo
