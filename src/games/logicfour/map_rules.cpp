/*
 * Turns the child's counts into decisions for the level map and keeps no state between calls. From
 * shifts the server's numbers into a MapProgress, which the other functions only read: EntryPage
 * combines two page searches, DrawPage fills a whole PageDrawing, and the page turns and the entry
 * story compare progress with the page at hand. Pages are passed as their highest level, 10 to 60,
 * while the inner searches count them 1 to 6.
 */
#include "games/logicfour/map_rules.h"

#include <algorithm>

#include "engine/base/log.h"

namespace tumbo::logicfour {
namespace {

constexpr int kPages = 6;

// The lower bound is needed because 0, the value before any page was shown, also divides by ten.
bool IsPage(int page) { return page % kIconsPerPage == 0 && page >= kIconsPerPage && page <= kPages * kIconsPerPage; }

// Whether page k may be chosen for the child's current level; the re-entry rule is stricter on the last two.
bool PageFits(int k, int n, int m, bool reentry) {
  switch (k) {
    case 1:
      return n >= 2 && m >= 10;
    case 2:
      return n > 11 && m > 19;
    case 3:
      return n > 21 && m > 29;
    case 4:
      return n > 31 && m > 39;
    case 5:
      return reentry ? n >= 42 && n <= 51 && m > 49 : n > 41 && m > 49;
    case 6:
      return reentry ? n >= 52 && n <= 61 && m > 59 : n >= 52 && n <= 61 && m >= 60;
    default:
      return false;
  }
}

// The first page, from the candidates that the passed count leaves, that fits.
std::optional<int> CurrentLevelPage(const MapProgress& progress, bool reentry) {
  const int p = progress.mainPassLevel, n = progress.levelNumber, m = progress.lockLevelMAX;
  int first = 0;
  if (reentry && p < 12) {
    if (PageFits(1, n, m, true)) return 1;
    first = 2;
  } else if (p <= 21) {
    first = 2;
  } else if (p <= 61) {
    // p is the unshifted count here, so each page's range ends one later than its last level: 22
    // to 31 give 3, 32 gives 4 and 61 gives 6.
    first = (p - 2) / kIconsPerPage + 1;
  } else {
    return std::nullopt;
  }
  for (int k = first; k <= kPages; ++k) {
    if (PageFits(k, n, m, reentry)) return k;
  }
  return std::nullopt;
}

std::optional<int> BoundaryPage(const MapProgress& progress) {
  const int n = progress.levelNumber, m = progress.lockLevelMAX, p = progress.mainPassLevel;
  const auto between = [p](int low, int high) { return p >= low && p <= high; };
  // The page whose ten levels hold p, looked for from 2 to `upTo`, and 1 when none does: with upTo
  // 4, p = 25 gives 3, but 7 and 45 give 1.
  const auto byTens = [&](int upTo) {
    for (int k = 2; k <= upTo; ++k) {
      if (between(kIconsPerPage * (k - 1) + 1, kIconsPerPage * k)) return k;
    }
    return 1;
  };
  if (n >= 52 && m == 60) {
    // Having just finished a page, the child belongs on the next one, as with the shorter lists.
    if (p == 21 || p == 31 || p == 41 || p == 51) return std::max(1, (progress.currLevel() + 9) / kIconsPerPage);
    return std::nullopt;
  }
  // The list lengths are tested from long to short, and each line counts on the ones above having
  // returned.
  if (n >= 42 && m == 50) return n >= 51 && between(41, 51) ? 5 : byTens(4);
  if (n >= 41) return between(31, 41) ? 4 : byTens(3);
  if (n >= 32) return byTens(3);
  if (n >= 22) return n == 31 && between(21, 31) ? 3 : byTens(2);
  return 2;
}

}  // namespace

MapProgress MapProgress::From(int levelNumber, int passedLevel, int locatedLevel) {
  // Both 0 and 1 shift to 0, so only mainPassLevel still tells them apart. From(61, 31, 31) gives
  // M = 60, p = 30 and P = 31.
  return {.levelNumber = levelNumber,
          .lockLevelMAX = levelNumber - 1,
          .passLevel = passedLevel > 0 ? passedLevel - 1 : passedLevel,
          .locatLevel = locatedLevel > 0 ? locatedLevel - 1 : locatedLevel,
          .mainPassLevel = passedLevel};
}

int MapProgress::currLevel() const { return std::min(locatLevel, lockLevelMAX); }

PageChoice EntryPage(const MapProgress& progress, int shown, bool isCurrScene) {
  PageChoice choice{shown, {}};
  // Each call replaces the page but adds a background, so the last choice wins while earlier
  // backgrounds still start. From(61, 31, 31) on its current page chooses 30 twice and lists it
  // twice.
  const auto choose = [&choice](int k) {
    choice.page = k * kIconsPerPage;
    choice.backgrounds.push_back(choice.page);
  };
  const int n = progress.levelNumber, m = progress.lockLevelMAX, p = progress.passLevel;
  if (n < 11) return choice;
  const bool later = p > 10 || (p == 10 && n > 11);
  if (!later && shown == 0) {
    choose(1);
    return choice;
  }
  if (later && m < 11) return choice;
  if (!isCurrScene) {
    if (IsPage(shown)) choice.backgrounds.push_back(shown);
    return choice;
  }
  if (const auto page = CurrentLevelPage(progress, !later)) choose(*page);
  if (later) {
    if (const auto page = BoundaryPage(progress)) {
      choose(*page);
      constexpr const char* kBoundaries[] = {"临界点 20", "临界点 30", "临界点 40", "临界点 50"};
      // Page 1 is taken out first, since its index would be -1; page 6 gives 4, one past the last
      // text, and logs nothing.
      if (*page == 1) {
        Log("非临界点 10");
      } else if (*page - 2 < std::ssize(kBoundaries)) {
        LogError("{}", kBoundaries[*page - 2]);
      }
    }
  }
  return choice;
}

PageDrawing DrawPage(const MapProgress& progress, int page, bool isCurrScene, bool passedIsZero) {
  PageDrawing drawing;
  const int curr = progress.currLevel(), p = progress.passLevel, n = progress.levelNumber;
  if (page == kIconsPerPage) {
    drawing.next = p >= kIconsPerPage && n >= 12;
  } else if (IsPage(page)) {
    drawing.previous = true;
    drawing.next = p >= page && n >= page + 2;
  }
  // The current icon's index on its page: level 25 gives 4. Level 30 gives -1, which the loop
  // turns into 10 if p is a multiple of ten, so the whole page counts as passed, or else into 9,
  // which leaves the last icon open.
  int level = (curr - kIconsPerPage) % kIconsPerPage - 1;
  for (int i = 0; i < kIconsPerPage; ++i) {
    if (level == -1) level = (p - kIconsPerPage) % kIconsPerPage == 0 ? kIconsPerPage : kIconsPerPage - 1;
    bool passed = !isCurrScene;
    // The test for 0 is needed because a child on the guide with p = 0 also ends up with level 10,
    // and icons would show as passed.
    if (isCurrScene && page == kIconsPerPage) passed = i < curr - 1 || (i >= 1 && curr != 0 && level == kIconsPerPage);
    if (isCurrScene && page > kIconsPerPage) passed = i < level;
    drawing.icons.push_back(passed ? IconState::Passed : IconState::Open);
  }
  drawing.touchable.assign(kIconsPerPage, false);
  drawing.markers.assign(kIconsPerPage, false);
  if (curr > kIconsPerPage && n > 11) {
    for (int i = 0; i < kIconsPerPage; ++i) drawing.touchable[i] = drawing.markers[i] = !isCurrScene || i <= level;
    drawing.markers[0] = false;
    if (isCurrScene) drawing.arrow = curr == progress.lockLevelMAX ? kIconsPerPage : level;
    // Must follow the clearing of marker 0, which the first page alone shows again.
    if (page == kIconsPerPage) drawing.guideIcon = drawing.markers[0] = drawing.guidePassed = true;
    return drawing;
  }
  drawing.guideIcon = true;
  drawing.guideArrow = passedIsZero;
  if (curr < 1) {
    drawing.handlers = drawing.arrowsHidden = false;
    return drawing;
  }
  if (!passedIsZero) {
    for (int i = 0; i < curr && i < kIconsPerPage; ++i) drawing.touchable[i] = drawing.markers[i] = true;
    drawing.arrow = std::min(curr - 1, kIconsPerPage);
  }
  drawing.guidePassed = true;
  return drawing;
}

int LevelOfClick(int currLevel, int page, int index) {
  // Beyond level 10 the page counts: icon 4 on page 30 opens 4 + 30 - 9 = 25.
  return currLevel < 11 ? index + 1 : index + page - (kIconsPerPage - 1);
}

std::optional<PageTurn> NextPage(const MapProgress& progress, int page, bool isCurrScene) {
  const int m = progress.lockLevelMAX, n = progress.levelNumber;
  if ((progress.passLevel >= m && m + 1 < n && isCurrScene) || (page >= m && m + 1 < n)) return std::nullopt;
  const int next = page + kIconsPerPage, curr = progress.currLevel();
  return PageTurn{next, page < curr && curr <= next};
}

PageTurn PreviousPage(const MapProgress& progress, int page) {
  // The unshifted count decides here, so with 31 passed a turn back from 40 to 30 is a preview, as
  // 31 lies outside 21 to 30.
  const int before = page - kIconsPerPage, p = progress.mainPassLevel;
  const bool current = p == 0 ? before >= 0 && before <= kIconsPerPage : before - 9 <= p && p <= before;
  return {before, current};
}

std::optional<int> StoryOfEntry(const MapProgress& progress, int page, bool previewMode) {
  if (previewMode) return page / kIconsPerPage;
  const int p = progress.passLevel, n = progress.levelNumber, m = progress.lockLevelMAX;
  if (p < 0 || p > 60) return 1;
  // p = 60 would make block 6, so it is held at 5 and leads to story 6. With p = 25 the block is
  // 2, and story 3 needs a list of at least 22.
  const int block = std::min(p / kIconsPerPage, 5);
  if (block == 0) return 1;
  // A block's story comes only once the list holds that block's levels.
  if (n < block * kIconsPerPage + 2 || m == block * kIconsPerPage) return std::nullopt;
  return block + 1;
}

}  // namespace tumbo::logicfour
