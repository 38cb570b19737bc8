// The penalty kick: the child picks a goalkeeper, and then in three rounds a referee announces the round, three
// arrows carry letters, a voice names one and the child taps its arrow. The mascot kicks that way; the right letter
// is a goal, a wrong one is saved and asked again. After the third goal the referee gives a prize and the map opens.
#pragma once

#include "core/screen.h"
#include "engine/audio/sound_source.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/builder.h"
#include "games/letter/letter_draw.h"
#include "games/letter/penalty_rules.h"

namespace tumbo {

class LetterAudio;

// The goalkeeper choice, one screen for both themes.
class PenaltyChoice : public SingletonBaseUI<PenaltyChoice> {
 public:
  Handle<Image> bg;
  Handle<Node> goalkeeper, titlemask, RayCastMask;
  std::array<Handle<Button>, 3> cards;
  std::array<Handle<SkeletonView>, 3> selects;
  Handle<SkeletonView> Skeleton_JWsoccer, skeleton_soccertitle, Skeleton_transition;
  float ratio = 1;
  bool chosen = false;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void ResInits();
  Routine Intro();
  void Choose(int card);
  Routine goalkeeperOnclick();

  Handle<LetterAudio> letteraudio;
};

class MainGamePenaltykick : public SingletonBaseUI<MainGamePenaltykick> {
 public:
  Handle<Image> bg;
  std::array<Handle<Button>, penalty::kOptions> arrows;  // Left, middle, right.
  std::array<Handle<Image>, penalty::kOptions> jiantou;
  std::array<Handle<Node>, penalty::kOptions> optionlist;  // The right one first.
  Handle<Node> tiparrowparent, RayCastMask, gameendmask;
  Handle<SkeletonView> Skeleton_tick, Skeleton_goalkeeper, Skeleton_reteree, Skeleton_gameend;
  float ratio = 1, retereeX = 0;

  int trueindex = 0, stageindex = 0;
  bool isansw = false;
  bridge::PairedPool pool;

  // The letter pinyin draws from its own pool over the game, refilled when it runs low; the letters come from the
  // airship, with a new pool for the wrong ones each round.
  bool pinyin() const;
  // The option with the right letter.
  Node* Answer() const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void AdaptationPhoneAndPad();
  Routine LoadSource();
  bool ResInits();
  Routine InitsScene();
  Routine InsLetterOption();
  Routine LoadOption(int option, LetterPick letter);
  Routine RandomSort();
  Routine retereeAnimPlay(int round);
  void RefereeLeaves();
  void arrowMove();
  void StopPulses();
  Routine tickcomplete(penalty::Side side);
  Routine AnswerFeedback();
  Routine GameEnd();
  void SayLetter();

  Handle<LetterAudio> letteraudio;
  GlobalControlLetter* globalletter = nullptr;
  std::array<Tween, penalty::kOptions> pulses;
  bool handlersOn = false;
};

class PhoneticPenaltykickGame : public MainGamePenaltykick {};

void BuildPenaltyChoiceScene(Builder scene);
void BuildPenaltyScene(Builder scene, bool pinyin);

}  // namespace tumbo
