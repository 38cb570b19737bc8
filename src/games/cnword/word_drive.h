// The driving word game of both parks: the mascot's car drives along a road of two or three lanes, and the child steers
// it into the cards that show the word it has just heard. Each right card pays out coins and a short burst of speed;
// at the end of the road the car drives off, and the share of right cards gives the stars.
#pragma once

#include "core/model/content_records.h"
#include "core/screen.h"
#include "engine/graphics/image.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"
#include "games/cnword/drive_road.h"
#include "games/cnword/word_park.h"

namespace tumbo {

class Button;
class Text;
class VideoPlayer;
class MainGameWordDrive;

namespace cnword {

// Whether the question and level hold all that a drive needs.
bool DrivePlayable(const QuesContent& question, const QuesContent& level);

}  // namespace cnword

// A word card on the road. It tells the game when the car runs into it.
class TriggerCarDrive : public SingletonBaseUI<TriggerCarDrive> {
 public:
  Handle<SkeletonView> Skeleton_coins;
  Handle<Text> wordtxt;
  Handle<Image> picture;
  Handle<MainGameWordDrive> worddrive;
  std::string key;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

class MainGameWordDrive : public ScreenBase {
 public:
  const cnword::WordPark& park;

  Handle<Node> bgparent, initialpage, mainpage, gameparent, optionParent, RayCastMask, wordcard;
  Handle<Node> topmask, belowmask, leftmask, rightmask;
  Handle<Image> bg1, bg2, bg3, bg4, bg4Mask, initialbg, thumkuang, wordcardImage, countimg;
  Handle<VideoPlayer> VideoplayRawImg;
  Handle<Text> describeText, cardtext, counttime;
  Handle<Button> btn_letgo, btn_Upward, btn_down, ReturnBtn, soundButton;
  Handle<SkeletonView> Skeleton_bg1, Skeleton_bg2, Skeleton_bg3, Skeleton_bg4, Skeleton_feedback, Skeleton_settlement;
  Handle<SkeletonView> Skeleton_sounds;

  float drivespeed = 0;
  std::vector<Handle<TriggerCarDrive>> option;
  model::Wordoptionlist target;  // Entry 0 of the question's right words.
  float ratio = 1;
  float movex = 0;
  cnword::LaneHeights lanes;
  float laneTarget = 0;  // The height the car is steering to.
  float Lanetime = 0;
  cnword::DriveRoad road;
  bool ismove = false;
  bool isDestroy1 = false, isDestroy2 = false;

  WordLevelProgress& Progress() const { return park.Progress(); }
  // Gives `view` the skeleton `asset` of the question's bundle `bundle`; the cards ask for their coins with it. Without
  // it the game stops behind the error dialog and this gives false.
  bool getABPack(std::string_view bundle, std::string_view asset, SkeletonView& view);
  void ExecuteUIEvent(UIEventCode eventCode, const EventData& data) override;

 protected:
  explicit MainGameWordDrive(const cnword::WordPark& park) : park(park) {}
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  int playing = 0;
  bool introOver = false, ended = false, quitting = false;

  void AdaptationPhoneAndPad();
  void Initdata();
  // How far the road scrolls before the car drives off, in the screen's pixels.
  float RoadLength() const;
  Routine Resgamefile();
  void PlaytitltSound();
  Routine CountTime(float seconds);
  void InitCountEnd();
  void InsOptions();
  Routine StartGameInits();
  Routine CountDown();
  // Plays the sound and goes on when it has ended; one that cannot be loaded ends at once.
  Routine PlayToEnd(std::string path);
  void StartGame();
  void Steer(bool up);
  void RoadEnd();
  Routine ChoiceTrigger(Handle<TriggerCarDrive> card);
  void DriveGameEnd();
  Routine GetStarNum(Playback settlement);
  void ShowBackground(const Handle<Image>& image, int index, bool border = false);
};

class MainGameWordDrive1 : public MainGameWordDrive {
 public:
  MainGameWordDrive1() : MainGameWordDrive(cnword::kFirstPark) {}
};

class MainGameWordDriveV2 : public MainGameWordDrive {
 public:
  MainGameWordDriveV2() : MainGameWordDrive(cnword::kRevampedPark) {}
};

// The canvas of the game, for the word-game scene of `park`.
Handle<Node> BuildDriveCanvas(Builder scene, const cnword::WordPark& park);
void BuildWordOptionDrive(Builder root);

}  // namespace tumbo
