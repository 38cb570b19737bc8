// The airship hub: the companion walks in, the child says three of the level's letters into the microphone, twice
// each, while the companion's rocket flies through space, and after the landing the level's own game opens. Which
// three letters were said, and which were not, goes on to that game.
#pragma once

#include "core/model/game_json_model.h"
#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"

namespace tumbo {

class LetterAudio;

// The three letters of the hub and the pools they were drawn from, as the rules see them.
struct HubLetters {
  std::vector<model::LetterBiscuitsList> letters, gamePictures;  // Undrawn.
  std::vector<std::string> sounds, gameNames;                    // Undrawn.
  std::vector<model::LetterBiscuitsList> drawn, drawnPictures;
  std::vector<std::string> drawnSounds, drawnNames;
};

// Takes three distinct letters at random, each with its sound and its entry of the game's pool. False when the level
// has fewer than three letters, or a list that is shorter than the letters.
bool DrawThree(HubLetters& hub, bool picturesPool, bool namesPool);

class MainGameAirship : public SingletonBaseUI<MainGameAirship> {
 public:
  static constexpr int kClips = 11;

  Handle<SkeletonView> PersonGraphic, Skeleton_s1, Skeleton_rocket, Skeleton_fly, Skeleton_spacejunk, soundAnim,
      Skeleton_transition, Skeleton_scene, Skeleton_alien;
  Handle<Node> bg, bg1, bg2, landbg, personland, progressbar, soundmask, soundparent, zirra_star;
  std::array<Handle<Node>, 3> rates, personstars;
  Handle<Image> letterimg, letterkuang;
  std::array<Handle<Image>, 3> jindudi;
  Handle<Text> count_txt;
  Handle<SoundSource> bgaudio;
  Handle<LetterAudio> letteraudio;

  float ratio = 1;
  int recordtime = 10, secondTime = 10;
  float totaltime = 0;
  bool iscountdown = true, isvolume = false, isbgmove = false, isMicRecordFinished = false;
  int correctVoluem = 22;
  int recordindex = 0, stageindex = 0, flyindex = 0, curr_Index = 0;
  std::string rocketidle, rocketattack, rocketinsuff, rocketspeak, rocketinsuffspeak;
  std::vector<std::string> personanis;
  std::vector<ClipRef> PersonCliplist;
  ClipRef standardclip, waitPlayAudio, ring;
  HubLetters pools;
  // The voices of the three companions, by companion.
  std::array<std::vector<ClipRef>, 3> companionClips;

  // The loudness of the newest samples of the ring, as the hub judges it: 99 times the highest upward swing.
  static float Loudness(std::span<const float> samples);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void ExecuteUIEvent(UIEventCode code, const EventData& data) override;

 private:
  void NetWorkLoadres();
  bool BuildPools();
  void Inits();
  Routine RecordOnce();
  Routine PermissionRecord();
  void PlayLetterSounds();
  Routine StartRecord();
  void Volume();
  Routine VolumeSound();
  void Answer(int loudClip, int quietClip, bool loud);
  Routine RecordTwo();
  void rocketflyAnimPlay();
  Routine AirshipFlyed();
  void Land();
  void flycompleteevent();
  Routine EndSound();
  void Play(int clip);
  float Length(int clip) const;
  int person() const;
};

// Scrolls a tile of the sky while the rocket flies.
class AirshipBgMove : public Component {
 public:
  float speed = 25;
  Handle<Node> bg2;
  Handle<MainGameAirship> maingame;

 protected:
  void OnFixedUpdate() override;
};

void BuildAirshipHubScene(Builder scene);

}  // namespace tumbo
