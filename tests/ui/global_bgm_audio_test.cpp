/*
 * Checks that background music outlives its scene. Two scenes each build their own GlobalBgmAudio;
 * the first one made stays the shared instance and keeps its clip, while the second disappears.
 */
#include "ui/global_bgm_audio.h"
#include "engine/audio/clip.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

class GlobalBgmAudioTest : public ModuleTest {
 protected:
  // A scene whose music is `clip`; `made` is the music component it built.
  void AddMusicScene(std::string name, ClipRef clip, Handle<GlobalBgmAudio>& made) {
    // The builder runs when the scene is opened, after this method has returned, so it owns its
    // clip. `made` is captured by reference and must live until then.
    AddScene(std::move(name), [clip = std::move(clip), &made](Node& root) {
      Node& holder = root.AddChild("GlobalBgm");
      auto& music = holder.Add<GlobalBgmAudio>();
      music.source = holder.Add<SoundSource>();
      // Only the component gets the clip; the source receives it from there.
      music.clip = clip;
      made = music;
    });
  }
};

TEST_F(GlobalBgmAudioTest, TheFirstMusicPlaysOnAcrossScenesAndALaterCopyRemovesItself) {
  const ClipRef first = AudioClip::FromSamples(std::vector<float>(48000 * 5, 0.1f), 1, 48000, "first");
  const ClipRef second = AudioClip::FromSamples(std::vector<float>(48000 * 5, 0.2f), 1, 48000, "second");
  Handle<GlobalBgmAudio> kept, copy;
  AddMusicScene("SceneOne", first, kept);
  AddMusicScene("SceneTwo", second, copy);

  OpenScene("SceneOne");
  ASSERT_TRUE(kept);
  EXPECT_EQ(GlobalBgmAudio::Instance(), kept);
  EXPECT_TRUE(kept->source->isPlaying());

  OpenScene("SceneTwo");
  RunFrames(2);
  EXPECT_EQ(scene(), "SceneTwo");
  // A handle tests false once its component is gone, so this shows that the later copy was
  // removed.
  EXPECT_FALSE(copy);
  ASSERT_TRUE(kept);
  EXPECT_EQ(GlobalBgmAudio::Instance(), kept);
  EXPECT_EQ(kept->source->clip, first);
  EXPECT_TRUE(kept->source->isPlaying() && kept->source->loop);
}

}  // namespace
}  // namespace tumbo
