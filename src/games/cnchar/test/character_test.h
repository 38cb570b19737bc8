// The big character tests: the child hears a character and taps its card. The newer test is a journey of five stages
// with a king who leads the way; the older one asks a first stage of three cards and a second of six, perhaps from
// memory. Both share one card, and the flips, pulses, reshuffles, reminder, question voice and result post below.
#pragma once

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "games/cnchar/test/test_bank.h"
#include "ui/theme_adaptation.h"

namespace tumbo {

class ChineseCharacterGame;
class ChineseCharacterGame2;

// One card of either test. It binds itself to the test that Main::restype names.
class ChineseCharacterOption : public SingletonBaseUI<ChineseCharacterOption> {
 public:
  Handle<Image> front, cardBackImg;
  Handle<Text> wordtesttxt;
  Handle<Button> button;
  Handle<ChineseCharacterGame> chinesegame;
  Handle<ChineseCharacterGame2> chinesegame2;

  // The newer test's faces after that many finished stages.
  void Resgamefile2(int stage);
  // The older test's faces of the stage it is in.
  void stageResgamefile();

 protected:
  void OnCreate() override;

 private:
  void LoadFaces(const JsonList<model::ImageFile>& fronts, const JsonList<model::ImageFile>& backs, int index);
};

// What both tests share. The screen object is named "ChineseCharacterTestGame" in both scenes.
class CharacterTest : public ScreenBase {
 public:
  // Scene objects.
  Handle<Node> gameCanvas, gameparent, optionParent, optionMask, rayCastMask, returnBtnNode;
  EdgeMasks masks;
  Handle<Image> gamebg, returnBtn;
  Handle<Grid> grid;
  Handle<SkeletonView> speaker;
  Handle<class EndPanel> endPanel;

  // The run, as the rules drew it.
  cnchar::Run run;
  cnchar::Characters choicelist;
  int quesanswer = 0;
  std::vector<Handle<ChineseCharacterOption>> optionlist;
  Handle<ChineseCharacterOption> answerOptionobj;
  cnchar::Character answerOption;
  bool cutRemind = false;
  bool isCardBack = false;
  bool reminded = false;  // The idle reminder has spoken in this run.
  bool built = false;     // The bank was drawn and the cards made.

  // A card was tapped.
  virtual void clickOption(Handle<ChineseCharacterOption> card) = 0;
  virtual bool IsOlder() const = 0;
  const cnchar::Character& CurrentQuestion() const { return currentQuestion; }

 protected:
  void OnCreate() override;

  // Draws the run from the question's bank and learned list, or raises the data error.
  bool wordQuestionBank(cnchar::RunSize size);
  // `distractors` and the question, shuffled onto `count` cards made on the first call.
  bool ChangeNextquestions(const cnchar::Character& question, int distractors);
  void InsOptions(int count);
  void assignmentOptions();

  // The stage's picture over the scene's plain background, in the picture's own colours.
  void ShowBackground(const Sprite& picture);

  // The screen's scale and its edge masks.
  void AdaptationPhoneAndPad(std::vector<Handle<Node>> overlays);
  void BindReturn();
  void BindSpeaker(bool stopsReminder);

  // The question voice, in its one slot.
  void TopicSpundPlay(float delay);
  void PlayQuestionSound(float delay, cnchar::Character character, std::string slot);
  void StopQuestionSound();
  // What every tap does first: the cards stop, the blocker goes up, and the voices and the reminder are cut short.
  void HoldCards();

  // Every second, until a tap cuts it short; after 21 s it speaks once.
  void StartReminder();
  virtual void PlayReminder() = 0;

  // The half turn of one card, which ends face-on with the face that isCardBack says.
  Tween CardOverturn(Handle<ChineseCharacterOption> card);
  // All cards at once; ends with the last.
  Tween FlipAll(bool toBack);
  // The card moves to the centre, grows, and plays back.
  Routine Pulse(Handle<ChineseCharacterOption> card, float delay);
  void RaiseCard(Handle<ChineseCharacterOption> card);
  void LowerCard(Handle<ChineseCharacterOption> card);
  // The cards gather at one point and spread out again.
  Routine OptionPosAnim();
  // Fires at once when the sound cannot be had, as a sound of no length.
  void PlayVoice(const FileRecord& sound, std::function<void(float)> started);
  Routine ShakeCard(Handle<ChineseCharacterOption> card);
  // A wrong tap: the card shakes while `voice` says so, the right card speaks and pulses, and the cards turn and
  // shuffle as long after the voice's start as it lasts, but never sooner than 3.5 s.
  Routine ShowMistake(Handle<ChineseCharacterOption> card, const FileRecord& voice);
  virtual Routine answerWrongFeek(float seconds) = 0;
  // Whether the question's character speaks again by itself after a wrong tap.
  virtual bool SpeaksByItself() const { return true; }

  void WordTestCalculateResults();
  void SendFinishRecord();
  std::string Band() const;

  // A bundle of the question; raises the resource error when it cannot be read.
  Task<std::shared_ptr<class Bundle>> LoadBundle(std::string name);

 private:
  Routine Promptvoice();
  Routine QuestionVoice(float delay, cnchar::Character character);

  cnchar::Character currentQuestion;
};

}  // namespace tumbo
