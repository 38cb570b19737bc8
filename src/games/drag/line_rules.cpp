/*
 * Keeps the links in downOf alone, one slot for each top item, so that both directions are read
 * from the same data and cannot disagree.
 */
#include "games/drag/line_rules.h"

#include <algorithm>

namespace tumbo {

void LineBoard::Tap(LineRow row, int index) {
  if (const auto partner = PartnerOf(row, index)) {
    if (rule == GameRule::LimitChoice) return;
    downOf[row == kUp ? index : *partner].reset();
  }
  // A second tap on a waiting item lets it go.
  selected[row] = IsSelected(row, index) ? std::nullopt : std::optional(index);
  if (!selected[kUp] || !selected[kDown]) return;
  // With top item 0 waiting, a tap on bottom item 2 stores 2 in downOf[0], and then neither row
  // has a waiting item.
  downOf[*selected[kUp]] = selected[kDown];
  selected = {};
}

std::optional<int> LineBoard::PartnerOf(LineRow row, int index) const {
  if (row == kUp) return downOf.at(index);
  const auto up = std::ranges::find(downOf, std::optional(index));
  return up == downOf.end() ? std::nullopt : std::optional<int>(up - downOf.begin());
}

bool LineBoard::IsComplete() const { return std::ranges::all_of(downOf, &std::optional<int>::has_value); }

}  // namespace tumbo
