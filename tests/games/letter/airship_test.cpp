/*
 * Plays the airship game from the choice of a companion to the landing, and tests the rules for
 * loudness and for drawing letters without a scene. The helpers follow the child's path: Hear
 * restarts the engine with a clip as its microphone, OpenChoice goes through the map to the
 * companions, and OpenHub goes on through the question and a tap to the hub. GlobalControlLetter
 * carries the companion, the letters and the next game from scene to scene. Several tests watch
 * the hub through iscountdown, which is false while an attempt is counting, and so find where
 * attempts begin and end.
 */
#include <filesystem>

#include "engine/audio/microphone.h"
#include "engine/graphics/renderer.h"
#include "engine/io/files.h"
#include "games/letter/airship_choice.h"
#include "games/letter/airship_hub.h"
#include "games/letter/letter_draw.h"
#include "tests/games/letter/letter_test.h"
#include "tests/support/engine/media_fixtures.h"
#include "ui/pause_window.h"

namespace tumbo {
namespace {

using namespace testing;

// An entry with only its name set, which is all that the drawing tests compare.
model::LetterBiscuitsList Letter(std::string name) {
  model::LetterBiscuitsList letter;
  letter.name = std::move(name);
  return letter;
}

TEST(HubRules, OnlyUpwardSwingsCountAndAPeakOfPoint23IsLoudEnough) {
  // The threshold of 22 falls between peaks of 0.22 and 0.23. In the first row -0.5 is the larger
  // swing but only 0.23 counts; the third row has downward swings alone and stays quiet, and so
  // does an empty buffer.
  const struct {
    std::vector<float> samples;
    bool loud;
  } cases[] = {{{0.1f, 0.23f, -0.5f}, true}, {{0.22f, 0.1f}, false}, {{-0.9f, -0.99f}, false}, {{}, false}};
  for (const auto& c : cases) EXPECT_EQ(MainGameAirship::Loudness(c.samples) >= 22, c.loud) << c.samples.size();
}

using HubDraw = EngineTest;

TEST_F(HubDraw, ThreeDistinctLettersAreDrawnWithTheirSoundsAndTheirEntriesOfTheGamesPool) {
  // The lists run in parallel: the letter at an index owns the sound and the game name at the same
  // index, so a goes with sa and W.
  HubLetters hub{.letters = {Letter("a"), Letter("b"), Letter("c"), Letter("d")},
                 .sounds = {"sa", "sb", "sc", "sd"},
                 .gameNames = {"W", "X", "Y", "Z"}};
  ASSERT_TRUE(DrawThree(hub, false, true));
  ASSERT_THAT(hub.drawn, SizeIs(3));
  ASSERT_THAT(hub.letters, SizeIs(1));
  for (size_t i = 0; i < 3; ++i) {
    // Which letters come out is not fixed, so the test checks that each drawn letter kept its
    // partners: c must come with sc and, at index 2, with Y.
    const std::string name(hub.drawn[i].name);
    EXPECT_EQ(hub.drawnSounds[i], "s" + name);
    EXPECT_EQ(hub.drawnNames[i], std::string(1, "WXYZ"[name[0] - 'a']));
  }
  // Drawing removes a letter and its sound together, so the one left behind still matches its own
  // sound.
  EXPECT_EQ(hub.sounds[0], "s" + std::string(hub.letters[0].name));
  EXPECT_THAT(hub.gameNames, SizeIs(1));
}

TEST(HubRules, ALevelThatCannotGiveThreeLettersIsRefused) {
  HubLetters two{.letters = {Letter("a"), Letter("b")}, .sounds = {"1", "2"}};
  EXPECT_FALSE(DrawThree(two, false, false));
  // Three letters, but a sound for only two of them.
  HubLetters mute{.letters = {Letter("a"), Letter("b"), Letter("c")}, .sounds = {"1", "2"}};
  EXPECT_FALSE(DrawThree(mute, false, false));
  // Letters and sounds suffice here; the draw is refused because the game's picture pool has one
  // entry for three letters.
  HubLetters shortPool{
      .letters = {Letter("a"), Letter("b"), Letter("c")}, .gamePictures = {Letter("x")}, .sounds = {"1", "2", "3"}};
  EXPECT_FALSE(DrawThree(shortPool, true, false));
}

TEST_F(HubDraw, TheUndrawnLettersGoFirstAndEachLeavesWithItsSound) {
  GlobalControlLetter letters;
  letters.airletterlist = {Letter("said")};
  letters.airsoundlist = {"said.mp3"};
  letters.airnoletterlist = {Letter("left")};
  letters.airnosoundlist = {"left.mp3"};
  // The two calls run in the order written, so first is taken before second.
  const auto first = TakeLetter(letters), second = TakeLetter(letters);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->picture.name, "left");
  EXPECT_EQ(first->sound, "left.mp3");
  EXPECT_EQ(second->picture.name, "said");
  // With both lists used up the result is empty, which is how a caller learns that no letter is
  // left.
  EXPECT_FALSE(TakeLetter(letters));
  EXPECT_THAT(letters.airsoundlist, IsEmpty());
}

class AirshipTest : public LetterTest {
 protected:
  static constexpr char kRefusal[] = "录音权限未授权，请在设置画面开启录音权限";

