/*
 * Plays sounds and videos on the engine's sources and players and checks, at chosen moments of
 * running time, what still plays, which callbacks came and what was logged. Callbacks are recorded
 * in order through Note, so a missing, early or repeated one shows up in the list.
 */
#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/module_test.h"
#include "util/kiv_audio_manager.h"
#include "util/kiv_video.h"

namespace tumbo {
namespace {

using namespace testing;

class PlaybackTest : public ModuleTest {
 protected:
  ClipCallback Note(std::string what) {
    // Bound to the fixture's owner; the text is copied into the callback, which outlives this
    // call.
    return {owner, [this, what] { notes.push_back(what); }};
  }

  SoundSource& source = Spawn<SoundSource>();
  std::vector<std::string> notes;
};

TEST_F(PlaybackTest, ABusySourceKeepsItsClipButIsStoppedByTheNewOnesTimer) {
  KivTool::sounds().PlayBGMClip(source, Level(1, 1, "first"));
  KivTool::sounds().PlaySEClip(source, Level(1, 2, "second"));
  // The first clip is still playing 2.9 s after the second request and silent by 3.1 s, so the
  // stop comes about 3 s after that request.
  RunFor(2.9);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clip->name, "first");
  RunFor(0.2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(PlaybackTest, FinishComesOnceASecondAfterTheClipEvenWhileItLoops) {
  ASSERT_TRUE(WriteFile(data / "Download/a.wav", ToneFile(0.5, ".wav")));
  const std::string url = "file://" + (data / "Download/a.wav").string();
  source.StartRoutine(KivTool::sounds()._PlaySEPathFinish(source, url, Note("finish"), true, Note("start")));
  // With a clip of 0.5 s the finish is due at about 1.5 s: not yet at 1.4 s, and exactly once by
  // 5.4 s, though the loop plays on.
  RunFor(1.4);
  EXPECT_THAT(notes, ElementsAre("start"));
  RunFor(4);
  EXPECT_THAT(notes, ElementsAre("start", "finish"));
  EXPECT_TRUE(source.isPlaying());

  // This play must end the loop as well: a second later the 0.5 s clip is over and the source
  // silent.
  KivTool::sounds().PlayLocalSEPath(source, "a.wav", true, Note("local"));
  RunFor(1);
  EXPECT_EQ(notes.back(), "local");
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(PlaybackTest, AFailedLoadIsToldAsSuchAndNobodyIsCalledBackWithoutASource) {
  bool failed = false;
  source.StartRoutine(KivTool::sounds()._PlaySEPathFinish(source, server.Url() + "/missing.mp3", Note("finished"),
                                                          false, Note("started"), {owner, [&] { failed = true; }}));
  KivTool::sounds().GetAudioClipFromFile("file:///missing.wav", Note("missing file"));
  KivTool::sounds().PlayLocalSEPath(nullptr, "Resources/sounds/KaCha.mp3", false, Note("gone"));
  RunFor(3);
  EXPECT_THAT(notes, IsEmpty());
  EXPECT_TRUE(failed);
  EXPECT_TRUE(Logged("_PlayLocalSE error = "));
  EXPECT_TRUE(Logged("\n Load Path = file:///missing.wav"));
}

TEST_F(PlaybackTest, TheUtilityManagerKeepsMusicAndEffectsApartAndReplacesStoppedSources) {
  auto& manager = Spawn<KivAudioManager>();
  manager.PlayLocalBGMPath("Resources/sounds/GameBgm.mp3");
  manager.PlaySEResPath("sounds/GameStart");
  RunFrames(3);
  EXPECT_EQ(manager.BGMSource->clip->name, "GameBgm");
  EXPECT_EQ(manager.SESource->clip->name, "GameStart");

  manager.StopAllAudioWithoutBGM();
  // Long enough for the effect's source to leave the list.
  RunFor(15);
  EXPECT_THAT(Get<Audio>().sources(), ElementsAre(manager.BGMSource));
  EXPECT_TRUE(manager.BGMSource->isPlaying());

  manager.StopAllAudio();
  manager.PlayLocalBGMPath("Resources/sounds/GameBgm.mp3");
  AddScene("Next");
  OpenScene("Next");
  RunFrames(3);
  // Read again through ins(), since the stop may have led to another source.
  EXPECT_TRUE(KivAudioManager::ins()->BGMSource->isPlaying());
}

TEST_F(PlaybackTest, AVideoSurvivesAPauseAndIsClosedAtItsEnd) {
  ASSERT_TRUE(WriteFile(data / "Download/v.mp4", ColoursVideo()));
  auto& player = Spawn<VideoPlayer>();
  KivTool::FirstPlayVideoPath(player, "v.mp4", true);
  // The size is set within the call, before a frame runs.
  EXPECT_THAT(player.node().size, IsAt(64, 32));
  RunFor(1);
  KivTool::PauseVideo(player);
  RunFor(5);
  KivTool::PlayVideo(player);
  // The pause does not count: 1 s and 1.9 s make 2.9 s of playing, and 0.2 s more passes the end.
  RunFor(1.9);
  EXPECT_TRUE(player.isPlaying());
  RunFor(0.2);
  EXPECT_TRUE(Logged("播放完毕"));
  EXPECT_FALSE(player.isPrepared());
  // The last picture stays on the image after the player has closed.
  EXPECT_GT(player.node().Get<Image>()->sprite().texture->ReadPixels().Sample({1, 1}).b, 0.9f);

  KivTool::FirstPlayVideoPath(player, "missing.mp4", true);
  EXPECT_TRUE(Logged("视频文件不存在"));
  EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace tumbo
