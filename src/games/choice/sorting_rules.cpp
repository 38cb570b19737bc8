#include "games/choice/sorting_rules.h"

#include <algorithm>

#include "games/choice/multiple_rules.h"

namespace tumbo {
namespace {

// In half tiles.
constexpr float kMarginAboveAndBelow = 1.5f, kOuterMargin = 2;

int Count(const TileGroups& groups) { return static_cast<int>(groups[0].size() + groups[1].size()); }

std::optional<std::vector<int>> ReadGroup(std::string_view list, int tiles) {
  auto group = ParseAnswerList(list);
  if (!group || group->size() > kSlotsPerArea) return std::nullopt;
  for (int& position : *group) {
    if (position < 1 || position > tiles) return std::nullopt;
    --position;
  }
  return group;
}

}  // namespace

std::optional<SortingAnswer> ReadSortingAnswer(std::array<std::string_view, 4> lists, int tiles) {
  std::array<TileGroups, 2> phases;
  for (size_t i = 0; i < lists.size(); ++i) {
    const auto group = ReadGroup(lists[i], tiles);
    if (!group) return std::nullopt;
    phases[i / 2][i % 2] = *group;
  }
  const auto& [first, second] = phases;
  if (Count(first) > tiles || Count(second) > tiles - std::ssize(first[1])) return std::nullopt;
  return SortingAnswer{first, Count(second) > 0 ? std::optional(second) : std::nullopt};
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