  // The callback reads the flag whenever permission is asked, so a test can change it later and
  // reopen.
  AirshipTest() {
    callbacks.hasPermission = [this](std::string_view) { return permitted; };
    Reopen();
  }

  // Replaces the microphone with one that hears the given clip. The microphone is provided after
  // the restart so that it belongs to the engine the test goes on to use, and a test calls this
  // before it opens a scene.
  void Hear(ClipRef voice) {
    Reopen();
    engine().Provide(std::make_shared<Microphone>(OpenClipInput(std::move(voice))));
  }

  Handle<AirshipChoice> OpenChoice(std::string_view lesson = "letters-airship") {
    const auto map = OpenMap(lesson);
    SettleMap(map);
    // CurrentPosLevel counts from 1 and the views from 0; a position of 0 is taken as the first
    // level. So 0 and 1 both give view 0, and 3 gives view 2.
    Tap(map->levelViews.at(std::max(map->CurrentPosLevel, 1) - 1)->node());
    // The helpers throw because gtest's ASSERT macros work only in functions that return void.
    if (!RunUntil([] { return !demo::Visible<AirshipChoice>().empty(); })) throw std::runtime_error("no choice");
    return demo::Visible<AirshipChoice>().front();
  }

  Handle<MainGameAirship> OpenHub(int companion = 1, std::string_view lesson = "letters-airship") {
    const auto choice = OpenChoice(lesson);
    // A tap before the arrows show is ignored, so the helper waits for them before it picks the
    // companion.
    if (!RunUntil([choice] { return choice->arrowparent->active(); })) throw std::runtime_error("no question");
    Tap(choice->persons[companion]->node());
    if (!RunUntil([] { return !demo::Visible<MainGameAirship>().empty(); }, 30)) throw std::runtime_error("no hub");
    return demo::Visible<MainGameAirship>().front();
  }

