/*
 * Checks Microphone over a clip, a file, SDL's devices and a stub that gives nothing. Use provides
 * the microphone to the engine, Start hands out a ring of the asked seconds and rate, and running
 * frames fills it and moves position(), even when the input has nothing to give.
 */
#include "engine/audio/microphone.h"

#include "engine/io/files.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/engine/media_fixtures.h"

namespace tumbo {
namespace {

using namespace testing;

class MicrophoneTest : public EngineTest {
 protected:
  Microphone& Use(std::unique_ptr<SoundInput> input) {
    return engine.Provide(std::make_shared<Microphone>(std::move(input)));
  }
};

// Opens, and then gives nothing.
struct DeadDevice : SoundInput {
  bool open = false;

  bool Open(int) override { return open = true; }
  void Close() override { open = false; }
  size_t Read(std::span<float>, size_t) override { return 0; }
};

TEST_F(MicrophoneTest, TheRingIsFilledRoundAndRoundAtThePaceOfTheClock) {
  const ClipRef ramp = Ramp(4);
  Microphone& microphone = Use(OpenClipInput(ramp));
  const ClipRef ring = microphone.Start(2, 16000);
  RunFrames(150);
  const int at = microphone.position();
  EXPECT_NEAR(at, 8000, 1);
  // 150 frames at 60 a second are 2.5 s, or 40000 samples, and the ring holds 32000, so the
  // position is 8000 in the second round. The sample before it is 32000 further along the ramp;
  // the one at it is still from the first round.
  EXPECT_EQ(ring->samples()[at - 1], ramp->samples()[32000 + at - 1]);
  EXPECT_EQ(ring->samples()[at], ramp->samples()[at]);
}

TEST_F(MicrophoneTest, AFileIsHeardInOneChannelAtTheRateAskedFor) {
  // Both channels carry the same tone, so mixing them into one leaves the peak at 1/8.
  ASSERT_TRUE(WriteFile(data / "voice", ToneFile(1, ".wav", "-af 'pan=stereo|c0=c0|c1=c0'")));
  const ClipRef ring = Use(OpenFileInput(data / "voice")).Start(2, 16000);
  RunFor(1);
  for (int i = 1000; i < 15000; i += 777) {
    EXPECT_NEAR(ring->samples()[i], std::sin(glm::radians(360.0) * 440 * i / 16000) / 8, 0.002) << i;
  }
}

TEST_F(MicrophoneTest, AMissingDeviceIsHeardAsSilence) {
  setenv("SDL_AUDIODRIVER", "no such driver", 1);
  Microphone& microphone = Use(OpenDeviceInput());
  EXPECT_FALSE(microphone.Exists());
  const ClipRef ring = microphone.Start(2, 16000);
  RunFrames(60);
  EXPECT_NEAR(microphone.position(), 16000, 1);
  EXPECT_THAT(ring->samples(), Each(0.f));
}

TEST_F(MicrophoneTest, ADeadDeviceHoldsNobodyUpAndIsClosedWhenTheClipIsDropped) {
  auto device = std::make_unique<DeadDevice>();
  // Refers into the device, which the microphone owns from the next line on.
  const bool& open = device->open;
  Microphone& microphone = Use(std::move(device));
  ClipRef ring = microphone.Start(2, 16000);
  EXPECT_TRUE(RunUntil([&] { return microphone.position() > 16000; }, 3));
  EXPECT_TRUE(open);
  // Letting go of the clip is the only sign to stop; the frame after it gives the microphone the
  // chance to notice.
  ring.reset();
  RunFrames();
  EXPECT_FALSE(open);
}

TEST_F(MicrophoneTest, TheDeviceIsHeard) {
  const std::vector<float> input(160000, 0.25f);
  ASSERT_TRUE(WriteFile(data / "device.raw", {reinterpret_cast<const char*>(input.data()), input.size() * 4}));
  // SDL's disk driver takes its recording from the file named in the next variable.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILEIN", (data / "device.raw").c_str(), 1);
  const ClipRef ring = Use(OpenDeviceInput()).Start(2, 16000);
  EXPECT_TRUE(RunUntil([&] {
    // The device works in real time and not by the test's frames, so each try waits a little.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return std::ranges::max(ring->samples()) == 0.25f;
  }));
}

}  // namespace
}  // namespace tumbo
