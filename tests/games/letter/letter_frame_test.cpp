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
  EXPECT_NEAR(Time([this] { return targets == 1; }), tip, 0.05);
  EXPECT_NEAR(Time([this] { return targets == 2; }), 10 + tip, 0.1);
}

TEST_F(ReminderTest, ATapStopsTheReminderAndArmingAgainStartsAFreshDelay) {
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
    LetterAudio::Instances()->StopAllClips();
    RunFrames(2);
  }
}

}  // namespace
}  // namespace tumbo
