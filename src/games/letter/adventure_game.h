// The adventure: an off-road car drives through the desert, the forest and the ridge. Before each obstacle three bags
// show letters and a voice names one; the right bag gives a prop (a spring, a net, a drill) that takes the car past
// it. After the ridge the fireworks go off and the map opens.
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "games/letter/balloon_game.h"

namespace tumbo {

namespace adventure {

inline constexpr int kStages = 3, kBags = 3;
// The pinyin bags' animations, in the order of the question's sounds.
inline constexpr std::array<std::string_view, 8> kSyllables{"riidle", "ziidle", "ciidle", "siidle",
                                                            "yiidle", "yuidle", "yeidle", "wuidle"};
inline constexpr int kRefillAt = 2;

// The letter bags' animations of a stage, one for each of W, X, Y and Z; W, Y and Z have two looks, drawn by `pick`.
std::vector<std::string> LetterAnimations(const std::function<int()>& pick);

}  // namespace adventure

class MainGameAdventure : public SingletonBaseUI<MainGameAdventure> {
 public:
  struct Landscape {
    Handle<Node> back, front;
    Handle<Image> panel1, panel2;
  };
  std::array<Landscape, adventure::kStages> landscapes;  // Desert, forest, ridge.
  std::vector<Handle<Image>> fronts;                     // In the order of the question's front lists.
  Handle<Node> shandong, titlemask, letterParent;
  Handle<SkeletonView> Skeleton_transition, skeleton_adventuretitle, Skeleton_roadvehicle, Skeleton_tubiao,
      Skeleton_xiong, Skeleton_zuanshan, Skeleton_luopuo, Skeleton_liusha, Skeleton_plant, Skeleton_shumu,
      Skeleton_songshu;
  std::array<Handle<SkeletonView>, adventure::kBags> bags;  // The right one first.
  std::array<Handle<SkeletonView>, 6> fireworks;

  float ratio = 1, ratios = 1, bgmovex = -5200, movetime = 6;
  int trueindex = 0;
  balloons::SkinPool pool;  // Animations with their sounds.
  bool pinyin() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  bool Playable() const;
  balloons::SkinPool QuestionPool() const;
  bool ZipResLoad();
  Routine Opening();
  void Inits();
  Routine AdventureBgMove();
  Routine RanLetterAnim();
  Routine LoadBag(int bag, std::string animation, std::string sound, bool right);
  Routine BgMoveComplete(SoundEnum question);
  void Tapped(int bag);
  Routine OnclickFalse(Handle<SkeletonView> bag);
  Routine PassObstacle();
  Routine GameEnd();
  void SayLetter();
  float Overhang() const;

  Handle<LetterAudio> letteraudio;
  GlobalControlLetter* globalletter = nullptr;
  Handle<GameTipSound> tip;
  std::vector<Vec2> bagPlaces;
  bool handlersOn = false;
};

class PhoneticAdventureGame : public MainGameAdventure {};

void BuildAdventureScene(Builder scene, bool pinyin);

}  // namespace tumbo