  bool permitted = true;
};

TEST_F(AirshipTest, TheCompanionsListenOnlyAfterTheQuestionAndTheFirstTapCounts) {
  const auto choice = OpenChoice();
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("Choice_timu"); }));
  // This tap falls while the question is still being spoken and must not choose anyone.
  Tap(choice->persons[1]->node());
  EXPECT_FALSE(choice->chosen);
  ASSERT_TRUE(RunUntil([choice] { return choice->arrowparent->active(); }));
  Tap(choice->persons[1]->node());
  EXPECT_EQ(GlobalControlLetter::Instance().airperson, AirshipPerson::airperson2);
  EXPECT_TRUE(IsPlaying("Choice_zr"));
  // One choice closes the others: the first companion no longer takes a touch.
  EXPECT_FALSE(demo::CanTouch(choice->persons[0]->node()));
  ASSERT_TRUE(RunUntil([choice] { return choice->persons[1]->Current().name() == "walk"; }));
  const float ratio = choice->ratio, goal = 2000 * ratio;
  // The scene may be gone before the last step is seen, so an empty handle also ends the timing
  // and is not dereferenced.
  const double walk = Time([&] { return !choice || choice->persons[1]->node().position.x >= goal - 1; });
  // This companion takes a second less than the 5 s times the ratio: at a ratio of 1 it walks for
  // 4 s.
  EXPECT_NEAR(walk, 5 * ratio - 1, 0.05);
  ASSERT_TRUE(RunUntilScene("LetterAirshipMain"));
}

// The companions wait at a launch field: its red tower stands in the right third of a phone and of a pad, where the
// companions are not.
TEST_F(AirshipTest, TheCompanionsWaitBesideALaunchTower) {
  // The least share of the right third that must be tower red. A capture of 2340 by 1080 has 780
  // by 1080 pixels there, so at least 12636 of them.
  constexpr float kLeastShare = 0.015f;
  for (const ScreenPixels screen : {ScreenPixels{2340, 1080}, ScreenPixels{2048, 1536}}) {
    settings.screen = screen;
    Reopen();
    const auto choice = OpenChoice();
    ASSERT_TRUE(RunUntil([choice] { return choice->arrowparent->active(); }));
    const Bitmap shown = Get<Renderer>().CaptureScreen();
    int red = 0, all = 0;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = shown.width * 2 / 3; x < shown.width; ++x, ++all) {
        const uint8_t* p = shown.At(x, y);
        // The upper bounds on green and blue keep white and other pale pixels from counting as
        // red.
        red += p[0] > 200 && p[1] > 90 && p[1] < 150 && p[2] > 80 && p[2] < 135;
      }
    }
    EXPECT_GE(float(red) / float(all), kLeastShare) << screen.width << ": no tower beside the companions";
  }
}

// Each companion stands where it was placed in its own dress, answers with its own voice and walks off to the same
// x: the mascot in 5 s, zirra one second and pindle two seconds sooner, times the screen's ratio.
TEST_F(AirshipTest, EachCompanionAnswersInItsOwnVoiceAndWalksOffInItsOwnTime) {
  // One row for each companion, in the order of the persons list; shorter is the number of seconds
  // taken off the walk.
  const struct {
    Vec2 at;
    std::string_view skin, answer;
    float shorter;
  } companions[] = {{{-64, -350}, "lv", "Choice_tumbo", 0},
                    {{260, -350}, "lvyin", "Choice_zr", 1},
                    {{650, -350}, "", "Choice_pnd", 2}};
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE(c);
    Hear(Level(0, 1));
    const auto choice = OpenChoice();
    const Handle<SkeletonView> person = choice->persons[c];
    ASSERT_TRUE(RunUntil([choice] { return choice->arrowparent->active(); }));
    EXPECT_EQ(person->node().position, companions[c].at);
    EXPECT_EQ(person->skin(), companions[c].skin);
    Tap(person->node());
    // The index in the persons list is also the value of the companion in the enum.
    EXPECT_EQ(GlobalControlLetter::Instance().airperson, static_cast<AirshipPerson>(c));
    RunFrames(2);
    EXPECT_TRUE(IsPlaying(companions[c].answer));
    EXPECT_EQ(person->Current().name(), "speak");
    ASSERT_TRUE(RunUntil([person] { return person->Current().name() == "walk"; }, 20));
    // The figure is turned about its upright axis for the walk off to the right.
    EXPECT_EQ(person->node().rotation.y, 180);
    const float ratio = choice->ratio, goal = 2000 * ratio;
    const double walk = Time([&] { return !person || person->node().position.x >= goal - 1; });
    // At a ratio of 1 the three walks last 5, 4 and 3 s.
    EXPECT_NEAR(walk, 5 * ratio - companions[c].shorter, 0.05);
    ASSERT_TRUE(RunUntilScene("LetterAirshipMain"));
  }
}

