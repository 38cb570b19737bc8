/*
 * Feeds a known clip to the microphone in place of a voice, records from it through KivTool and
 * RecordTake, and compares the takes with the start of that clip sample by sample. The later tests
 * check the bytes and names of saved WAV files and the joining of clips.
 */
#include "engine/audio/microphone.h"
#include "engine/io/files.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/module_test.h"
#include "util/kiv_record.h"
#include "util/wav.h"

namespace tumbo {
namespace {

using namespace testing;

class RecordingTest : public ModuleTest {
 protected:
  // The voice member is initialised before this body runs, so the microphone can take it here.
  RecordingTest() { engine().Provide(std::make_shared<Microphone>(OpenClipInput(voice))); }

  Routine Take(RecordingPlan plan) { take = co_await RecordTake(std::move(plan)); }

  // The samples may not outnumber those of the voice, or first() has no valid range to give.
  bool IsStartOfVoice(std::span<const float> samples) {
    return std::ranges::equal(samples, std::span(voice->samples()).first(samples.size()));
  }

  const ClipRef voice = Ramp(8);
  Component& game = Spawn<Component>();
  ClipRef take;
};

TEST_F(RecordingTest, StartRecordKeepsExactlyWhatWasSaidUntilTheStop) {
  for (const float seconds : {3.3f, 0.4f}) {
    const RoutineHandle running = game.StartRoutine(KivTool::StartRecord());
    // In the second round this also shows that a new recording drops the clip of the one before.
    EXPECT_FALSE(KivTool::recording().recordAudioClip);
    RunFor(seconds);
    KivTool::StopRecord();
    // Stopped at 3.3 s, the routine still runs at 3.8 s and is done by 4.3 s; yet its clip is cut
    // back to the 3.3 s that were said.
    RunFor(0.5);
    EXPECT_TRUE(running.IsRunning()) << "it ends with the half";
    ASSERT_TRUE(RunUntil([&] { return running.IsDone(); }, 0.5));

    AudioClip& clip = *KivTool::recording().recordAudioClip;
    EXPECT_NEAR(clip.length(), seconds, 0.04);
    EXPECT_TRUE(IsStartOfVoice(clip.samples()));
    EXPECT_FALSE(Get<Microphone>().isRecording());
  }
}

TEST_F(RecordingTest, ATakeRunsOnToTheEndOfItsHalf) {
  // Halves end on whole seconds: a stop at 1.3 s gives 2 s. A margin of 0.1 makes that 2.2 s,
  // while a take stopped at 2.5 s, in a first half again, stays at 3 s.
  const struct {
    double stopAfter;
    float margin, length;
  } cases[] = {{0, 0, 1}, {1.3, 0, 2}, {4.5, 0, 5}, {1.3, 0.1f, 2.2f}, {2.5, 0.1f, 3}};
  for (const auto& [stopAfter, margin, length] : cases) {
    bool stop = stopAfter == 0;
    take.reset();
    game.StartRoutine(Take({.shouldStop = [&] { return stop; }, .secondHalfMargin = margin}));
    RunFor(stopAfter);
    stop = true;
    ASSERT_TRUE(RunUntil([&] { return take != nullptr; }, 2));
    EXPECT_THAT(take->length(), AllOf(Ge(length), Lt(length + 0.04f)));
    EXPECT_TRUE(IsStartOfVoice(take->samples()));
  }
}

TEST_F(RecordingTest, AProbeSparesACaptureButASecondOneEndsItAndASceneChangeFreesTheMicrophone) {
  game.StartRoutine(Take({.shouldStop = [] { return false; }, .silentLeadIn = true}));
  RunFrames(30);
  KivTool::StartRecordAudio01s();
  RunFrames(60);
  EXPECT_FALSE(take);

  game.StartRoutine(KivTool::StartRecord());
  RunFrames();
  ASSERT_TRUE(take);
  EXPECT_NEAR(take->length(), 2.5, 0.02);
  // Skips the silent lead-in of 16000 samples, one second; the 90 frames before the second capture
  // add 1.5 s of voice, 2.5 s in all.
  EXPECT_TRUE(IsStartOfVoice(std::span(take->samples()).subspan(16000)));
  EXPECT_TRUE(Get<Microphone>().isRecording());

  AddScene("Next");
  OpenScene("Next");
  EXPECT_FALSE(Get<Microphone>().isRecording());
}

TEST_F(RecordingTest, AClipIsSavedAsCanonicalWav) {
  using namespace std::string_literals;
  std::vector<float> samples{1, 0.5f, -1, 0.99999f, 7};
  samples.resize(16000);
  // A folder with something in it stands where the file goes, and the save must replace it.
  fs::create_directories(data / "a.wav/in the way");
  ASSERT_TRUE(KivTool::SaveRecordFile(MakeTake(samples), "a"));

  const std::string file = *ReadFile(data / "a.wav");
  // 16000 samples of 2 bytes and a header of 44.
  EXPECT_EQ(file.size(), 32044u);
  EXPECT_EQ(file.substr(0, 44),
            "RIFF\x24\x7d\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x80\x3e\0\0\0\x7d\0\0\2\0\x10\0data\0\x7d\0\0"s);
  std::array<int16_t, 6> values;
  std::memcpy(values.data(), &file[44], sizeof values);
  // Values are clamped to 1 and cut toward zero after scaling by 32767: 0.5 gives 16383.5 and so
  // 16383, and 7 gives 32767.
  EXPECT_THAT(values, ElementsAre(32767, 16383, -32767, 32766, 32767, 0));

  const ClipRef clip = MakeTake(samples);
  std::ofstream stream = KivTool::CreateEmptyAudioFile(data / "steps");
  KivTool::WriteAudioFile(stream, *clip);
  // Written last, yet it ends up in front of the samples.
  KivTool::WriteAudioFileHeader(stream, *clip);
  stream.close();
  EXPECT_EQ(*ReadFile(data / "steps"), file);
}

TEST_F(RecordingTest, NamesChannelsAndFailuresOfASave) {
  const ClipRef stereo = AudioClip::FromSamples({0.5f, -0.5f, 0.25f, -0.25f}, 2, 8000);
  ASSERT_TRUE(KivTool::SaveRecordFile(stereo, "deep/er/soundRec.mp3"));
  ASSERT_TRUE(KivTool::SaveRecordFile(stereo, "loud.WAV"));
  // A missing .wav is added after the .mp3, while .WAV counts as present. Four values of 2 bytes
  // follow the 44 of the header.
  EXPECT_EQ(FileSize(data / "deep/er/soundRec.mp3.wav"), 52u);
  EXPECT_EQ(FileSize(data / "loud.WAV"), 52u);

  EXPECT_FALSE(KivTool::SaveRecordFile(nullptr, "none"));
  EXPECT_FALSE(KivTool::SaveRecordFile(stereo, "../outside"));
  EXPECT_FALSE(KivTool::SaveRecordFile(stereo, "loud.WAV/below a file"));
}

TEST_F(RecordingTest, CombineJoinsThePresentClipsValueByValue) {
  // Stereo values are appended as they stand, without mixing or resampling, and the result is
  // timed at 16000 values a second.
  const std::vector<ClipRef> clips{MakeTake({1, 2}), nullptr, AudioClip::FromSamples({3, 4, 5, 6}, 2, 44100)};
  const ClipRef joined = KivTool::Combine(clips);
  EXPECT_THAT(joined->samples(), ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(joined->length(), 6 / 16000.f);
  EXPECT_FALSE(KivTool::Combine(std::vector<ClipRef>(2)));
}

}  // namespace
}  // namespace tumbo
