/*
 * Checks the penalty game from its plain rules up to whole levels played on a live engine. The
 * first tests call the kick table and the letter draw with data built by hand. The others fly from
 * the map to the keeper choice, tap a card and play on the pitch, waiting for masks, animations
 * and sounds to show when the next tap is accepted. Tests that need broken or short data change
 * the lesson between the two scenes, when the choice is unloaded and the pitch has yet to build
 * its rounds.
 */
#include <filesystem>

#include "engine/audio/microphone.h"
#include "engine/graphics/renderer.h"
#include "engine/tween/tween.h"
#include "games/letter/airship_choice.h"
#include "games/letter/penalty_game.h"
#include "tests/games/letter/letter_test.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/media_fixtures.h"
#include "ui/alert_panel.h"
#include "ui/letter_audio.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using namespace testing;
using penalty::Facing;
using penalty::Side;

// Only the path is filled in, and its number lets a test match a picture with its sound.
model::LetterBiscuitsList Picture(std::string path) {
  model::LetterBiscuitsList picture;
  picture.localPath = std::move(path);
  return picture;
}

// A right answer gives the dive "zuopu" on each side and a wrong one a dive ending in "zhu". The
// tests on the pitch rely on these names to tell a goal from a save.
TEST(PenaltyRules, EachSideKicksAndDivesAsTheTableSays) {
  const struct {
    Side side;
    bool right;
    std::string_view kick, dive;
    Facing facing;
  } cases[] = {
      {Side::left, true, "tizuo", "zuopu", Facing::mirrored},
      {Side::left, false, "tizuopu", "zuopuzhu", Facing::asTapped},
      {Side::middle, true, "tizheng", "zuopu", Facing::either},
      {Side::middle, false, "tizhengpu", "shangpuzhu", Facing::asTapped},
      {Side::right, true, "tiyou", "zuopu", Facing::unmirrored},
      {Side::right, false, "tiyoupu", "zuopuzhu", Facing::asTapped},
  };
  for (const auto& c : cases) {
    const penalty::Kick kick = penalty::KickOf(c.side, c.right);
    EXPECT_EQ(kick.kick, c.kick);
    EXPECT_EQ(kick.dive, c.dive);
    EXPECT_EQ(kick.facing, c.facing) << c.kick;
  }
}

// These draws work on content and letters built by hand, so no lesson is started.
class PenaltyDraw : public EngineTest {};