TEST_F(AirshipTest, ARefusedMicrophoneEndsTheChoiceInTheQuitDialog) {
  permitted = false;
  Reopen();
  OpenChoice();
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre(kRefusal));
  // The request is noted in the preferences even though it was refused.
  EXPECT_EQ(Prefs().GetInt("RecordRequestWordShipStore"), 1);
}

// On iOS the choice tests the microphone as on Android: granted, the professor asks; refused, the quit dialog comes.
TEST_F(AirshipTest, OnIOSTheChoiceAsksOnceTheMicrophoneIsGrantedAndNeverWaitsForGood) {
  for (const bool granted : {true, false}) {
    SCOPED_TRACE(granted);
    permitted = granted;
    settings.platform = Platform::IOS;
    Reopen();
    const auto choice = OpenChoice();
    if (granted) {
      // The time limit turns a permission answer that does not arrive into a failure instead of an
      // endless wait.
      EXPECT_TRUE(RunUntil([choice] { return choice->arrowparent->active(); }, 30));
      EXPECT_TRUE(Texts(UIEventCode::NetErrorQuit).empty());
    } else {
      ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
      EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre(kRefusal));
    }
  }
}

TEST_F(AirshipTest, ASilentChildFliesThroughAllSixAttemptsAndTheLastTakeIsKept) {
  Hear(Level(0, 1));
  const auto hub = OpenHub();
  RunFrames(2);
  const auto& letters = GlobalControlLetter::Instance();
  // Of the level's four letters three are drawn and one is left over; the drawn sounds must match
  // the drawn letters in number.
  ASSERT_THAT(letters.airletterlist, SizeIs(3));
  EXPECT_THAT(letters.airnoletterlist, SizeIs(1));
  EXPECT_THAT(letters.airsoundlist, SizeIs(3));
  const auto& asked = hub->testDetail().quesContents->letterList;
  // The hub draws from its own copy: the level's list keeps its four letters in their first order.
  for (size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i].name, fmt::format("airletter{}", i));

  std::vector<std::string> counted;
  int attempts = 0;
  bool counting = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The hub can be unloaded while the loop runs, so its handle is tested before anything is
        // read from it.
        if (!hub) return true;
        // An attempt is counted on the frame where iscountdown turns false; the flag kept from the
        // frame before stops a running attempt from counting again.
        if (!hub->iscountdown && !counting) ++attempts;
        counting = !hub->iscountdown;
        // The display is noted only when it changes, starting with the first attempt, so each
        // figure appears once and not once a frame.
        if (attempts > 0 && (counted.empty() || counted.back() != hub->count_txt->text)) {
          counted.push_back(hub->count_txt->text);
        }
        return hub->personland->active();
      },
      300));
  // Three sounds with two tries each.
  EXPECT_EQ(attempts, 6);
  // The first eleven readings are one whole countdown; what the later attempts show is left open
  // here.
  EXPECT_THAT(std::vector(counted.begin(), counted.begin() + 11),
              ElementsAre("10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"));
  ASSERT_TRUE(RunUntilScene("LetterBridgeMain", 60));

  const auto wav = ReadFile(data / "soundRec.wav");
  // A plain WAV header takes 44 bytes, so a file no longer than that would hold no sound.
  ASSERT_TRUE(wav && wav->size() > 44);
  const uint32_t dataBytes = static_cast<uint32_t>(wav->size() - 44);
  // Reads a little-endian number, highest byte first: the bytes 80 3E 00 00 give 0x3E80, which is
  // 16000.
  const auto le32 = [&](size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>((*wav)[at + i]);
    return value;
  };
  // The RIFF size leaves out the 8 bytes before it ends: 44 - 8 = 36, plus the samples.
  EXPECT_EQ(le32(4), 36 + dataBytes);
  EXPECT_EQ(le32(40), dataBytes);
  EXPECT_EQ(le32(24), 16000u);
  // The channel count starts at byte 22; the take is mono.
  EXPECT_EQ(static_cast<uint8_t>((*wav)[22]), 1);
  // One second of 16-bit mono at 16000 samples a second is 32000 bytes, and silence leaves them
  // all zero.
  EXPECT_TRUE(std::all_of(wav->begin() + 44, wav->begin() + 44 + 2 * 16000, [](char byte) { return byte == 0; }));
  // The take stays in the data folder and is not uploaded.
  EXPECT_TRUE(server.Requests("/games/upload").empty());
}

