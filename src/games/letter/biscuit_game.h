// The biscuit factory: biscuits ride a belt past two machines, and a press of the big button while one stands at the
// second machine stamps a letter on it while the letter is heard. Two loads of the scene make the two stages: the
// press stage and the bake stage.
#pragma once

#include "core/model/game_json_model.h"
#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"

namespace tumbo {

class LetterAudio;
class TruePosCollJie2;

// What a zone of the belt knows of the biscuit that passes it.
class Biscuit : public Component {
 public:
  Handle<Image> picture;
  Tween path;
  // A zone has dealt with it in this visit; the zone leaves it alone until it comes again.
  bool rollerMuted = false, stampMuted = false;
};

class MainGame : public SingletonBaseUI<MainGame> {
 public:
  static constexpr int kFirstPathPoints = 9, kPathPoints = 7;

  Handle<Node> gameRoot, mainimgParent, truetip, yindao, handHandle, Gameend, loadPage, jieweiparent;
  Handle<Node> lvdaiparent, Anniuparent, nianyaparent, hongkaoparent, nianyaparent2, hongkaoparent2;
  // The ceiling and the floor that close the hall above and below the game on a pad; a phone has no room for them.
  Handle<Node> topmaskimg, bottommaskimg;
  Handle<Biscuit> mainimg0, mainimg1;
  Handle<Button> Option;
  Handle<TruePosCollJie2> TruePos;
  Handle<Image> bg, handSprite, zuomian;
  Handle<SkeletonView> Skeleton_load, Skeleton_gameend;
  Handle<SoundSource> tipaudio;
  std::array<Vec2, kFirstPathPoints> pashposarrayFirst;
  std::array<Vec2, kPathPoints> pashposarray;
  float PathTimeFirst = 4.5f, PathTime = 4;

  int globalgame = 0;
  std::vector<model::LetterBiscuitsList> initialList, stepOneList;
  bool isOnclick = false, istrue = false, isnomiss = false, isplaybg = false;
  int mainindex = 0;
  Handle<SkeletonView> Anniu_Skeleton, nianyaskeleton, yazhiskeleton, skeleton_xinshouEnd;
  Handle<SoundSource> globalSound;
  Handle<LetterAudio> letteraudio;

  // The right-position zone accepted a press.
  Routine TrueonClick();
  // The roller's picture change.
  void RanMainSpr(Biscuit& biscuit);
  void ShowPicture(Image& image, const model::LetterBiscuitsList& file);
  bool bakes() const { return globalgame != 0; }
  Handle<Biscuit> MakeBiscuit(std::string name, bool hidden);
  // Stars by the share of biscuits stamped, and the course's end scene. No step of the game calls it.
  void StarNumEnd();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  // False when the stage cannot be played, after the child was told.
  bool Init();
  Handle<SkeletonView> BuildGroup(std::string_view bundle, std::string_view skeleton, Vec2 at, Handle<Node> holder,
                                  int loopIndex = -1);
  void PlayBgmAudio(std::string path);
  Routine NoviceGuidanceTip();
  void MainPath();
  Routine MainimgMove();
  Routine OptionClick();
  void LetterSound(int index);
  void GameEnd();
  Routine ChangeScene();
  Routine Downloadchange();
  void DownloadchangeNew();
  Routine FinishLevel();

  Tween seq;
};

// The right-position zone under the second machine.
class TruePosCollJie2 : public Component {
 public:
  Handle<MainGame> maingame;
  bool isTrigger = false, isend = false;
  int tuseindex = -1, misstipindex = 0;
  std::vector<model::LetterBiscuitsList> stepTwoList;

  void Enter(Biscuit& biscuit);
  void Stay(Biscuit& biscuit);
  void Exit(Biscuit& biscuit);

 protected:
  void OnStart() override;

 private:
  Routine yazhiSpr(Handle<Biscuit> biscuit);
  Handle<Biscuit> inside;
};

// The roller zone under the first machine.
class RandomPosColl : public Component {
 public:
  Handle<MainGame> maingame;
  bool Randistigger = false, iscomplete = false;

  void Enter(Biscuit& biscuit);
  void Exit(Biscuit& biscuit);

 private:
  Routine collMainSpr(Handle<Biscuit> biscuit);
  Routine collHonggan(Handle<Biscuit> biscuit);
  void completeEvent();
  Handle<Biscuit> collisions;
};

// The miss zone at the end of the belt, which only knows its neighbours.
class MissPosColl : public Component {
 public:
  Handle<TruePosCollJie2> TruePos;
  Handle<MainGame> maingame;
};

class PhoneticBiscuitsGame : public MainGame {};
class PhoneticAppearPosColl : public RandomPosColl {};
class PhoneticTruePosColl : public TruePosCollJie2 {};
class PhoneticMissPosColl : public MissPosColl {};

Node& BuildBiscuitCanvas(Builder parent);

}  // namespace tumbo
