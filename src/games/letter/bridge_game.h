// The bridge: a car drives to a bridge that lacks three planks. In each of three stages three planks with letters
// come up, a voice names one, and the child taps the plank that shows it; the right plank flies into the next gap, a
// wrong one shakes and goes. Over the finished bridge the car drives home for a high five, and the map opens.
#pragma once

#include "core/model/ques_content.h"
#include "core/screen.h"
#include "core/sound_enum.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/letter/bridge_rules.h"

namespace tumbo {

class AlertPanel;
class GameTipSound;
class LetterAudio;
class OptionBirdge;
struct GlobalControlLetter;

// What sets the two themes' bridges apart.
struct BridgeKind {
  std::string_view scene, gameObject, optionTemplate;
  // The re-ask around the letter.
  SoundEnum askBefore, askAfter;
  JsonList<model::SoundData> QuesContent::* sounds = nullptr;
  // The pinyin bridge draws every letter from one pool over the level; the letter bridge asks the airship's letters
  // and draws its wrong planks from the whole question in each stage.
  bool levelPool = false;
  // The pinyin bridge's reminder starts its question and ends, so that it comes every 20 s; the others say the
  // question in full before the next 20 s begin.
  bool tipRunsApart = false;
  // The name of the right plank.
  std::string_view rightName = "answ";
  // The course's bridge: each stage is a question of the play, with its own choices and letter, and the first
  // question brings the scenery, the music and the speeches. It reports each right tap and ends in the end scene.
  bool course = false;
};

inline constexpr BridgeKind kLetterBridge{
    .scene = "LetterBridgeMain",
    .gameObject = "BirdgeGame",
    .optionTemplate = "LetterBirdge/prefabs/optionsBirdge",
    .askBefore = SoundEnum::Bridge_timu2_1,
    .askAfter = SoundEnum::Bridge_timu2_2,
    .sounds = &QuesContent::letterAudioList,
};

inline constexpr BridgeKind kPinyinBridge{
    .scene = "PhoneticBridgeGame",
    .gameObject = "PhoneticBirdge",
    .optionTemplate = "PhoneticPrefab/optionPhoneticBirdge",
    .askBefore = SoundEnum::phoneticBridge_timu2_1,
    .askAfter = SoundEnum::phoneticBridge_timu2_2,
    .sounds = &QuesContent::bridgeLetterAudioList,
    .levelPool = true,
    .tipRunsApart = true,
};

inline constexpr BridgeKind kCourseBridge{
    .scene = "LetterBridgeCourse",
    .gameObject = "BirdgeGame",
    .optionTemplate = "LetterBirdge/prefabs/optionsBirdgeCourse",
    .rightName = "trueanswer",
    .course = true,
};

class MainGameBirdge : public SingletonBaseUI<MainGameBirdge> {
 public:
  const BridgeKind* kind = &kLetterBridge;

  Handle<Node> optionParent, targetPosParent, optionAndtarget, bgparent, endjia, bgxiangzi, movebggg, jizhangmask,
      shuimianxia, titlemask, raycast, fishSlot, bubbleSlot, plantSlot;
  std::array<Handle<Node>, bridge::kStages> targetpos, targetfin;
  Handle<Image> changtian, yunimg, yunimg2, shanimg, xiashui, dimianimg, fangzi;
  Handle<Row> optionRow;
  Handle<SoundSource> Soundaudio, letteraudio, bgaudio;
  ClipRef answright, answwrong;
  Handle<SkeletonView> Skeleton_transition, Skeleton_longbg, Skeleton_interbg, Skeleton_qiche, Skeleton_mama,
      Skeleton_fish, Skeleton_paopao, Skeleton_shuicao, Skeleton_jizhang, Skeleton_bridgetitle;
  Handle<GameTipSound> tip;
  Handle<LetterAudio> letteraudios;
  // The course's own.
  Handle<Button> ReturnBtn;
  Handle<AlertPanel> alertPanel;

  float ratio = 1;
  int shuicaoY = 575;
  float yunwidth = 2650, yunspeed = 1;
  float moveX = 0;
  int glabalindex = 0;
  bridge::PairedPool pool;
  std::vector<Handle<Node>> optionlist;
  std::array<Vec2, bridge::kStages> optionMovePos{};
  // The stage's letter has reached `letteraudio`.
  bool letterReady = false;
  // The course: its first question, the answer key of the stage, which planks have their pictures, the scroll time.
  const TestDetails* testDetail_res = nullptr;
  int answer = 0;
  std::array<bool, bridge::kPlanks> isResOption{};
  int bgmoveTime = 8;

  // A plank was tapped: every prompt stops, the row stays where it is, and taps wait for the verdict.
  void StopSoundIE();
  // The re-ask of the stage's letter, as a routine of its own.
  void StartTimu2Sound();
  Routine Timu2Sound();
  float ScrollStart() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void ExecuteUIEvent(UIEventCode code, const EventData& data) override;

 private:
  void AdaptationPhoneAndPad();
  Routine LoadSource();
  Routine LoadCourseSource();
  bool Inits();
  bool CourseInits();
  void LoadCoursePictures();
  void PlaySpeech(const model::SoundData& sound, std::function<void(float)> then = {});
  bool LoadSkeletons();
  void FillPool();
  void PlayMusic();
  Routine Opening();
  void Arrive();
  Routine GlabalJieDuan();
  Routine InsOptions();
  Routine InsCourseOptions();
  std::optional<LetterPick> DrawAnswer();
  Routine ChoiceAnsw();
  Routine InitializationGame();
  Routine DriveHome();
  Routine GameEndAnim();
  void GameFinish();
  void EndMusic();
  void SendAnswer();
  void StopSpeech();

  GlobalControlLetter* globalletter = nullptr;
  RoutineHandle stopGlabalJieDuan, timu2, audioOver;
};

// One plank: it knows whether it is the right one by its name.
class OptionBirdge : public SingletonBaseUI<OptionBirdge> {
 public:
  Handle<Button> optionsBirdge;
  Handle<Image> plank, option;
  Handle<SoundSource> optionaudio;
  Handle<MainGameBirdge> maingame;
  std::array<Vec2, bridge::kStages> targetPos{};

  bool right() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void Tapped();
  void ChoiceAnsw();
  void ChoiceFalseAnsw();
};

class PhoneticBirdgeGame : public MainGameBirdge {};
class PhoneticBirdgeOption : public OptionBirdge {};
class MainGameBirdgeCourse : public MainGameBirdge {};
class OptionBirdgeCourse : public OptionBirdge {};

void BuildBridgeScene(Builder scene, const BridgeKind& kind);
void RegisterBridgeTemplates();

}  // namespace tumbo