TEST_F(PenaltyDraw, TheSeventhLetterIsNeverInThePoolNorARightLetter) {
  QuesContent content;
  // Eight pairs are numbered 0 to 7, so the seventh has index 6 and another follows it. That shows
  // the pool leaves it out by its place and not because it comes last.
  for (int i = 0; i < 8; ++i) {
    content.penaltyLetterList.push_back(Picture(fmt::format("{}.png", i)));
    content.letterAudioList.emplace_back();
    content.letterAudioList.back().localPath = fmt::format("{}.mp3", i);
  }
  const bridge::PairedPool pool = penalty::LetterPool(content);
  ASSERT_EQ(pool.size(), 7);
  EXPECT_THAT(pool.sounds, Not(testing::Contains("6.mp3")));
  for (const auto& picture : pool.pictures) EXPECT_NE(std::string(picture.localPath), "6.png");

  // The airship names each of its letters after its place; "Penalty6" goes from the list a round draws from, before
  // the draw, and never comes as a right letter.
  const auto named = [](int i) {
    auto picture = Picture(fmt::format("{}.png", i));
    // The name carries the place that the draw looks at, while the path carries the same number
    // for the comparison with the sound.
    picture.name = fmt::format("Penalty{}", i);
    return picture;
  };
  GlobalControlLetter letters;
  // Two letters remain here once "Penalty6" is gone, and three more wait in the other list, which
  // makes five draws in all.
  letters.airnoletterlist = {named(1), named(6), named(7)};
  letters.airnosoundlist = {"1.mp3", "6.mp3", "7.mp3"};
  letters.airletterlist = {named(2), named(3), named(4)};
  letters.airsoundlist = {"2.mp3", "3.mp3", "4.mp3"};
  EXPECT_TRUE(penalty::Playable(content, &letters));
  std::vector<std::string> asked;
  for (int round = 0; round < 5; ++round) {
    const auto right = penalty::TakeRoundLetter(letters);
    ASSERT_TRUE(right);
    // Turns "2.png" into "2.mp3" by replacing the three characters after the dot, which works
    // because these numbers have one digit. A match shows that picture and sound left their lists
    // together.
    EXPECT_EQ(right->sound, fmt::format("{}", std::string_view(right->picture.localPath)).replace(2, 3, "mp3"));
    asked.push_back(right->sound);
    if (round == 0) {
      // Of three entries one went as "Penalty6" and one as the letter drawn. The other list is
      // still whole, so it is used only after this one runs out.
      EXPECT_THAT(letters.airnosoundlist, SizeIs(1));
      EXPECT_THAT(letters.airsoundlist, SizeIs(3));
    }
  }
  EXPECT_THAT(asked, testing::UnorderedElementsAre("1.mp3", "7.mp3", "2.mp3", "3.mp3", "4.mp3"));
  // Five letters were drawn and both lists are empty, so a sixth draw gives nothing instead of
  // repeating one.
  EXPECT_FALSE(penalty::TakeRoundLetter(letters));

  // Dropping "Penalty6" empties this list at once, so the draw has to go on to the other. The two
  // letters left there are too few for Playable, yet a single draw still succeeds.
  letters.airnoletterlist = {named(6)};
  letters.airnosoundlist = {"6.mp3"};
  letters.airletterlist = {named(2), named(3)};
  letters.airsoundlist = {"2.mp3", "3.mp3"};
  EXPECT_FALSE(penalty::Playable(content, &letters));
  const auto fallback = penalty::TakeRoundLetter(letters);
  ASSERT_TRUE(fallback);
  EXPECT_NE(fallback->sound, "6.mp3");
}

class PenaltyTest : public HubGameTest {
 protected:
  Handle<PenaltyChoice> OpenChoice(std::string_view lesson = "letters-penalty") {
    return FlyToGame<PenaltyChoice>(OpenMap(lesson), "PenaltykickChoice");
  }

  // `chosen` runs after the card is tapped and before the pitch loads. A test can overwrite the
  // chosen keeper there; any earlier, the tap would replace its value.
  Handle<MainGamePenaltykick> OpenPitch(std::string_view lesson = "letters-penalty",
                                        std::string_view scene = "PenaltykickMain", std::function<void()> chosen = {}) {
    const auto choice = OpenChoice(lesson);
    if (!RunUntil([choice] { return !choice->RayCastMask->active(); }, 30)) throw std::runtime_error("no cards");
    Tap(choice->cards[2]->node());
    if (chosen) chosen();
    if (!RunUntilScene(scene, 5)) throw std::runtime_error("no pitch");
    RunFrames();
    return demo::Visible<MainGamePenaltykick>().front();
  }

  // A tap counts only when the mask is down and each arrow has grown and come to rest. The pulsing
  // of the first round runs on the nodes in `jiantou`, so it does not hold this wait up.
  void AwaitArrows(const Handle<MainGamePenaltykick>& game) {
    if (!RunUntil(
            [game] {
              return !game->RayCastMask->active() && std::ranges::all_of(game->arrows, [](const Handle<Button>& arrow) {
                return arrow->node().scale.x >= 0.9f && !tween::IsTweening(arrow->node());
              });
            },
            30)) {
      throw std::runtime_error("no arrows");
    }
  }

  // The file number of what each option shows, the right one first.
  static std::vector<std::string> Shown(const Handle<MainGamePenaltykick>& game) {
    std::vector<std::string> shown;
    for (const auto& option : game->optionlist) {
      const std::string stem = std::filesystem::path(option->Get<Image>()->sprite().texture->name).stem().string();
      // Keeps the digits at the end of the name: "a12" gives "12". A name of digits alone has no
      // other character to find, and npos + 1 wraps to 0, so the whole name is kept.
      shown.push_back(stem.substr(stem.find_last_not_of("0123456789") + 1));
    }
    return shown;
  }
};

// The keeper choice goes on with a card: it shows no return button, and a tap where the games have it opens no quit
// panel.
class KeeperChoice : public PenaltyTest, public testing::WithParamInterface<const char*> {};

