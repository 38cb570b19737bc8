// How the level map reads the child's progress: which page it opens on, how each icon looks, which icons can be
// touched, where the arrow points and which level a touch opens. Plain functions over the numbers the map keeps.
#pragma once

#include <optional>
#include <vector>

namespace tumbo::logicfour {

inline constexpr int kIconsPerPage = 10;

// The numbers the map derives from the list reply.
struct MapProgress {
  int levelNumber = 0;    // N: the list's entries, the guide included.
  int lockLevelMAX = 0;   // M: the number of the last level.
  int passLevel = 0;      // p: the levels passed.
  int locatLevel = 0;     // where the child stands.
  int mainPassLevel = 0;  // P: the server's passedLevel itself.

  static MapProgress From(int levelNumber, int passedLevel, int locatedLevel);
  // The current level: 0 is the guide.
  int currLevel() const;
};

// The page the map opens on, and the pages whose backgrounds that choice starts. `shown` is the page shown last (0
// before any), and `isCurrScene` whether it held the current level.
struct PageChoice {
  int page;  // As its highest level: 10 to 60.
  std::vector<int> backgrounds;
};
PageChoice EntryPage(const MapProgress& progress, int shown, bool isCurrScene);

enum class IconState { Open, Passed };

// Everything the drawing of a page decides.
struct PageDrawing {
  bool previous = false, next = false;
  std::vector<IconState> icons;  // Ten of them.
  std::vector<bool> touchable;   // The same.
  std::vector<bool> markers;     // The path markers that show.
  std::optional<int> arrow;      // The arrow that bobs; kIconsPerPage stands for the page-end arrow.
  bool guideIcon = false, guideArrow = false, guideTouchable = true, guidePassed = false;
  bool handlers = true;      // Whether the level icons react at all.
  bool arrowsHidden = true;  // Whether the level arrows are hidden first, or stay as they are.
};
PageDrawing DrawPage(const MapProgress& progress, int page, bool isCurrScene, bool passedIsZero);

// The level opened by a touch on the guide (0) or on icon i (i + 1): its CurrQuesIndex.
int LevelOfClick(int currLevel, int page, int index);

// The page a turn leads to, and whether it is the current one or a preview.
struct PageTurn {
  int page;
  bool isCurrScene;
};
std::optional<PageTurn> NextPage(const MapProgress& progress, int page, bool isCurrScene);
PageTurn PreviousPage(const MapProgress& progress, int page);

// The story the map plays by itself on entry, if any: 1 to 6.
std::optional<int> StoryOfEntry(const MapProgress& progress, int page, bool previewMode);

}  // namespace tumbo::logicfour