// A level whose game after the airship is none lands and loads no scene: the letter games' return button is the
// child's way from the landing back to the map.
TEST_F(AirshipTest, AfterALandingThatLeadsToNoGameTheReturnButtonLeadsBackToTheMap) {
  Hear(Level(0.23f, 600));
  const auto hub = OpenHub();
  // Set once the hub is open and before the landing, so that the hub finds no next game when it is
  // done.
  GlobalControlLetter::Instance().airtogame = AirshiptoGame::gamedefault;
  ASSERT_TRUE(RunUntil([hub] { return hub->personland->active(); }, 300));
  RunFrames(60 * 30);
  // The hub is still there after 1800 frames, so nothing has moved the child on.
  ASSERT_TRUE(hub);
  Node* back = FindNode("GameCanvas/UIControl/ReturnBtn");
  ASSERT_TRUE(back && back->activeInTree());
  Tap(*back);
  ASSERT_TRUE(RunUntil([] { return PauseWindow::Instance() && PauseWindow::Instance()->isShown(); }, 5));
  RunFrames(90);
  Tap(PauseWindow::Instance()->confirmBtn->node());
  EXPECT_TRUE(RunUntilScene("GameLevelListNew", 10));
}

// A silent child touches nothing from its companion to the landing, a minute and more, while the hub takes, answers
// and flies on its own: the scripted child tells each of those steps as the game answering, so that a round which
// allows half a minute between signs of life still plays the hub through.
TEST_F(AirshipTest, TheScriptedChildFollowsTheSilentHubStepByStep) {
  for (const char* lesson : {"letters-airship", "pinyin-airship"}) {
    SCOPED_TRACE(lesson);
    Reopen();
    StartLesson(lesson);
    // The scripted child gets the half minute as its limit between signs of life, not as a limit
    // for the whole lesson.
    EXPECT_TRUE(Autoplay({}, 30));
    EXPECT_THAT(handBacks, SizeIs(1));
  }
}

// After the first sound's last try ran out, the pinyin craft shows the full count again as it asks the second sound;
// the letter craft still shows the "0" until the count ticks.
TEST_F(AirshipTest, TheSecondSoundsCountStartsAsEachThemeShowsIt) {
  const struct {
    std::string_view lesson, shown;
  } themes[] = {{"letters-airship", "0"}, {"pinyin-airship", "10"}};
  for (const auto& theme : themes) {
    SCOPED_TRACE(theme.lesson);
    Hear(Level(0, 1));
    const auto hub = OpenHub(1, theme.lesson);
    int attempts = 0;
    bool counting = false;
    std::string atThirdTry;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!hub) return true;
          // The count goes up only on the frame where an attempt begins. With two tries for each
          // sound, the third attempt is the first try of the second sound, and its display is read
          // on that very frame.
          if (!hub->iscountdown && !counting && ++attempts == 3) atThirdTry = hub->count_txt->text;
          counting = !hub->iscountdown;
          return attempts == 3;
        },
        200));
    EXPECT_EQ(atThirdTry, theme.shown);
  }
}

