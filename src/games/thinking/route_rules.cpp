/*
 * Turns plain values into the route puzzles' decisions: storage key prefixes, themes, the map's
 * page and arrows, a route's cells, the bars that fill a gap, and the progress a finished level
 * leaves. Nothing here keeps state between calls, and chance comes in through `draw`, so equal
 * arguments and equal draws give equal results. Callers of the functions that return an optional
 * must handle nullopt.
 */
#include "games/thinking/route_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

namespace tumbo::thinking {
namespace {

constexpr int kBoardCells = 40;
constexpr int kFewestGaps = 3;

// Row n − 1 belongs to a bar of n squares, so the order of the rows is part of the data.
constexpr BarColors kBarColors[] = {
    {"#5dccfd", "#35B2FC"}, {"#fdb2ce", "#FD9FBE"}, {"#fcf9ef", "#E3D9B4"}, {"#9ba0f0", "#8B7AF9"},
    {"#ffe068", "#FECD58"}, {"#2bc979", "#2BA869"}, {"#ffc3b0", "#FFA58B"}, {"#54dcce", "#55BEB7"},
    {"#f290ff", "#7F8B8E"}, {"#9aa6a9", "#7F8B8E"},
};

struct Figures {
  int role, place;
};

// Splits the decimal figures: 21 gives role 2 and place 1, while 7 gives role 7 and place 0.
std::optional<Figures> FiguresOf(int digit) {
  if (digit <= 0) return std::nullopt;
  const std::string text = std::to_string(digit);
  return Figures{text[0] - '0', text.size() > 1 ? text[1] - '0' : 0};
}

}  // namespace

std::string RouteKeyPrefix(std::string_view webID, std::string_view versionName, std::string_view serverType) {
  if (serverType == "1") return fmt::format("{}{}135", webID, versionName);
  if (serverType == "0" || serverType == "2") return fmt::format("{}{}136", webID, versionName);
  return "";
}

// A level out of range takes the nearest theme: 0 reads the first entry, 9 the fourth.
std::string_view RouteLevelTheme(int level, bool testServer) {
  constexpr std::array<std::string_view, kRouteLevels> kTest{"135", "138", "139", "140"};
  constexpr std::array<std::string_view, kRouteLevels> kRelease{"136", "139", "140", "141"};
  return (testServer ? kTest : kRelease).at(std::clamp(level, 1, kRouteLevels) - 1);
}

std::array<std::string_view, 3> FirstLevelTopics(bool testServer) {
  if (testServer) return {"135", "136", "137"};
  return {"136", "137", "138"};
}

int OpeningPage(int cleared, int located, int levelNumber) {
  if (located >= 2 && located <= levelNumber) return located;
  return cleared >= 2 ? cleared : 1;
}

Arrows ArrowsAt(float stripX) {
  if (stripX <= kLastPageX) return {.back = true, .forward = false};
  return {.back = stripX < 0, .forward = true};
}

bool IsGapCell(const RouteStep& step) {
  const auto figures = FiguresOf(step.digit);
  return figures && figures->role % 2 == 0;
}

// For route 1, the digits 12, 11, 21 in list order have places 2, 1, 1 and sort to 11, 21, 12:
// path, gap, path, with one gap and one step before it.
Route PlanRoute(std::span<const RouteStep> stage, int route) {
  struct Entry {
    int key, place;
    bool gap;
  };
  std::vector<Entry> entries;
  for (const RouteStep& step : stage) {
    const auto figures = FiguresOf(step.digit);
    if (!figures || step.key < 0 || step.key >= kBoardCells) continue;
    if (figures->role == 2 * route) entries.push_back({step.key, figures->place, true});
    if (figures->role == 2 * route - 1) entries.push_back({step.key, figures->place, false});
  }
  std::ranges::stable_sort(entries, {}, &Entry::place);
  Route plan;
  for (const Entry& entry : entries) {
    // Counted before the next test, so the first gap is not itself a step before the gap. On a
    // route without gaps every cell counts as one.
    if (entry.gap) ++plan.gapCount;
    if (plan.gapCount == 0) ++plan.stepsBeforeGap;
    plan.cells.push_back(entry.key);
    plan.gaps.push_back(entry.gap);
  }
  return plan;
}

std::optional<Bars> DrawBars(int gap, const std::function<int(int, int)>& draw) {
  if (gap < kFewestGaps) return std::nullopt;
  Bars bars;
  bars.right1 = draw(1, gap - 1);
  bars.right2 = gap - bars.right1;
  // Here the right bars are 1 and 2 and the draw below could give only 1, so its loop would never
  // end.
  if (gap == kFewestGaps) {
    bars.wrong = kFewestGaps;
    return bars;
  }
  // Any gap of 4 or more leaves a wrong length of at most half the gap that neither right bar has.
  do {
    bars.wrong = draw(1, gap / 2);
  } while (bars.wrong == bars.right1 || bars.wrong == bars.right2);
  return bars;
}

float SquareSide(int allSquares) {
  constexpr int kMidFrom = 10, kSmallFrom = 14;
  if (allSquares < kMidFrom) return 150;
  return allSquares < kSmallFrom ? 120 : 110;
}

BarColors BarColor(int squares) {
  if (squares < 1 || squares > static_cast<int>(std::size(kBarColors))) return {};
  return kBarColors[squares - 1];
}

LevelEnd FinishLevel(std::optional<int> stored, int level, int passedLevel, const Levels& levels) {
  LevelEnd end;
  int cleared = stored.value_or(passedLevel);
  if (!stored) {
    end.globallevel = passedLevel;
  } else if (*stored < level) {
    // Only a level beyond the stored one is progress: replaying level 2 with 4 stored leaves the
    // key alone.
    end.globallevel = cleared = level;
  }
  // With 6 levels and 3 released, a cleared 3 stays at 3. The box level moves on even at the end
  // of the count.
  const bool opensNext =
      levels.released ? cleared < levels.count && cleared < *levels.released : cleared < levels.count;
  const bool opensBox = levels.boxAfter && cleared == *levels.boxAfter;
  end.currentlevel = opensNext || opensBox ? cleared + 1 : cleared;
  return end;
}

}  // namespace tumbo::thinking

namespace tumbo::thinking {

// The result holds indices into `keys`, not keys: with keys 4, 7, 9, two options and the answer 9,
// a draw of 0 turns {0, 1} into {2, 1}.
std::optional<std::vector<size_t>> ShownChoices(const std::vector<int>& keys, int optionNumber, int answer,
                                                const std::function<int(int, int)>& draw) {
  const size_t count = std::min(static_cast<size_t>(std::max(optionNumber, 0)), keys.size());
  const auto right = std::ranges::find(keys, answer);
  if (count == 0 || right == keys.end()) return std::nullopt;
  std::vector<size_t> shown(count);
  std::iota(shown.begin(), shown.end(), size_t{0});
  const size_t at = right - keys.begin();
  // Shuffled, the right choice may fall past those shown: every tap would then be wrong and asked again, and the
  // topic could never be done. It takes the place of one that is shown.
  if (at >= count) shown[draw(0, static_cast<int>(count) - 1)] = at;
  return shown;
}

}  // namespace tumbo::thinking
