// The newer character test: five stages of four face-up cards. The king runs in, a stage's opening show speaks, the
// child taps the character heard, and the stage's reward plays. The fifth reward posts what was learned.
#pragma once

#include "engine/audio/sound_source.h"
#include "games/cnchar/test/character_test.h"

namespace tumbo {

class ChineseCharacterGame2 final : public CharacterTest {
 public:
  static Handle<ChineseCharacterGame2> Instance() { return InstanceSlot<ChineseCharacterGame2>(); }

  Handle<Node> stagerewardMask;
  Handle<SkeletonView> Skeleton_stagebg, Skeleton_openshowking, Skeleton_openshow, Skeleton_connect,
      Skeleton_stagereward;
  Handle<SoundSource> audiobgm;

  static constexpr int totalnum = 5;
  int stagetrueindex = 0;
  int stageNum = 0;
  bool isclickfeek = false;
  int curr_Index = 0;
  std::vector<std::string> anis;
  Sprite gamebgspr1, gamebgspr2;

  void clickOption(Handle<ChineseCharacterOption> card) override;
  bool IsOlder() const override { return false; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  struct Show {
    SkeletonRef skeleton;
    std::vector<ClipRef> clips;
  };

  Routine Resgamefile();
  void Inits();
  void ChangeNextquestion();
  Routine stageInit();
  Routine startClick();
  Routine OpenshowAnimPlay();
  Routine openshowEnd();
  Routine stageopenshowAnim();
  void Resgamefilebg(int index);
  void InitDragSpine(Handle<SkeletonView> skeleton, std::vector<ClipRef> clips);
  void HandleAnimationStateEvent(const SkeletonEvent& event);
  Routine answerCorrect(Handle<ChineseCharacterOption> card);
  Routine answerCorrectFeek();
  Routine answerWrong(Handle<ChineseCharacterOption> card);
  Routine answerWrongFeek(float seconds) override;
  Routine GameEnd();
  void PlayReminder() override;
  void PlayMusic(const char* file);
  Task<std::optional<Show>> LoadShow(std::string name);

  std::optional<Show> nextShow, reward;
  std::vector<ClipRef> currentClips;
  std::vector<std::string> currentEvents;
};

}  // namespace tumbo