TEST_P(KeeperChoice, ShowsNoReturnButton) {
  const auto choice = OpenChoice(GetParam());
  ASSERT_TRUE(RunUntil([choice] { return !choice->RayCastMask->active(); }, 30));
  const Node* back = FindNode("ReturnBtn");
  // A scene without the button and one that hides it both pass.
  EXPECT_FALSE(back && back->activeInTree());
  EXPECT_TRUE(Do(demo::TapAt({130, ScreenSize().y - 120})));
  // Gives a quit panel time to open, so that its absence means something.
  RunFrames(90);
  const auto pauses = demo::Visible<PauseWindow>();
  EXPECT_TRUE(pauses.empty() || !pauses.front()->isShown());
  Tap(choice->cards[0]->node());
  // The parameter is a C string, so it is wrapped to compare the text and not the pointers.
  EXPECT_TRUE(RunUntilScene(
      GetParam() == std::string_view("pinyin-penalty") ? "PhoneticPenaltykickGame" : "PenaltykickMain", 5));
}

INSTANTIATE_TEST_SUITE_P(Themes, KeeperChoice, testing::Values("letters-penalty", "pinyin-penalty"));

// Follows one choice from the covered title to the pitch, with a tap that comes too early and a
// second one that comes too late.
TEST_F(PenaltyTest, TheThirdKeeperIsChosenOnceAfterTheTitleAndKeepsOnlyItsGlow) {
  const auto choice = OpenChoice();
  ASSERT_TRUE(choice->RayCastMask->active());
  ASSERT_TRUE(choice->titlemask->active());
  // The finger lands on the card while the title still covers it.
  ASSERT_TRUE(Do(demo::TapAt(demo::CenterOf(choice->cards[0]->node()))));
  EXPECT_FALSE(choice->chosen);
  ASSERT_TRUE(RunUntil([choice] { return !choice->RayCastMask->active(); }, 30));
  // Card n shows the question's keeper n, the choice's music loops, and the mascot asks, then idles.
  for (int card = 0; card < 3; ++card) {
    const auto picture = choice->cards[card]->node().Get<Image>()->sprite().texture;
    ASSERT_TRUE(picture);
    EXPECT_THAT(picture->name, HasSubstr(fmt::format("keeper{}", card)));
  }
  EXPECT_TRUE(IsPlaying("penalty_choice"));
  EXPECT_TRUE(IsPlaying("choicegoalkeeper"));
  EXPECT_EQ(choice->Skeleton_JWsoccer->Current().name(), "speak");
  // The small margin carries the clock past the end of the question, when the mascot falls back to
  // idle.
  RunFor(LetterAudio::GetAudioPlayTime(SoundEnum::choicegoalkeeper) + 0.1);
  EXPECT_EQ(choice->Skeleton_JWsoccer->Current().name(), "idle");
  // Counts scene loads from here on, since a second accepted card would start the pitch twice.
  int loads = 0;
  Get<Scenes>().onLoaded.Connect(owner, [&loads](const std::string&) { ++loads; });
  Tap(choice->cards[2]->node());
  // A second finger in the same moment.
  choice->cards[1]->onClick.Emit();
  EXPECT_EQ(GlobalControlLetter::Instance().goalkeepers, goalkeeperPerson::goalkeeper3);
  EXPECT_FALSE(choice->selects[0]->node().active());
  EXPECT_FALSE(choice->selects[1]->node().active());
  EXPECT_TRUE(choice->selects[2]->node().active());
  EXPECT_TRUE(IsPlaying("soccer_clickcard"));
  // The change comes one second after the card: 0.9 seconds pass here with the music still on, and
  // about 0.1 remain.
  RunFor(0.9);
  EXPECT_TRUE(IsPlaying("penalty_choice"));
  EXPECT_NEAR(Time([this] { return scene() == "PenaltykickMain"; }), 0.1, 0.05);
  RunFrames(2);
  EXPECT_EQ(loads, 1);
  const auto game = demo::Visible<MainGamePenaltykick>().front();
  EXPECT_TRUE(game->Skeleton_goalkeeper->data()->Has("zuopuzhu"));
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("soccer_maintimu"); }, 2));
}

