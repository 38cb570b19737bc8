// Which file fills which field of the preload cache, and when.
#pragma once

#include <string>
#include <vector>

#include "assets/preloaded_art.h"

namespace tumbo {

class Main;

enum class PreloadSet {
  // Shipped with the module: pictures under the streaming root, bundles under the animation root.
  Common,
  Phase1,
  Phase2,
  Phase3,
  Phase4,
  BookShelf,
  PictureBook,
  ThinkingMap,
  LogicalThinkingReturn,
  // Downloaded: under the folder that their package was unpacked into.
  LogicalThinkingList,
  LogicalThinkingGame,
  CharacterTest,
};

inline bool IsDownloaded(PreloadSet set) { return set >= PreloadSet::LogicalThinkingList; }

inline constexpr Insets kStandardBorder{.left = 40, .bottom = 40, .right = 40, .top = 42};
inline constexpr char kActionSkeleton[] = "action_SkeletonData";

struct PictureRow {
  Sprite PreloadedArt::* field;
  std::string file;
  Insets border = kStandardBorder;
  bool pointFilter = false;
};

struct NumberedRow {
  PreloadedArt::NumberedSprites PreloadedArt::* field;
  std::string pattern;  // "{}" stands for the slot.

  std::string File(size_t slot) const;
};

struct SkeletonRow {
  SkeletonRef PreloadedArt::* field;
  std::string file;
  std::string asset = kActionSkeleton;
  PreloadedArt::Clips PreloadedArt::* clips = nullptr;  // Takes the bundle's sounds.
};

// Rows that load together. A set goes through its groups in order and tests each one's condition as it gets there.
struct PreloadGroup {
  PreloadSet set;
  bool (*when)(const Main&) = nullptr;
  std::vector<PictureRow> pictures;
  std::vector<NumberedRow> numbered;
  // Makes the skeletons a chain: the first waits until this field is filled, and each further one for the one before.
  SkeletonRef PreloadedArt::* chainAfter = nullptr;
  std::string note;  // For the log.
  std::vector<SkeletonRow> skeletons;
};

const std::vector<PreloadGroup>& PreloadTable();

// Each phase serves only some kinds of run. The other sets serve all.
bool ServesThisRun(PreloadSet set, const Main& main);

}  // namespace tumbo
