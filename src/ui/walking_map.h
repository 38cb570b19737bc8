// The walking map of a theme: six levels along a path and a treasure box, the mascot at the level it has reached, a
// reward and a walk for each level passed. The letter and pinyin maps are rows of one table.
#pragma once

#include <array>

#include "assets/preloaded_art.h"
#include "core/screen.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"

namespace tumbo {

class LetterAudio;
class AdvertStrip;

struct MapTheme {
  std::string_view scene;
  std::string_view family;  // The theme whose pause window and loader serve it.
  std::array<SkeletonRef PreloadedArt::*, 6> levels;
  std::string_view downloadFolder;  // Emptied on entry under the older loader.
  std::string_view gameName;        // In the behaviour records: "字母游戏".
  // The game after the airship follows the level's sub-type, and not its button.
  bool airtogameBySubType = false;
  // A level of the unreleased month does not open as the next one.
  bool monthGatesNextLevel = false;
  bool advertStrip = false;
};

extern const MapTheme kLetterMap, kPinyinMap;

// What a map works out from the progress; plain rules, apart for tests.
namespace map_rules {
inline constexpr int kMaxLevel = 6, kTreasureBox = 7;
inline constexpr int kUnreleasedMonth = 299909;

struct Progress {
  int entries = 0;              // Levels in the list.
  int levelNumber = 0;          // Levels released to this child.
  bool nextUnreleased = false;  // The list's entry after the cleared one is of the unreleased month.
};
// Whether passing `cleared` levels opens the next position (7 is the treasure box).
bool NextLevelOpens(int cleared, const Progress& progress);
// The mascot's level after `cleared` levels.
int LocatedAfter(int cleared, const Progress& progress);
// How many of the lock bubbles of levels 2 to 6 and the box are hidden, counted from level 2.
int BubblesHidden(bool ismove, int cleared, int located, const Progress& progress);
}  // namespace map_rules

class gamelevelistMain : public SingletonBaseUI<gamelevelistMain> {
 public:
  explicit gamelevelistMain(const MapTheme& theme) : theme(theme) {}

  const MapTheme& theme;
  int Maxlevel = map_rules::kMaxLevel;
  int ClearedLevel = 0, CurrentPosLevel = 0;
  bool ismove = false;
  std::vector<std::string> anisskin;
  std::vector<std::string> anis;
  int curr_Index = 0;

  Handle<Node> mapRoot, RayCastMask, baowuimg;
  Handle<ScrollView> scrollView;
  std::array<Handle<SkeletonView>, 6> levelViews;
  Handle<SkeletonView> treabox, tumbo, paopao0_Skeleton, baowu_Skeleton, caidai_Skeleton;
  Handle<SkeletonView> Skeleton_shu, Skeleton_shanbao, Skeleton_xiaoren;  // Scenery.
  std::vector<Handle<SkeletonView>> UnlockSkeletionList, XuanwoSkeletionList;
  std::array<Vec2, 7> pointposlist;
  Handle<Text> txt_integral;
  Handle<Image> bg, listbg, luxian;
  Handle<Button> btn_return, btn_shop;
  Handle<LetterAudio> audiosounds;
  Handle<AdvertStrip> ad;
  ClipRef bgsound, level1Sound, jiesuoSound, weikaifangSound;

  // A level (0 to 5) or the box (6).
  Routine OnClick(int num);
  // Another layout: the scroll view takes the scale that makes the backdrop cover the screen, and the list scrolls
  // only when it is clearly wider than the screen.
  void AdaptationPhoneAndPad();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  std::string Key(std::string_view name) const;
  map_rules::Progress ProgressNow() const;
  bool LevelClosed(int level) const;

  Routine LoadSource();
  void TumboWalkPos();
  void FirstEntry();
  void BackFromLevel();
  void FirstLevelUnlock();
  void UnlockSkeletionClose();
  void TumboMove();
  Routine JiesuoSkeletion();
  void BaowuAnimPlay();
  void OpenBox();
  void PlaceMascot(int point);
  void ShowPoint(int point);
  Routine levelAfter(int sub);
  void ReportLevelTap(int level);
  Routine EnterLevel(int level);
  void Stand(SkeletonView& view, bool loopIdle2);
};

class PhoneticLevelList : public gamelevelistMain {
 public:
  using gamelevelistMain::gamelevelistMain;
};

void BuildWalkingMap(Builder scene, const MapTheme& theme);

}  // namespace tumbo
