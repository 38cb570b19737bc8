/*
 * Checks how AudioClip measures, decodes, reads and writes sounds, using generated tones and bytes
 * damaged on purpose. Loading finds a clip's length without decoding it, which the tests tell from
 * data().samples being empty; asking for samples() decodes. Packaged sounds are measured away from
 * the thread that asks, unless their length is wanted at once. Bytes that make no whole sound are
 * refused with a line in the log.
 */
#include <random>

#include "engine/audio/sound_reader.h"
#include "engine/io/files.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/media_fixtures.h"

namespace tumbo {
namespace {

using namespace testing;
using ClipTest = EngineTest;

// How far the samples stray from the tone of ToneFile, when that is taken up at `fromSeconds`.
float StrayFromTone(std::span<const float> samples, int rate, double fromSeconds = 0) {
  double worst = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    // Sample i is held against the 440 Hz sine at fromSeconds + i / rate, so a piece taken from
    // the middle of a clip is compared in its right phase.
    const double phase = glm::radians(360.0) * 440 * (fromSeconds + static_cast<double>(i) / rate);
    // The tone peaks at 1/8. The largest single difference is kept, not a mean, so one wrong
    // sample is enough to fail.
    worst = std::max(worst, std::abs(samples[i] - std::sin(phase) / 8));
  }
  return static_cast<float>(worst);
}

TEST_F(ClipTest, EachFormatHasItsExactLengthAndIsReadFromAnyPoint) {
  for (const char* extension : {".wav", ".mp3", ".ogg"}) {
    SCOPED_TRACE(extension);
    // The name gives no usable extension, so the format has to come from the bytes.
    const auto clip = AudioClip::FromFileBytes(ToneFile(1.5, extension), "named.wrongly");
    ASSERT_TRUE(clip);
    EXPECT_EQ((*clip)->frames(), 66150);
    EXPECT_EQ((*clip)->rate(), 44100);

    std::vector<float> piece(1000);
    ASSERT_EQ(SoundReader((*clip)->data(), {1, 44100}, 1.0).Read(piece), piece.size());
    EXPECT_LT(StrayFromTone(piece, 44100, 1.0), 0.03f);
    // Sample 4410 lies 0.1 s in at 44100 a second, hence the start given for the tone.
    EXPECT_LT(StrayFromTone(std::span((*clip)->samples()).subspan(4410, 60000), 44100, 0.1), 0.03f);
  }
}

TEST_F(ClipTest, AVariableRateMp3WithoutAHeaderIsMeasuredNotGuessed) {
  // Two seconds of silence take few bytes and the second of noise takes many, so a length worked
  // out from the first frames' bit rate would be far from 3 s. The 0.06 s allowed is about two MP3
  // frames of 1152 samples.
  const auto clip = AudioClip::FromFileBytes(
      Ffmpeg("-filter_complex 'anullsrc=r=44100:cl=mono:d=2[a]; anoisesrc=r=44100:d=1[b]; [a][b]concat=v=0:a=1' -q:a 0 "
             "-write_xing 0 -ac 2",
             ".mp3"));
  ASSERT_TRUE(clip);
  EXPECT_NEAR((*clip)->length(), 3, 0.06);
  EXPECT_EQ((*clip)->channels(), 2);
  EXPECT_FALSE((*clip)->data().samples) << "loading decoded it";
}

TEST_F(ClipTest, APackagedSoundIsMeasuredOnceARunAndEachCallerHasAClipOfItsOwn) {
  ASSERT_TRUE(WriteFile(packaged / "Resources" / "sounds" / "chime.wav", ToneFile(0.5, ".wav")));
  const ClipRef first = PackagedClip("sounds/chime");
  ASSERT_TRUE(first);
  // Shipped files do not change while the program runs, so this one is not read again.
  fs::remove(packaged / "Resources" / "sounds" / "chime.wav");
  const ClipRef second = PackagedClip("sounds/chime");
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(second->frames(), first->frames());
  EXPECT_EQ(second->name, "chime");

  // The tone stays within 1/8, so a 1 at sample 50 can only be the one written here; it must not
  // show in the second clip.
  first->Write(std::vector<float>(100, 1.f), 0);
  EXPECT_EQ(first->samples()[50], 1.f);
  EXPECT_NE(second->samples()[50], 1.f);
  EXPECT_FALSE(PackagedClip("sounds/missing"));
}

// Counts the processor time of the calling thread alone: work done on other threads does not show,
// nor does time spent waiting.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST_F(ClipTest, PackagedSoundsAreMeasuredOffTheThreadThatBuildsTheScene) {
  const std::string mp3 = ToneFile(20, ".mp3");
  constexpr int kSounds = 16;
  for (int i = 0; i < kSounds; ++i) {
    ASSERT_TRUE(WriteFile(packaged / "Resources" / "voices" / fmt::format("line{}.mp3", i), mp3));
  }
  ASSERT_TRUE(WriteFile(packaged / "Resources" / "voices" / "broken.mp3", std::string(5000, 'x')));
  // The first sound of a run also opens the decoders.
  ASSERT_TRUE(AudioClip::FromFileBytes(mp3));
  double begin = ThreadCpuSeconds();
  ASSERT_TRUE(AudioClip::FromFileBytes(mp3));
  const double measuringOne = ThreadCpuSeconds() - begin;