// A keeper that the table does not know leaves the goal empty and silent, and the kick still scores.
TEST_F(PenaltyTest, AnUnknownKeeperLeavesTheGoalEmptyAndTheGameGoesOn) {
  // The value 5 lies outside the three keepers. It is set after the tap because the tap stores the
  // keeper of the card.
  const auto game = OpenPitch("pinyin-penalty", "PhoneticPenaltykickGame",
                              [] { GlobalControlLetter::Instance().goalkeepers = static_cast<goalkeeperPerson>(5); });
  ASSERT_TRUE(game);
  EXPECT_FALSE(game->Skeleton_goalkeeper->data());
  AwaitArrows(game);
  Tap(game->arrows[game->trueindex]->node());
  // A voice may end before the goal is counted, so the flag gathers what is heard on each check of
  // the wait.
  bool heard = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const char* voice : {"soccer_hemapu", "soccer_xiangpu", "soccer_lupu"}) heard |= IsPlaying(voice);
        return game->stageindex > 0;
      },
      20));
  EXPECT_FALSE(heard);
}

// A letter whose sound cannot be had ends in the quit dialog with the sound loader's code.
TEST_F(PenaltyTest, ALetterSoundThatCannotBeHadEndsInTheQuitDialog) {
  // The paths are spoiled as the choice unloads, so the cards work as usual and only the pitch
  // meets the missing files. The sounds of each level are changed, whichever one is being played.
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left != "PenaltykickChoice" || main().testDetails.empty()) return;
    for (auto& question : main().testDetails) {
      for (auto& sound : question.quesContents->penaltyLetterAudioList) sound.localPath = "/nowhere/gone.mp3";
    }
  });
  OpenPitch("pinyin-penalty", "PhoneticPenaltykickGame");
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 10));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常026"));
}

// A referee who cannot leave would hold the round shut for ever: the game's dialog says the data is bad and leads out.
TEST_F(PenaltyTest, ARefereeWithoutItsWayOffEndsInTheQuitDialog) {
  for (const auto& [lesson, scene] :
       {std::pair{"letters-penalty", "PenaltykickMain"}, std::pair{"pinyin-penalty", "PhoneticPenaltykickGame"}}) {
    SCOPED_TRACE(lesson);
    Reopen();
    // Reopen starts over, so the microphone that the fixture provided has to be given again.
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(Level(0.23f, 600))));
    const auto game = OpenPitch(lesson, scene);
    // The animation is removed from a copy, which leaves the loaded skeleton data unchanged for
    // other holders.
    auto referee = std::make_shared<SkeletonData>(*game->Skeleton_reteree->data());
    std::erase_if(referee->animations, [](const SkeletonAnimation& each) { return each.name == "disappear"; });
    game->Skeleton_reteree->SetData(std::move(referee));
    ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 10));
    // An exact match: one dialog, and its text has no loader code at the end.
    EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常"));
    const auto alert = AlertPanel::Instance();
    ASSERT_TRUE(alert && alert->offersOnlyTheWayOut());
    Tap(alert->confirmBtn->node());
    EXPECT_TRUE(RunUntilHandBack(5));
  }
}

