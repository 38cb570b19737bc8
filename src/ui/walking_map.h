// The walking map of a theme: six levels along a path and a treasure box, the mascot at the level it has reached, a
// reward and a walk for each level passed. The letter, pinyin and first thinking maps are rows of one table.
#pragma once

#include <array>

#include "assets/preloaded_art.h"
#include "core/screen.h"
#include "core/sound_enum.h"
#include "engine/skeleton/skeleton_view.h"
#include "engine/ui/builder.h"

namespace tumbo {

class LetterAudio;
class AdvertStrip;

// Where the level icons stand along the path, the box last, and where the mascot stands at each: beside its stop, not
// over it. In the design's units from the map's middle.
struct MapStops {
  std::array<Vec2, 7> icons, stands;
};

struct MapTheme {
  std::string_view scene;
  std::string_view family;  // The theme whose pause window and loader serve it.
  // A level's own animated icon; none where the map's art shows the levels and the buttons lie over it.
  std::array<SkeletonRef PreloadedArt::*, 6> levels;
  // Animated scenery, each looping its first animation, and the treasure that shows a cleared level's reward.
  std::vector<SkeletonRef PreloadedArt::*> scenery;
  SkeletonRef PreloadedArt::* treasure;
  const MapStops& stops;
  std::string_view downloadFolder;  // Emptied on entry under the older loader.
  std::string_view gameName;        // In the behaviour records: "字母游戏".
  // The game after the airship follows the level's sub-type, and not its button.
  bool airtogameBySubType = false;
  // A level of the unreleased month does not open as the next one.
  bool monthGatesNextLevel = false;
  // The map lies in a list that the child can drag sideways; else it stands still, at the screen's middle.
  bool scrolls = false;
  bool advertStrip = false;
  // The strip's own size follows the screen's width, and a guest's touch leads nowhere; else the strip is scaled, and
  // every child may follow it.
  bool advertForMembers = false;
  // The thinking map: each level is three themes of thinking topics, and its progress in the run is TinkingControl's.
  bool thinking = false;
  std::string_view idle = "idle";         // The mascot at rest.
  std::string_view ribbon = "animation";  // The ribbon's one animation.
  SoundEnum ribbonSound = SoundEnum::gamelist_caidai;
  // The treasure's skin for each cleared level.
  std::array<std::string_view, 6> rewards{"ditu", "zhinanzhen", "beibao", "wangyuanjing", "yaoshui", "yaoshi"};
};

extern const MapTheme kLetterMap, kPinyinMap, kThinkingMap;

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
// The three themes of a thinking level, 1 to 6; none for an edition that has no table of its own.
std::optional<std::array<std::string_view, 3>> ThinkingThemes(int level, std::string_view serverType,
                                                              std::string_view versionName, std::string_view themeId);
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
  Handle<ScrollView> scrollView;  // Only on a map that scrolls.
  std::array<Handle<SkeletonView>, 6> levelViews;
  Handle<SkeletonView> treabox, tumbo, paopao0_Skeleton, baowu_Skeleton, caidai_Skeleton;
  std::vector<Handle<SkeletonView>> scenery;
  Handle<Node> caidaiMask;
  std::vector<Handle<SkeletonView>> UnlockSkeletionList, XuanwoSkeletionList;
  std::array<Vec2, 7> pointposlist;
  Handle<Node> integralParent;
  Handle<Text> txt_integral;
  Handle<Image> bg, listbg, luxian;
  Handle<Button> btn_return, btn_shop;
  Handle<LetterAudio> audiosounds;
  Handle<AdvertStrip> ad;
  ClipRef bgsound, level1Sound, jiesuoSound, weikaifangSound, thinktiplistSound;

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
  // A level the store keeps, which may be spoiled: past either end of the map, it counts as that end.
  int StoredLevel(std::string_view name, int last) const;
  // The run's progress and the levels of the map, by theme.
  int& RunLevel() const;
  bool RunFinished() const;
  const std::vector<TestDetails>& Levels() const;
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
  Routine levelAfter(int sub);
  void SetThinkThemeId(int level);
  void ReportLevelTap(int level);
  Routine EnterLevel(int level);
  void Stand(SkeletonView& view, bool loopIdle2);
};

class PhoneticLevelList : public gamelevelistMain {
 public:
  using gamelevelistMain::gamelevelistMain;
};

class ThinkingGameList : public gamelevelistMain {
 public:
  using gamelevelistMain::gamelevelistMain;
};

void BuildWalkingMap(Builder scene, const MapTheme& theme);

}  // namespace tumbo