// A silent child hears each companion's own lines in their order, sees each of the three sounds' own picture, and
// lands on that companion's planet with its star.
TEST_F(AirshipTest, EachCompanionSpeaksItsLinesShowsEachSoundsPictureAndLandsOnItsPlanet) {
  const struct {
    int companion;
    // The skin on the walk-in, and after the landing, which dresses the mascot and zirra anew.
    std::string_view planet, walkSkin, landSkin;
  } companions[] = {{0, "animation", "lv", "huang"}, {1, "idle", "lvyin", "huang"}, {2, "idle", "", ""}};
  for (const auto& c : companions) {
    SCOPED_TRACE(c.companion);
    Hear(Level(0, 1));
    const auto hub = OpenHub(c.companion, "pinyin-airship");
    std::vector<int> lines;
    std::vector<bool> playing(MainGameAirship::kClips);
    std::vector<std::string> pictures;
    bool counting = false;
    std::optional<std::string> walkSkin;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!hub) return true;
          // A line is noted when its clip goes from silent to playing in some visible source, so a
          // clip that plays for many frames is listed once and a repeat later is listed again.
          for (int i = 0; i < MainGameAirship::kClips; ++i) {
            const bool now = std::ranges::any_of(demo::Visible<SoundSource>(), [&](const auto& source) {
              return source->isPlaying() && source->clip == hub->PersonCliplist.at(i);
            });
            if (now && !playing[i]) lines.push_back(i);
            // Read while the opening line plays, since the landing may change the skin.
            if (now && i == 0 && !walkSkin) walkSkin = hub->PersonGraphic->skin();
            playing[i] = now;
          }
          // recordindex is 0 on the first try of a sound, so each sound adds one picture although
          // it is tried twice.
          if (!hub->iscountdown && !counting && hub->recordindex == 0) {
            const Sprite& shown = hub->letterimg->sprite();
            pictures.push_back(shown ? shown.texture->name : "");
          }
          counting = !hub->iscountdown;
          // Stops only when the planet shows its animation and the last line has begun, so the
          // checks below see the finished landing.
          return hub->Skeleton_scene->Current().name() == c.planet && playing[10];
        },
        300));
    EXPECT_THAT(lines, ElementsAre(0, 2, 4, 5, 6, 2, 4, 7, 8, 2, 4, 9, 10));
    ASSERT_THAT(pictures, SizeIs(3));
    for (int stage = 0; stage < 3; ++stage) {
      // The texture carries the name of the downloaded file, which ties each picture to the letter
      // drawn for that stage.
      EXPECT_EQ(pictures[stage],
                std::filesystem::path(std::string(hub->pools.drawn[stage].localPath)).filename().string())
          << stage;
    }
    for (int who = 0; who < 3; ++who) EXPECT_EQ(hub->personstars[who]->active(), who == c.companion) << who;
    // The second companion lands with a star of its own and without the alien; the other two have
    // the alien instead.
    EXPECT_EQ(hub->zirra_star->active(), c.companion == 1);
    EXPECT_EQ(hub->Skeleton_alien->node().active(), c.companion != 1);
    EXPECT_EQ(hub->PersonGraphic->Current().name(), "speak2");
    // The skin is compared as an optional, so the test also fails if the opening line was not
    // heard, even for the companion whose skin is empty.
    EXPECT_EQ(walkSkin, c.walkSkin);
    EXPECT_EQ(hub->PersonGraphic->skin(), c.landSkin);
    // Question counts from 1 and testDetails from 0. The landing picture is then picked from the
    // level's list by the companion's index.
    const auto& landings = main().testDetails.at(Question() - 1).quesContents->starBackList;
    ASSERT_GT(landings.size(), size_t(c.companion));
    EXPECT_EQ(hub->landbg->Get<Image>()->sprite().texture->name,
              std::filesystem::path(std::string(landings[c.companion].localPath)).filename().string());
  }
}

