#include "games/choice/sorting_rules.h"

#include <algorithm>
#include <limits>
#include <set>

#include "games/choice/multiple_rules.h"

namespace tumbo {
namespace {

// In half tiles.
constexpr float kMarginAboveAndBelow = 1.5f, kOuterMargin = 2;

int Count(const TileGroups& groups) { return static_cast<int>(groups[0].size() + groups[1].size()); }

// Positions count from 1. The smallest integer has no tile number below it, and names no tile either way.
int TileAt(int position) { return position == std::numeric_limits<int>::min() ? position : position - 1; }

bool IsTile(int tile) { return 0 <= tile && tile < kSortingTiles; }

}  // namespace

std::optional<SortingAnswer> ReadSortingAnswer(std::array<std::string_view, 4> lists, int tiles) {
  std::array<TileGroups, 2> phases;
  for (size_t i = 0; i < lists.size(); ++i) {
    // Pieces that are no whole numbers leave nothing to judge with.
    auto group = ParseAnswerList(lists[i]);
    if (!group) return std::nullopt;
    std::ranges::transform(*group, group->begin(), TileAt);
    phases[i / 2][i % 2] = *std::move(group);
  }
  const auto& [first, second] = phases;
  const bool leadsOn = Count(second) > 0;
  // After a second mistake in a first phase that leads on, its answer is laid out on the ten slots, the first area's
  // from slot 0 and the second's from slot 5: a tile that is not one of the ten, or a slot past them, cannot be shown.
  if (leadsOn && (first[1].size() > kSlotsPerArea || !std::ranges::all_of(first[0], IsTile) ||
                  !std::ranges::all_of(first[1], IsTile))) {
    return std::nullopt;
  }
  // The button is only ready with as many tiles placed as belong to an area, so a phase that needs more than there
  // are could never be confirmed. The second phase goes without the tiles of the first phase's second area.
  std::set<int> putAway;
  for (const int tile : first[1]) {
    if (0 <= tile && tile < tiles) putAway.insert(tile);
  }
  if (Count(first) > tiles || Count(second) > tiles - std::ssize(putAway)) return std::nullopt;
  return SortingAnswer{first, leadsOn ? std::optional(second) : std::nullopt};
}

bool IsAreaRight(const std::vector<int>& placed, const std::vector<int>& answer) {
  return answer.empty() || SameKeys(placed, answer);
}

bool IsComplete(const TileGroups& placed, const TileGroups& answer) { return Count(placed) == Count(answer); }

std::optional<int> AreaAt(Vec2 point, const std::array<Rect, 2>& areas, float halfTile) {
  for (int area = 0; area < 2; ++area) {
    const Vec2 low = areas[area].min - Vec2(area == 0 ? kOuterMargin : 0, kMarginAboveAndBelow) * halfTile;
    const Vec2 high = areas[area].max() + Vec2(area == 1 ? kOuterMargin : 0, kMarginAboveAndBelow) * halfTile;
    if (low.x < point.x && point.x < high.x && low.y < point.y && point.y < high.y) return area;
  }
  return std::nullopt;
}

Drop DropTile(TileGroups& placed, int tile, std::optional<int> area, std::optional<int> slot) {
  const auto takeOut = [&] {
    for (auto& group : placed) std::erase(group, tile);
  };
  if (!area) {
    takeOut();
    return Drop::Outside;
  }
  std::vector<int>& group = placed.at(*area);
  if (slot) {
    const int occupant = group.at(*slot);
    if (occupant == tile) return Drop::Unchanged;
    takeOut();
    std::ranges::replace(group, occupant, tile);
    return Drop::Replaced;
  }
  if (group.size() == kSlotsPerArea) return Drop::AreaFull;
  if (std::ranges::count(group, tile) > 0) return Drop::Unchanged;
  takeOut();
  group.push_back(tile);
  return Drop::Placed;
}

}  // namespace tumbo
