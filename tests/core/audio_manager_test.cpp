/*
 * Plays sounds through the audio manager by enum, clip or file URL, moves the engine on with
 * RunFrames or RunFor, then compares the engine's own list of sources: which play, how loud, and
 * how many exist. One source stays in that list after effects have gone, so a count of 1 is the
 * resting state in these tests.
 */
#include "core/audio_manager.h"

#include "engine/audio/audio.h"
#include "engine/io/files.h"
#include "engine/scene/clock.h"
#include "tests/support/engine/media_fixtures.h"
#include "tests/support/module/module_test.h"

namespace tumbo {
namespace {

using namespace testing;

class AudioManagerTest : public ModuleTest {
 protected:
  static AudioManager& manager() { return AudioManager::Instance(); }
  static size_t SourceCount() { return Get<Audio>().sources().size(); }

  // "name@volume" of each source that plays.
  static std::vector<std::string> Playing() {
    std::vector<std::string> playing;
    for (const auto& source : Get<Audio>().sources()) {
      // A source that has finished is left out here though SourceCount may still include it. The
      // order is that of the engine's list, not of starting.
      if (source->isPlaying()) playing.push_back(fmt::format("{}@{}", source->clip->name, source->volume));
    }
    return playing;
  }

  std::string PromptFile() {
    EXPECT_TRUE(WriteFile(data / "prompt.mp3", ToneFile(0.5, ".mp3")));
    return "file://" + (data / "prompt.mp3").string();
  }
};

TEST_F(AudioManagerTest, EveryBuiltInSoundShipsAndAMissingOneIsOnlyLogged) {
  EXPECT_EQ(NameOf(SoundEnum(94)), "ClickAudio");
  // The index is cast straight to the enum, so kSoundNames and SoundEnum must keep the same order
  // from 0.
  for (size_t i = 0; i < std::size(kSoundNames); ++i) {
    EXPECT_GT(manager().GetAudioPlayTime(SoundEnum(i)), 0) << kSoundNames[i];
  }

  // Art without its sounds: only the typeface, without which no module opens.
  const ScratchFolder empty;
  ASSERT_TRUE(WriteFile(empty / "Resources/font.ttf", *ReadFile(settings.packagedFolder / "Resources/font.ttf")));
  settings.packagedFolder = empty.path();
  Reopen();
  engine().TakeFaults();  // The built-in pictures are missing too.
  manager().PlayAudio(SoundEnum::KaCha);
  manager().BGMPlay(SoundEnum::GameBgm);
  EXPECT_TRUE(Logged("不包含此音频-->KaCha"));
  EXPECT_EQ(manager().GetAudioPlayTime(SoundEnum::KaCha), 0);
  EXPECT_EQ(SourceCount(), 1u);
  EXPECT_THAT(Playing(), IsEmpty());
}

TEST_F(AudioManagerTest, AnEffectOutlivesItsSceneAndItsSourceGoesTwoSecondsAfterIt) {
  manager().PlayAudio(Level(1, 0.4f), 0.5f);
  AddScene("Next");
  OpenScene("Next");
  EXPECT_THAT(Playing(), ElementsAre("level@0.5"));
  // The clip lasts 0.4 s and its source two seconds more, so the source goes at about 2.4 s: still
  // there at 2.3, gone at 2.45.
  RunFor(2.3);
  EXPECT_EQ(SourceCount(), 2u);
  RunFor(0.15);
  EXPECT_EQ(SourceCount(), 1u);
}

TEST_F(AudioManagerTest, EachStopReachesOnlyWhatItShould) {
  Spawn<SoundSource>().Play(Level(1, 60, "other"));
  manager().BGMPlay(SoundEnum::GameBgm);
  manager().PlayAudio(SoundEnum::GameStart);
  manager().StopRemind();
  EXPECT_THAT(Sent(UIEventCode::AudioStop_AniStop), IsEmpty());
  manager().PlayAudio(SoundEnum::GameStart);
  manager().PlayAudio(SoundEnum::KaCha);
  manager().StopClipsWithoutBGM();
  // "other" plays from a SoundSource of its own, so the manager's stops must leave it alone; the
  // mute below reaches it all the same.
  EXPECT_THAT(Playing(), ElementsAre("GameBgm@0.7", "other@1"));

  manager().StopAllClips();
  EXPECT_THAT(Playing(), ElementsAre("other@1"));
  EXPECT_THAT(Sent(UIEventCode::AudioStop_AniStop), SizeIs(2));
  manager().BGMPlay(Level(1, 1, "tune"));
  // The tune is one second long, so hearing it after ten shows that music loops.
  RunFor(10);
  EXPECT_THAT(Playing(), ElementsAre("other@1", "tune@1")) << "music that starts in the frame of a stop plays on";

  manager().AllAudioMute();
  EXPECT_THAT(Playing(), ElementsAre("other@0", "tune@0"));
  manager().AllAudioUnMute();
  // Unmuting puts the music at 0.7 even though this tune started at 1.
  EXPECT_THAT(Playing(), ElementsAre("other@1", "tune@0.7"));
}

TEST_F(AudioManagerTest, FilesPlayOnceOrAsMusicAndAStopOvertakesALoad) {
  const std::string path = PromptFile();
  std::vector<float> lengths;
  const Callback<const ClipRef&> started{owner, [&](const ClipRef& clip) { lengths.push_back(LengthOf(clip)); }};
  manager().PlayAudio(path, started);
  // The file is still loading, so the stop has to cancel it: started never runs for that call, and
  // the single 0.5 in lengths comes from the speaker call.
  manager().StopClipsWithoutBGM();
  manager().PlaySpeakerAudio(path, true, started);
  manager().PlaySmallAgeBGM(path);
  RunFrames(2);
  EXPECT_THAT(Playing(), SizeIs(2));
  // Half a second of prompt and two more for its source end before 3 s, which leaves the looping
  // music.
  RunFor(3);
  EXPECT_THAT(Playing(), SizeIs(1));
  EXPECT_EQ(SourceCount(), 1u);

  Spawn<ErrorDialogStandIn>();
  manager().GetAudioClip(path + ".missing", started);
  RunFrames(2);
  EXPECT_THAT(Texts(UIEventCode::NetErrorQuit), ElementsAre("网络数据异常026"));
  EXPECT_THAT(lengths, ElementsAre(0.5f));
  // A sound that cannot be played is one that is over at once.
  manager().PlayAudio(path + ".missing", started);
  RunFrames(2);
  EXPECT_THAT(lengths, ElementsAre(0.5f, 0));
}

TEST_F(AudioManagerTest, TheBackgroundStopsSoundAndClockExceptThatABookResumesItself) {
  const auto focus = [&](bool focused) {
    module->SetFocus(focused);
    RunFrames();
    return std::pair(Playing().size(), Get<Clock>().timeScale);
  };
  manager().PlayAudio(Level(1, 60));
  SetTimeScale(2);
  EXPECT_THAT(focus(false), Pair(0, 0));
  // The clock comes back at 1, not at the 2 set before focus was lost.
  EXPECT_THAT(focus(true), Pair(1, 1));

  // In a picture book the sound still stops, but the clock keeps running and the return restarts
  // nothing.
  main().currentScene = SceneIndex::PictureBook;
  EXPECT_THAT(focus(false), Pair(0, 1));
  EXPECT_THAT(focus(true), Pair(0, 1));
}

}  // namespace
}  // namespace tumbo