TEST_F(AirshipTest, ALoudChildEndsEachAttemptAtOnce) {
  Hear(Level(0.23f, 600));
  const auto hub = OpenHub(0);
  ASSERT_TRUE(RunUntil([hub] { return !hub->iscountdown; }, 60));
  const double heard = Time([hub] { return hub->iscountdown; });
  // A voice ends the attempt early; left to run out, it would take about 10 s.
  EXPECT_LT(heard, 1.5);
  EXPECT_EQ(hub->count_txt->text, "10");
  // The first try is answered with jw1 and the second with jw3, so two loud tries do not get the
  // same line.
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("jw1"); }, 2));
  ASSERT_TRUE(RunUntil([hub] { return !hub->iscountdown; }, 30));
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("jw3"); }, 3));
}

// A child who speaks up at every try is heard at once on each of the six, on both crafts: the companion answers each
// sound's first and second try with its "heard" lines and never with a "timed out" one.
TEST_F(AirshipTest, ALoudChildIsHeardAtOnceOnEveryTryOfAllThreeSounds) {
  for (const char* lesson : {"letters-airship", "pinyin-airship"}) {
    SCOPED_TRACE(lesson);
    Hear(Level(0.23f, 600));
    const auto hub = OpenHub(0, lesson);
    std::vector<double> tries;
    std::vector<int> answers;
    std::vector<bool> playing(MainGameAirship::kClips);
    double began = 0, now = 0;
    bool counting = false;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (!hub) return true;
          // The condition runs once a frame at 60 frames a second, so adding a sixtieth each time
          // keeps a clock inside the loop.
          now += 1.0 / 60;
          if (!hub->iscountdown && !counting) began = now;
          // The end of an attempt is the frame where iscountdown turns true again, and its length
          // is measured from the start noted above.
          if (hub->iscountdown && counting) tries.push_back(now - began);
          counting = !hub->iscountdown;
          // Of the clips 1 to 4, the odd ones answer a try that was heard and the even ones a try
          // that ran out.
          for (int i = 1; i <= 4; ++i) {
            const bool speaks = std::ranges::any_of(demo::Visible<SoundSource>(), [&](const auto& source) {
              return source->isPlaying() && source->clip == hub->PersonCliplist.at(i);
            });
            if (speaks && !playing[i]) answers.push_back(i);
            playing[i] = speaks;
          }
          return hub->personland->active();
        },
        300));
    // One pair for each of the three sounds; a 2 or a 4 here would mean that a loud try had timed
    // out.
    EXPECT_THAT(answers, ElementsAre(1, 3, 1, 3, 1, 3));
    ASSERT_THAT(tries, SizeIs(6));
    for (size_t i = 0; i < tries.size(); ++i) EXPECT_LT(tries[i], 1.5) << "try " << i;
  }
}

// Heard, the companion says its answer once and then holds still until it turns back to the letter; not heard, it keeps
// on talking through the answer.
TEST_F(AirshipTest, AfterALoudTryTheCompanionSpeaksOnce) {
  Hear(Level(0.23f, 600));
  const auto hub = OpenHub(0);
  ASSERT_TRUE(RunUntil([this] { return IsPlaying("jw1"); }, 60));
  SkeletonView& companion = *hub->PersonGraphic;
  const Playback speech = companion.Current();
  ASSERT_EQ(speech.name(), "speak2");
  // The check below needs the voice to go on after one pass of the animation; with a shorter
  // answer the companion would be free to turn away first.
  ASSERT_LT(speech.duration() + 0.2f, hub->standardclip->length()) << "the answer outlasts one pass";
  RunFor(speech.duration() + 0.2f);
  ASSERT_EQ(companion.Current().name(), "speak2");
  // The time stays at the end of the pass. A looping animation would have started over and stand
  // near 0.2 s.
  EXPECT_FLOAT_EQ(companion.Current().time(), speech.duration());
}

