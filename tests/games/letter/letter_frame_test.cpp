/*
 * Runs the idle reminder, the sound player and the letter scene against a live engine. The
 * reminder tests watch the audible clip and a counter raised by playTarget, so delays are measured
 * between events the child would notice. The player test follows the count of sources through both
 * kinds of stop. The scene test writes a sub-type into the level before loading, because the
 * canvas is read off after the scene opens.
 */
#include "games/letter/letter_frame.h"
#include "tests/games/letter/letter_test.h"
#include "ui/letter_audio.h"

namespace tumbo {
namespace {

class ReminderTest : public LetterTest {
 protected:
  ReminderTest() {
    StartIdle();
    Spawn<LetterAudio>("Sounds");
    reminder = Spawn<GameTipSound>("Game");
    reminder->delay = 10;
    reminder->tip = SoundEnum::ballom_tip;
    reminder->playTarget = [this] { ++targets; };
  }

  Handle<GameTipSound> reminder;
  int targets = 0;
};

TEST_F(ReminderTest, AnArmedReminderRepeatsTheTipAndThenTheTarget) {
  reminder->Arm();
  const float tip = LetterAudio::GetAudioPlayTime(SoundEnum::ballom_tip);
  EXPECT_NEAR(Time([this] { return IsPlaying("ballom_tip"); }), 10, 0.05);
  // Measured from the start of the tip, so the target is due when the clip has run its length.
  EXPECT_NEAR(Time([this] { return targets == 1; }), tip, 0.05);
  // From one target to the next lie a full delay and a full tip.
  EXPECT_NEAR(Time([this] { return targets == 2; }), 10 + tip, 0.1);
}

TEST_F(ReminderTest, ATapStopsTheReminderAndArmingAgainStartsAFreshDelay) {
  // The first tap falls within the delay of 10 seconds, the second just after the tip has begun.
  const struct {
    double tapAfter;  // Seconds into a run.
  } cases[] = {{4}, {10.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tapAfter);
    targets = 0;
    reminder->Arm();
    RunFor(c.tapAfter);
    reminder->Disarm();
    EXPECT_FALSE(reminder->istip);
    EXPECT_FALSE(reminder->istipsound);
    RunFor(15);
    EXPECT_EQ(targets, 0);
    reminder->Arm();
    EXPECT_NEAR(Time([this] { return IsPlaying("ballom_tip") && reminder->istip; }), 10, 0.05);
    reminder->Disarm();
    // Silences the tip that has just begun, so the next case does not start with it audible.
    LetterAudio::Instances()->StopAllClips();
    RunFrames(2);
  }
}

// Every sound gets a source of its own, so sounds overlap until a stop; the short stop leaves what loops.
TEST_F(ReminderTest, EachSoundKeepsItsOwnSourceUntilAStopAndTheShortStopKeepsTheMusic) {
  const auto player = LetterAudio::Instances();
  for (int i = 0; i < 3; ++i) player->PlayAudio(SoundEnum::ballom_tip);
  // The looping source is the one that survives the short stop: four sources become one.
  player->PlayAudio(SoundEnum::ballom_tip, true);
  EXPECT_EQ(player->sourceCount(), 4);
  player->StopClipsWithoutBGM();
  EXPECT_EQ(player->sourceCount(), 1);
  RunFrames(2);
  EXPECT_TRUE(IsPlaying("ballom_tip"));
  player->StopAllClips();
  EXPECT_EQ(player->sourceCount(), 0);
}

using LetterSceneTest = LetterTest;

// The level's sub-type picks the canvas of its game; one outside the table shows none.
TEST_F(LetterSceneTest, TheSubTypeShowsItsGamesCanvasAndAnUnknownOneNone) {
  OpenMap();
  const struct {
    std::string subType;
    const char* shown;
  } cases[] = {{"1", "canvas_Biscuit"},
               {"11", "canvas_Biscuit"},
               {"2", "canvas_AirRecord"},
               {"15", "canvas_AirRecord"},
               {"6", "GameCanvas_lettersong"},
               {"16", "GameCanvas_lettersong"},
               {"7", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subType);
    main().testDetails.at(0).subType = c.subType;
    LevelProgress::Instance().CurrQuesIndex = 1;
    LoadScene("LetterBiscuitsMain1");
    ASSERT_TRUE(RunUntilScene("LetterBiscuitsMain1", 5));
    RunFrames();
    const Node* scene = FindNode("GameCanvas");
    ASSERT_NE(scene, nullptr);
    for (const char* canvas : {"canvas_Biscuit", "canvas_AirRecord", "GameCanvas_lettersong"}) {
      const Node* found = scene->Find(canvas);
      ASSERT_NE(found, nullptr) << canvas;
      // With a null name the expected value is false for each canvas.
      EXPECT_EQ(found->active(), c.shown && std::string_view(c.shown) == canvas) << canvas;
    }
  }
}

}  // namespace
}  // namespace tumbo