// The first round is kicked wrong once and then right, the later ones right at once, so saves and
// goals are both seen within a single level.
TEST_F(PenaltyTest, ThreeGoalsEndTheLevelAndASaveAsksTheSameLetterAgain) {
  const auto game = OpenPitch();
  std::set<std::string> asked;
  Color before;
  for (int round = 0; round < penalty::kRounds; ++round) {
    SCOPED_TRACE(round);
    AwaitArrows(game);
    const auto shown = Shown(game);
    EXPECT_THAT(std::set(shown.begin(), shown.end()), SizeIs(3));
    EXPECT_THAT(shown, Not(testing::Contains("6")));
    // The right letter comes first in `shown`, so three different entries at the end mean that no
    // round asked an old letter again.
    asked.insert(shown[0]);
    // The arrows pulse only until the first kick, and a save does not bring them back.
    const auto pulsing = [game] {
      return std::ranges::count_if(game->jiantou, [](const auto& arrow) { return tween::IsTweening(arrow->node()); });
    };
    EXPECT_EQ(pulsing(), round == 0 ? penalty::kOptions : 0);
    if (round == 0) {
      // The next place round the circle is a wrong one: with the right answer at 2 and three
      // options, it is 0.
      const int wrong = (game->trueindex + 1) % penalty::kOptions;
      Tap(game->arrows[wrong]->node());
      EXPECT_TRUE(game->RayCastMask->active());
      ASSERT_TRUE(RunUntil([game] { return game->Skeleton_goalkeeper->Current().name() != "idle"; }, 2));
      EXPECT_THAT(game->Skeleton_goalkeeper->Current().name(), AnyOf("zuopuzhu", "shangpuzhu"));
      // After a save the right letter is played again, from the source on the first option.
      ASSERT_TRUE(RunUntil([game] { return game->optionlist[0]->Get<SoundSource>()->isPlaying(); }, 10));
      AwaitArrows(game);
      // Same letters in the same order, so the save did not draw a new round.
      EXPECT_EQ(Shown(game), shown);
      EXPECT_EQ(game->stageindex, 0);
      EXPECT_EQ(pulsing(), 0);
    }
    // Taken anew before each goal, so the value left after the loop shows the pitch just ahead of
    // the prize.
    before = Get<Renderer>().CaptureScreen().Sample({settings.screen.width * 0.06f, settings.screen.height * 0.08f});
    Tap(game->arrows[game->trueindex]->node());
    ASSERT_TRUE(RunUntil([game] { return game->Skeleton_goalkeeper->Current().name() == "zuopu"; }, 2));
    // The last goal may show as the end mask instead of a higher index, so either one ends the
    // wait.
    ASSERT_TRUE(RunUntil([game, round] { return game->stageindex > round || game->gameendmask->active(); }, 20));
  }
  EXPECT_THAT(asked, SizeIs(3));
  // The grass at the lower left, which the prize does not cover: the layer behind the prize keeps its colours.
  const Vec2 grass(settings.screen.width * 0.06f, settings.screen.height * 0.08f);
  // The comma runs the game for 0.3 seconds first and only then captures the screen.
  const Color during = (RunFor(0.3), Get<Renderer>().CaptureScreen().Sample(grass));
  // The distance is taken over colour channels from 0 to 1, and the message multiplies them by 255
  // to make them readable.
  EXPECT_LT(glm::distance(Vec3(during.r, during.g, during.b), Vec3(before.r, before.g, before.b)), 0.08f)
      << "the veil washes the pitch out: " << before.r * 255 << "," << before.g * 255 << "," << before.b * 255
      << " became " << during.r * 255 << "," << during.g * 255 << "," << during.b * 255;
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("soccer_gongxi"); }, 5));
  ASSERT_TRUE(RunUntilScene("GameLevelListNew", 30));
  const auto records = Records();
  ASSERT_THAT(records, SizeIs(1));
  // Level 3 was played, so 3 is passed and the mascot moves on to 4.
  EXPECT_EQ(records[0].Field("passedLevel"), "3");
  EXPECT_EQ(records[0].Field("locatedLevel"), "4");
  EXPECT_EQ(server.Events("word_level1toend_finish").at(0)["level"], "3");
}

// The referee wears the round's number; left alone the child hears the tip and the letter again; the keeper speaks
// after the kick's thud.
TEST_F(PenaltyTest, TheRefereeCountsTheRoundsAndTheKeeperSpeaksAfterTheKick) {
  const auto game = OpenPitch();
  for (int round = 0; round < penalty::kRounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(RunUntil([game] { return game->Skeleton_reteree->node().active(); }, 20));
    // Rounds count from 0 and the skins from 1, so the first round wears "1".
    EXPECT_EQ(game->Skeleton_reteree->skin(), std::to_string(round + 1));
    ASSERT_TRUE(RunUntil([game] { return !game->Skeleton_reteree->node().active(); }, 20));
    if (round == 0) {
      // The clock starts when the referee has left, which is when the child's idle time begins.
      EXPECT_NEAR(Time([this] { return IsPlaying("soccer_tipSound"); }), 10, 0.1);
      ASSERT_TRUE(RunUntil([game] { return game->optionlist[0]->Get<SoundSource>()->isPlaying(); }, 10));
    }
    AwaitArrows(game);
    Tap(game->arrows[game->trueindex]->node());
    ASSERT_TRUE(RunUntil([this] { return IsPlaying("soccer_tick"); }, 3));
    // This is the voice of the third keeper, whose card OpenPitch taps.
    EXPECT_NEAR(Time([this] { return IsPlaying("soccer_lupu"); }), 0.3, 0.05);
    ASSERT_TRUE(RunUntil([game, round] { return game->stageindex > round || game->gameendmask->active(); }, 20));
  }
}

