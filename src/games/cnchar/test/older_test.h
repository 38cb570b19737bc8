// The older character test: a first stage of three cards and a second of six, whose characters are the first stage's,
// those first missed leading. Either stage may show its cards only for a moment and then turn them down.
#pragma once

#include "engine/audio/sound_source.h"
#include "games/cnchar/test/character_test.h"

namespace tumbo {

class ChineseCharacterGame final : public CharacterTest {
 public:
  static Handle<ChineseCharacterGame> Instance() { return InstanceSlot<ChineseCharacterGame>(); }

  Handle<SkeletonView> Skeleton_guidekk, Skeleton_stage1feedback, Skeleton_stage1reward, Skeleton_stage2reward;
  Handle<SoundSource> stageSound;

  int stage1num = 0, stage2num = 0;
  int stageNum = 1;
  int stage1trueindex = 0, stage2trueindex = 0;
  std::string stage1cleardarkcard, stage2cleardarkcard;
  cnchar::Characters stage1correctOptionList, stage1wrongOptionList;
  bool isguidefinish = false;
  bool ischangestage = false;
  int curr_Index = 0;
  Sprite gamebgspr;

  void clickOption(Handle<ChineseCharacterOption> card) override;
  bool IsOlder() const override { return true; }
  bool isDark() const { return (stageNum == 1 ? stage1cleardarkcard : stage2cleardarkcard) == "2"; }
  bool isFaceUp() const { return (stageNum == 1 ? stage1cleardarkcard : stage2cleardarkcard) == "1"; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  Routine Resgamefile();
  void Inits();
  void ChangeNextquestion();
  bool Choices();
  Routine BaowuAnimPlay();
  Routine PairedReward();
  Routine StageChange();
  void cleardarkCard();
  Routine cleardarkCardMode();
  Routine clickOptionMode(Handle<ChineseCharacterOption> card);
  Routine feedbackFinished(float delay);
  Routine answerCorrect(Handle<ChineseCharacterOption> card);
  Routine answerWrong(Handle<ChineseCharacterOption> card);
  Routine answerWrongFeek(float seconds) override;
  bool SpeaksByItself() const override { return isFaceUp(); }
  Routine stage2Init();
  Routine GameEnd();
  void PlayReminder() override;
  Task<SkeletonRef> LoadSkeletonOf(std::string bundle, std::string asset);

  bool missedNow = false;  // The question on screen was missed at least once.
  RoutineHandle darkMode;
};

}  // namespace tumbo
