/*
 * Checks SoundSource and Audio by the engine's clock and by the samples that reach a speaker.
 * Without a speaker, time() and isPlaying() follow the frames; with an Ear installed, Listen takes
 * the mix as a speaker would. A Play or Resume is given a frame before the Ear listens, while
 * Pause and StopAndDestroy are heard without one. The last tests go through SDL, with a driver
 * that is missing and one that writes to a file.
 */
#include "engine/scene/clock.h"
#include "tests/support/engine/ear.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/media_fixtures.h"

namespace tumbo {
namespace {

using namespace testing;

class PlaybackTest : public EngineTest {
 protected:
  SoundSource& NewSource() { return SceneRoot().AddChild("Sound").Add<SoundSource>(); }
};

TEST_F(PlaybackTest, TheClockRunsWithNoSpeakerAtAnyTimeScaleAndNothingIsDecoded) {
  SetTimeScale(0);
  std::vector<std::string> heard;
  Get<Audio>().onPlay.Connect(owner, [&](const SoundSource& source) { heard.push_back(source.clip->name); });
  SoundSource& source = NewSource();
  source.Play(*AudioClip::FromFileBytes(ToneFile(1, ".mp3"), "tone"));
  RunFrames(30);
  source.Pause();
  RunFrames(100);
  // 30 frames at 60 a second are 0.5 s, and the 100 paused ones add nothing. After Resume 28 more
  // reach 58/60 s, still playing, and 3 more pass the end of the 1 s clip.
  EXPECT_NEAR(source.time(), 0.5, 0.001);

  source.Resume();
  RunFrames(28);
  EXPECT_TRUE(source.isPlaying());
  RunFrames(3);
  EXPECT_FALSE(source.isPlaying());
  source.Resume();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(heard, ElementsAre("tone"));
  EXPECT_FALSE(source.clip->data().samples);
}

TEST_F(PlaybackTest, AHiddenSourceStopsAndIsNotListed) {
  SoundSource &hidden = NewSource(), &idle = NewSource();
  hidden.Play(Level(1, 1));
  hidden.node().SetActive(false);
  hidden.Play();
  EXPECT_FALSE(hidden.isPlaying());
  // The idle source has played nothing and is listed all the same, so the list goes by being
  // active, not by sounding.
  EXPECT_THAT(Get<Audio>().sources(), ElementsAre(&idle));
}

TEST_F(PlaybackTest, SourcesAddUpByVolumeAndFallSilentAtOnce) {
  Ear& ear = Ear::Install();
  SoundSource &voice = NewSource(), &music = NewSource();
  voice.Play(Level(0.5f, 5));
  music.Play(AudioClip::FromSamples({0.2f, -0.2f}, 2, 48000));
  music.loop = true;
  voice.volume = 0.5f;
  RunFrames();
  // The voice gives 0.5 at volume 0.5, which is 0.25 in both channels; the music adds 0.2 on the
  // left and takes 0.2 away on the right. Its clip is a single frame, so each further pair also
  // shows the loop.
  EXPECT_THAT(ear.Listen(3 / 48000.0), Pointwise(FloatNear(1e-5f), {0.45f, 0.05f, 0.45f, 0.05f, 0.45f, 0.05f}));

  music.Pause();
  EXPECT_THAT(ear.Listen(0.001), Each(0.25f));
  voice.StopAndDestroy();
  EXPECT_THAT(ear.Listen(0.001), Each(0.f));

  NewSource().Play(Level(0.9f, 1));
  music.Resume();
  RunFrames();
  // 0.9 and the music's 0.2 would make 1.1.
  EXPECT_EQ(ear.Peak(0.001), 1) << "the sum is clipped";
}

TEST_F(PlaybackTest, AFileIsHeardAtItsOwnPitchAndLoopsWithoutAGap) {
  Ear& ear = Ear::Install();
  SoundSource& music = NewSource();
  music.loop = true;
  music.Play(*AudioClip::FromFileBytes(ToneFile(0.5, ".mp3", "-ar 22050")));
  RunFrames();
  const auto heard = ear.Listen(2);
  int waves = 0;
  bool high = false;
  for (size_t i = 0; i < heard.size(); i += 2) {
    // Counts the climbs from below to above zero in one channel; values within 0.05 of zero are
    // skipped, so a wobble there is not counted twice. 440 Hz for 2 s makes 880, and the 0.5 s
    // clip is played four times for it.
    if (std::abs(heard[i]) > 0.05f) waves += !std::exchange(high, heard[i] > 0) && heard[i] > 0;
  }
  EXPECT_NEAR(waves, 880, 2);
}

TEST_F(PlaybackTest, ASpeakerThatLagsFinishesTheClipAndOneThatRunsAheadPullsTheClockAlong) {
  Ear& ear = Ear::Install();
  SoundSource& source = NewSource();
  source.Play(Level(0.5f, 0.1f));
  RunFor(0.2);
  source.StopAndDestroy();
  // The clock has passed the end of the 0.1 s clip and its source is gone, but the speaker has
  // taken nothing yet and must still get all of it.
  EXPECT_THAT(ear.Listen(0.1), Each(0.5f));

  SoundSource& next = NewSource();
  next.Play(Level(0.5f, 3));
  RunFrames();
  ear.Listen(1);
  RunFrames();
  // Only two frames have run, but the speaker has taken a whole second, and the source's time
  // follows it.
  EXPECT_NEAR(next.time(), 1, 0.001);
}

TEST_F(PlaybackTest, WithNoSoundDeviceThePlayGoesOn) {
  setenv("SDL_AUDIODRIVER", "no such driver", 1);
  engine.Provide(std::make_shared<Audio>(OpenDeviceSpeaker()));
  SoundSource& source = NewSource();
  source.Play(Level(1, 0.5f));
  EXPECT_TRUE(RunUntil([&] { return !source.isPlaying(); }, 1));
  EXPECT_TRUE(Logged("no speaker"));
}

TEST_F(PlaybackTest, TheDeviceIsGivenTheMix) {
  const auto output = data / "device.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  engine.Provide(std::make_shared<Audio>(OpenDeviceSpeaker()));
  NewSource().Play(Level(0.25f, 5));
  RunFrames();

  // Reads the file from its start each time and skips the silence before the sound; 0 means that
  // nothing else has arrived yet.
  const auto arrived = [&] {
    std::ifstream file(output, std::ios::binary);
    float value = 0;
    while (value == 0 && file.read(reinterpret_cast<char*>(&value), sizeof value)) continue;
    return value;
  };
  // SDL writes the file in its own time, so this waits up to 3000 times 10 ms, or 30 s.
  for (int tries = 0; arrived() == 0 && tries < 3000; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(arrived(), 0.25f);
}

}  // namespace
}  // namespace tumbo
