// The map's pictures by page and edition: edition 6 has a set for each range of ten levels, editions 7 to 9 a set for
// each month, and the sixth page uses the level-range set in every edition.
#pragma once

#include "assets/preloaded_art.h"

namespace tumbo::logicfour {

struct PageSet {
  Sprite PreloadedArt::* background;
  Sprite PreloadedArt::* path;
  Sprite PreloadedArt::* arrow;  // Null where the page keeps the arrows it has.
  PreloadedArt::LevelIcons PreloadedArt::* open;
  PreloadedArt::LevelIcons PreloadedArt::* passed;
  std::string_view name;   // The background's, as the page's routine logs it.
  bool levelRange = true;  // Of the level-range family, or of the month family.
};

// Null for an edition without pictures on that page (1 to 6).
const PageSet* PageSetOf(std::string_view edition, int page);
// The guide level's pictures, not yet played and passed; null for an edition without any.
Sprite PreloadedArt::* GuideOpen(std::string_view edition);
Sprite PreloadedArt::* GuidePassed(std::string_view edition);

}  // namespace tumbo::logicfour
