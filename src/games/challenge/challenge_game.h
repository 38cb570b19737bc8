// The challenge race against the mascot, the scene "BigChallengeFive": the day's picture questions, a ship each over a
// scrolling sky, a cell a question under each portrait, rewards for runs and milestones, and the result.
//
// The class has three files: the set-up up to the start (challenge_game.cpp), one question and the tap on it
// (challenge_questions.cpp), and the counting, rewards and result (challenge_race.cpp).
#pragma once

#include <map>

#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/graphics/text.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/video/video_player.h"
#include "games/challenge/challenge_rules.h"

namespace tumbo {

// An option of a question: its frame, its picture, the answer colour and the sign.
class challengeOption : public SingletonBaseUI<challengeOption> {
 public:
  Handle<Image> bgRect, maskRect, mainImg, checkmarkImg, resultImg;

 protected:
  void OnStart() override;

 private:
  Routine Dress();
};

// The frame of a question's main picture.
class challengeMainImg : public SingletonBaseUI<challengeMainImg> {
 public:
  Handle<Image> mainImgFrameRect, bgRect, maskRect, checkmarkRect, mainImg;

 protected:
  void OnStart() override;

 private:
  Routine Dress();
};

// A reward that plays after a question: when, in which view, with which sound and animation.
struct RaceReward {
  int trigger = 0;
  Handle<SkeletonView> view;
  std::string clip;
  std::string_view animation;
};

class challengeGame : public SingletonBaseUI<challengeGame> {
 public:
  // One template of the question area, as the builder made it.
  struct Panel {
    Handle<Node> panel;
    Handle<Node> optionParent;
    Handle<Layout> layout;
    Handle<Image> mainImg;
  };

  Handle<Node> GameCanvas, bgMove, gameArea, Subjectbg, GuideVideoMask, guideVideoBg, starcountImg, gameparent,
      btnparents, transitionMask, RayCastMask, topmask, belowmask, leftmask, rightmask, bgmask, VSbg;
  Handle<Image> bg1, bg2, bg3, subjectImage, titleImg, headJW, headUser, UserHeadframe, JWmask, Usermask, nickbgjw,
      nickbgUser, JWprogressbg, Userprogressbg, VSimg, ReturnBtn, endMask, guideVideoImage, starcountImage;
  Handle<Button> VideostarGame, returnButton, speakerButton;
  Handle<VideoPlayer> guideVideoplay;
  Handle<Text> JWnicknametxt, Usernicknametxt, titlecountText;
  Handle<SkeletonView> Skeleton_JW, Skeleton_User, Skeleton_starJW, Skeleton_starUser, Skeleton_sounds,
      Skeleton_fireworks, Skeleton_ribbon, Skeleton_gameend;
  std::array<Panel, std::size(challenge::kTemplates)> panels;

  // The race, question by question.
  int QuesNumindex = 0, Questrueindex = 0;
  int truenumJW = 0;
  std::vector<std::string> JWanswerList;
  int ischangeques = 1;
  bool iswrongOnce = false, isclickfeek = false, istitleCount = false;
  int titltcounttime = 0;
  float titleCount = 0;
  std::string isCountdownon, isCountdownshow;
  bool isgameload = false, isbgmove = false;
  float bgspeed = 1;
  int Continuouscorrectindex = 0;
  std::vector<RaceReward> streakRewards, progressRewards;
  std::string topicId;
  std::string commonKey;
  JsonList<model::Challengeresult> challengeresultList;
  std::vector<std::map<std::string, std::string>> resultCacheList;
  std::string myJsonToApp;
  bool isgameEndSpine = false;
  Sprite right, wrong;
  Color right_Color, wrong_Color, option_Color;
  float ratio = 1, ratioPhone = 1;

  // The question on show.
  std::vector<Handle<Node>> option;
  Handle<challengeOption> optionSrc;
  std::array<bool, challenge::kMaxOptions> ischoicesprlist{};
  Handle<Image> Userprogres, JWprogress;
  int shownTemplate = -1;

  // The set-up has shown the first question, and has set its buttons and names.
  bool resourcesReady = false, filesReady = false, guideOver = false;

  // The screen's own adaptation: the play area and the masks round it.
  void AdaptationPhoneAndPad();

  // The question half.
  void LoadGametemplate();
  void OnOptionTap(int index);

  // The race half.
  void starappear();
  void ProgressChange();
  Routine answerCorrect();
  void answerWrong();
  void questionProgressAnim();
  void GameFinishEnd();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  // Set-up.
  Routine gameResDownload();
  Routine Resgamefile();
  void getnetworkAata();
  void answerIntervalJW();
  Routine scheduleAndconnectedpair();
  Task<Handle<SkeletonView>> RewardView(std::string package, std::string asset, std::string name);
  Routine NoviceguideVedio();
  void guideVideoPlayEnd();
  Routine guideFinish(float times);
  Routine gameloadEnd();
  Routine LoadView(std::string package, Handle<SkeletonView> view, bool prepare);
  Routine AudioOver(float time);
  void PlayNarration();

  // Questions.
  Routine InsOptions(const challenge::Template& look, Panel panel);
  void topicResDownload(Handle<Image> mainPicture);
  void LoadPicture(const FileRecord& file, Handle<Image> image);

  // Race.
  void StarGameFun();
  void OnReturn();
  void OnSpeaker();
  void QuesInits();
  Routine CountdownEnd();
  Routine answerWrongThen(challenge::Mode mode, bool counted);
  Routine answerJW();
  Routine StarGet(Handle<SkeletonView> star);
  Routine NextGame(Handle<SkeletonView> feekanim, float durationtime);
  Routine PlayReward(RaceReward reward);
  Routine Answertimestat();
  Routine Outcome();
  Routine gameEndSpine(float times, std::string appearName, std::string idleName);
  Routine submitStarNum();
  Routine EndScene(float audio);
  void Reopen();
  void QuestionRecord(int number) const;
  // A behaviour record of the race: the fields that all three kinds share, and those that tell them apart.
  void RaceRecord(std::string elementPath, std::string element4, std::string desc, std::string behaviour) const;
  void NextOrFinish();
  // Plays a sound of the settings once, and gives its length once it has started: 0 when it cannot be had.
  Task<float> PlayTimed(std::string path);

  Tween wrongShake;
};

// Registers the list and the race, with the option templates.
void RegisterChallenge();

}  // namespace tumbo