TEST_F(AirshipTest, AQuietSwingBelowTheThresholdLetsTheCountdownRunOut) {
  Hear(Level(0.22f, 600));
  const auto hub = OpenHub(0);
  ASSERT_TRUE(RunUntil([hub] { return !hub->iscountdown; }, 60));
  // A peak of 0.22 stays below the threshold, so the whole count of 10 s passes, and the answer is
  // jw2 instead of jw1.
  EXPECT_NEAR(Time([hub] { return hub->iscountdown; }), 10, 0.3);
  EXPECT_TRUE(RunUntil([this] { return IsPlaying("jw2"); }, 2));
}

TEST_F(AirshipTest, AdventureHandsOverThreeOfItsFourLettersAndTheSoundOfTheFourth) {
  OpenChoice();
  // The next game is set before the companion is tapped, because the hub draws the letters for
  // that game as it opens.
  GlobalControlLetter::Instance().airtogame = AirshiptoGame::AdventureGame;
  const auto choice = demo::Visible<AirshipChoice>().front();
  ASSERT_TRUE(RunUntil([choice] { return choice->arrowparent->active(); }));
  Tap(choice->persons[2]->node());
  ASSERT_TRUE(RunUntilScene("LetterAirshipMain", 30));
  RunFrames(2);
  const auto& letters = GlobalControlLetter::Instance();
  ASSERT_THAT(letters.Bairletterlist, SizeIs(3));
  ASSERT_THAT(letters.Bairnoletterlist, SizeIs(1));
  // The three letters handed over and the one kept back must together be the four of the game,
  // with none lost or doubled.
  std::vector<std::string> all = letters.Bairletterlist;
  all.push_back(letters.Bairnoletterlist[0]);
  EXPECT_THAT(all, UnorderedElementsAre("W", "X", "Y", "Z"));
  ASSERT_THAT(letters.airnosoundlist, SizeIs(1));
  const auto hub = demo::Visible<MainGameAirship>().front();
  // Three sounds were drawn, so the one left in the hub's pool belongs to the fourth letter, and
  // that is the one passed on.
  EXPECT_EQ(letters.airnosoundlist[0], hub->pools.sounds[0]);
}

TEST_F(AirshipTest, ALevelOfTwoLettersIsRefusedBeforeTheWalkIn) {
  Begin("letters-airship", {}, {});
  // The list is cut as the loading scene goes, when the lesson's questions are already filled in
  // and the airship level has not been opened. The size check guards the access to the second
  // question.
  Get<Scenes>().onUnloaded.Connect(owner, [this](const std::string& left) {
    if (left == "LoadScene" && main().testDetails.size() > 1) main().testDetails[1].quesContents->letterList.resize(2);
  });
  if (!RunUntil([] { return !demo::Visible<gamelevelistMain>().empty(); })) FAIL();
  const auto map = demo::Visible<gamelevelistMain>().front();
  // The map takes the tap only once its mask is gone and the mascot stands on it.
  ASSERT_TRUE(RunUntil([map] { return !map->RayCastMask->active() && map->tumbo->node().activeInTree(); }));
  Tap(map->levelViews[1]->node());
  ASSERT_TRUE(RunUntil([] { return !demo::Visible<AirshipChoice>().empty(); }));
  const auto choice = demo::Visible<AirshipChoice>().front();
  // The choice itself still runs with two letters; the refusal comes after the companion is
  // tapped, when three letters have to be drawn.
  ASSERT_TRUE(RunUntil([choice] { return choice->arrowparent->active(); }));
  Tap(choice->persons[0]->node());
  ASSERT_TRUE(RunUntilEvent(UIEventCode::NetErrorQuit, 30));
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), testing::Contains("网络数据异常"));
}

}  // namespace
}  // namespace tumbo