  begin = ThreadCpuSeconds();
  std::vector<ClipRef> clips;
  for (int i = 0; i < kSounds; ++i) clips.push_back(PackagedClip(fmt::format("voices/line{}", i)));
  const double askingForAll = ThreadCpuSeconds() - begin;
  // Measuring all 16 here would cost about 16 times measuringOne; asking for them may cost no more
  // than 4 times.
  EXPECT_LT(askingForAll, measuringOne * kSounds / 4) << "the scene's thread walked the sounds itself: " << askingForAll
                                                      << " s against " << measuringOne << " s for one";

  RunFrames();
  for (const ClipRef& clip : clips) {
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames(), 20 * 44100);
    EXPECT_FALSE(clip->data().samples) << "measuring decoded it";
  }
  EXPECT_EQ(clips[3]->name, "line3");
  // Asked about at once, before any frame has passed, a sound is measured there and then.
  ASSERT_TRUE(WriteFile(packaged / "Resources" / "voices" / "late.mp3", ToneFile(1.5, ".mp3")));
  EXPECT_EQ(PackagedClip("voices/late")->frames(), 66150);

  // A shipped sound that cannot be read plays as silence, and says why.
  const ClipRef broken = PackagedClip("voices/broken");
  ASSERT_TRUE(broken);
  EXPECT_EQ(LengthOf(broken), 0);
  EXPECT_TRUE(broken->samples().empty());
  EXPECT_TRUE(Logged("cannot read the sound broken"));
}

TEST_F(ClipTest, ReadingAndWritingWrapRoundAndSpareWhoeverIsPlayingIt) {
  const ClipRef clip = AudioClip::FromSamples({1, 2, 3, 4, 5, 6}, 2, 8000);
  const SoundData playing = clip->data();
  // Offsets count frames of two channels. Writing at frame 2 puts 7, 8 over 5, 6 and wraps to put
  // 9, 10 over 1, 2; reading from frame 1 then gives 3, 4, 7, 8 and wraps to 9, 10. The data taken
  // before the write keeps its old six samples.
  clip->Write(std::vector<float>{7, 8, 9, 10}, 2);
  std::vector<float> read(6);
  clip->Read(read, 1);
  EXPECT_THAT(read, ElementsAre(3, 4, 7, 8, 9, 10));
  EXPECT_THAT(*playing.samples, ElementsAre(1, 2, 3, 4, 5, 6));
}

TEST_F(ClipTest, WhatIsNoWholeSoundIsRefusedAndLogged) {
  const std::string mp3 = ToneFile(2, ".mp3");
  ASSERT_TRUE(WriteFile(data / "other.mp3", mp3));
  std::string noise(20000, 0);
  std::ranges::generate(noise, std::mt19937(1));
  // ffconcat opens an FFmpeg playlist. The file it names is a good sound, so the clip is refused
  // only if the list is not followed.
  const std::string playlist = "ffconcat version 1.0\nfile " + (data / "other.mp3").string() + "\n";

  for (const std::string& bytes : {std::string(), noise, mp3.substr(0, 30), mp3.substr(0, mp3.size() / 2), playlist}) {
    log.clear();
    EXPECT_FALSE(AudioClip::FromFileBytes(bytes, "bad")) << bytes.size() << " bytes";
    EXPECT_TRUE(Logged("cannot read the sound bad"));
  }
}

TEST_F(ClipTest, DamagedFilesGiveAsManySamplesAsTheyClaim) {
  std::mt19937 random(2);
  for (const char* extension : {".wav", ".mp3", ".ogg"}) {
    const std::string whole = ToneFile(0.3, extension);
    for (int round = 0; round < 30; ++round) {
      // Up to four bytes are overwritten: in odd rounds among the first 100, where the headers
      // are, in even rounds anywhere. A refusal is allowed; a clip that loads must hold frames
      // times channels samples.
      std::string bytes = whole;
      for (int hit = 0; hit < 4; ++hit)
        bytes[random() % (round % 2 ? 100 : bytes.size())] = static_cast<char>(random());
      const auto clip = AudioClip::FromFileBytes(bytes);
      if (clip) EXPECT_EQ(std::ssize((*clip)->samples()), (*clip)->frames() * (*clip)->channels());
    }
  }
}

}  // namespace
}  // namespace tumbo
