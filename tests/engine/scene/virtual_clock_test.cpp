/*
 * Plays a minute of game time on a virtual clock and requires one seed to give the same frame
 * numbers twice and another seed to give different ones. Three wanderers loop through a tween, a
 * skeleton animation and a sound, with random distances and lengths, and each adds the current
 * frame to one shared list when its lap ends.
 */
#include "engine/audio/sound_source.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/clock.h"
#include "engine/scene/random.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

SkeletonRef Waver() {
  return *ReadSkeleton("waver", [](const std::string& name) -> Result<std::string> {
    if (name == "waver.atlas") return std::string("page.png\nsize: 4,4\n");
    if (name == "page.png") return EncodePng(Bitmap(4, 4));
    return std::string(R"({"bones": [{"name": "root"}],
      "animations": {"wave": {"bones": {"root": {"rotate": [{}, {"time": 0.4, "value": 90}]}}}}})");
  });
}

Routine Wander(Handle<SkeletonView> figure, Handle<SoundSource> voice, std::vector<uint64_t>* laps) {
  while (true) {
    co_await tween::MoveX(figure->node(), RandomFloat(-500, 500), RandomFloat(0.1f, 1));
    co_await figure->Play("wave");
    // At 8000 samples a second, 800 to 8000 samples last 0.1 to 1 s.
    voice->Play(AudioClip::FromSamples(std::vector<float>(RandomInt(800, 8000)), 1, 8000));
    co_await Until([&] { return !voice->isPlaying(); });
    laps->push_back(Get<Clock>().frame());
  }
}

std::vector<uint64_t> PlayAMinute(uint32_t seed) {
  // Declared before the engine so that it outlives the routines, which write through its address.
  std::vector<uint64_t> laps;
  Engine engine({.virtualClock = true, .seed = seed});
  for (int i = 0; i < 3; ++i) {
    Node& node = SceneRoot().AddChild("Wanderer");
    auto& figure = node.Add<SkeletonView>(Waver());
    figure.StartRoutine(Wander(figure, node.Add<SoundSource>(), &laps));
  }
  while (Get<Clock>().time() < 60) engine.Step();
  EXPECT_THAT(engine.faults(), testing::IsEmpty());
  return laps;
}

TEST(VirtualClock, AMinuteOfPlayTakesUnderASecondAndRepeatsForItsSeed) {
  const double start = ThreadSeconds();
  const auto laps = PlayAMinute(1);
  EXPECT_LT(ThreadSeconds() - start, 1);
  // A lap averages about 1.5 s (0.55 + 0.4 + 0.55), so three wanderers make roughly 120 in a
  // minute.
  EXPECT_GT(laps.size(), 90u);
  EXPECT_EQ(laps, PlayAMinute(1));
  EXPECT_NE(laps, PlayAMinute(2));
}

}  // namespace
}  // namespace tumbo