TEST_F(PenaltyTest, ThePinyinKickShowsNineSyllablesAndReturnsToItsMap) {
  const auto game = OpenPitch("pinyin-penalty", "PhoneticPenaltykickGame");
  EXPECT_TRUE(game->pinyin());
  std::set<std::string> shown;
  for (int round = 0; round < penalty::kRounds; ++round) {
    AwaitArrows(game);
    for (const auto& letter : Shown(game)) shown.insert(letter);
    Tap(game->arrows[game->trueindex]->node());
    ASSERT_TRUE(RunUntil([game, round] { return game->stageindex > round || game->gameendmask->active(); }, 20));
  }
  // Three rounds of three options give nine only if no syllable comes back in a later round.
  EXPECT_THAT(shown, SizeIs(9));
  ASSERT_TRUE(RunUntilScene("PhoneticLevelList", 30));
  EXPECT_EQ(server.Last("/api/v1.0/lms/behavior/record").Field("operaElement"), "拼音游戏");
}

// Five records last one round each: the pool is filled again whenever two or fewer are left.
TEST_F(PenaltyTest, AFiveRecordPinyinKickRefillsItsPoolEveryRound) {
  // Cut after the choice and before the pitch builds its pool. Sounds and pictures are paired by
  // index, so both lists must shrink to the same length.
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left != "PenaltykickChoice") return;
    // CurrQuesIndex counts levels from 1 and the list from 0.
    QuesContent& content = main().testDetails.at(LevelProgress::Instance().CurrQuesIndex - 1).quesContents;
    content.penaltyLetterAudioList.resize(5);
    content.penaltyLetterList.resize(5);
  });
  const auto game = OpenPitch("pinyin-penalty", "PhoneticPenaltykickGame");
  std::set<std::string> all;
  for (int round = 0; round < penalty::kRounds; ++round) {
    SCOPED_TRACE(round);
    AwaitArrows(game);
    const auto shown = Shown(game);
    // Refilling may bring a letter back in a later round, but never twice among the options of
    // one.
    EXPECT_THAT(std::set(shown.begin(), shown.end()), SizeIs(3));
    all.insert(shown.begin(), shown.end());
    Tap(game->arrows[game->trueindex]->node());
    ASSERT_TRUE(RunUntil([game, round] { return game->stageindex > round || game->gameendmask->active(); }, 20));
  }
  // Nine options are filled from at most five letters, so rounds have to share some.
  EXPECT_THAT(all, SizeIs(Le(5)));
  ASSERT_TRUE(RunUntilScene("PhoneticLevelList", 30));
  // The small pool is enough to finish the level without the error dialog.
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), IsEmpty());
}

// Two letters cannot fill three options, and this comes out only when the pitch opens: the choice
// before it still works.
TEST_F(PenaltyTest, ALevelOfTooFewLettersEndsInTheErrorDialogWhenThePitchOpens) {
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left != "PenaltykickChoice") return;
    QuesContent& content = main().testDetails.at(LevelProgress::Instance().CurrQuesIndex - 1).quesContents;
    content.penaltyLetterAudioList.resize(2);
    content.penaltyLetterList.resize(2);
  });
  const auto choice = OpenChoice("pinyin-penalty");
  ASSERT_TRUE(RunUntil([choice] { return !choice->RayCastMask->active(); }, 30));
  Tap(choice->cards[0]->node());
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 5));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
  // The pitch scene is there behind the dialog, but its options stay hidden because no round was
  // dealt.
  EXPECT_FALSE(demo::Visible<MainGamePenaltykick>().front()->optionlist[0]->active());
}

}  // namespace
}  // namespace tumbo
