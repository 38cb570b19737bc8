/*
 * Lays out a road's word cards and works out the heights a vehicle steers between. LayOutCards
 * builds the cards row by row from random draws, while HeightsOf and NextLane are pure arithmetic.
 * NextLane has to be given the heights of the same road and ratio that its target came from.
 */
#include "games/cnword/drive_road.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/scene/random.h"

namespace tumbo::cnword {
namespace {

void Shuffle(std::vector<model::Wordoptionlist>& list) {
  for (int i = 0; i < std::ssize(list); ++i) std::swap(list[i], list[RandomInt(i, std::ssize(list))]);
}

}  // namespace

Lanes LanesOf(std::string_view track) {
  if (track == "1") return Lanes::MiddleAndLower;
  if (track == "3") return Lanes::MiddleAndUpper;
  return Lanes::Three;
}

std::vector<DriveCard> LayOutCards(const DriveRoad& road, const model::Wordoptionlist& target,
                                   std::vector<model::Wordoptionlist> others) {
  std::vector<DriveCard> cards;
  if (road.quantity < 1) return cards;
  const int lanes = LaneCount(road.lanes);
  const int count = road.quantity * lanes;
  Log("生成选项{}", count);
  // Which slot of a row goes to which lane is drawn once for the whole road.
  const int a = RandomInt(0, 2);
  // For three lanes, slot b is the middle, slot c the upper and the slot left over the lower lane.
  // With b = 1 and c = 0, slot 2 is the lower one.
  std::vector<int> slots{0, 1, 2};
  const int pick = RandomInt(0, 3);
  const int b = slots[pick];
  slots.erase(slots.begin() + pick);
  const int c = slots[RandomInt(0, 2)];
  // Four rows stand 9200 / 4 = 2300 apart, at 300, 2600, 4900 and 7200. The early return for no
  // rows also keeps this from dividing by zero.
  const int step = kRoadStretch / road.quantity;
  const float side = road.lanes == Lanes::MiddleAndUpper ? kLaneDistance : -kLaneDistance;
  int rows = 0, targetLane = 0, secondRowLane = 0, nextOther = 0;
  Shuffle(others);
  for (int i = 0; i < count; ++i) {
    const int shift =
        RandomInt(0, 2) == 1 ? RandomInt(-road.offsetMax, -road.offsetMin) : RandomInt(road.offsetMin, road.offsetMax);
    if (i % lanes == 0) {
      targetLane = RandomInt(0, lanes);
      if (rows == 1) secondRowLane = targetLane;
      // Here rows still counts the rows already begun, so 2 means the third. The loop can end
      // because a road has at least two lanes.
      if (rows == 2) {
        while (targetLane == secondRowLane) targetLane = RandomInt(0, lanes);
      }
      ++rows;
    }
    const float base = static_cast<float>((rows - 1) * step + kFirstRow);
    DriveCard card;
    const int slot = i % lanes;
    if (lanes == 2) {
      card.lane = slot == a ? 0 : 1;
      card.at = card.lane == 0 ? Vec2(base, 0) : Vec2(base + shift, side);
    } else {
      card.lane = slot == b ? 0 : slot == c ? 1 : 2;
      card.at = card.lane == 0   ? Vec2(base, 0)
                : card.lane == 1 ? Vec2(base + shift, kLaneDistance)
                                 : Vec2(base + shift, -kLaneDistance);
    }
    card.right = card.lane == targetLane;
    if (card.right) {
      // Without other words the wrong cards are still placed, each with a default word.
      card.word = target;
    } else if (!others.empty()) {
      // A new pass may open with the word that closed the last one.
      if (nextOther >= std::ssize(others)) {
        Shuffle(others);
        nextOther = 0;
      }
      card.word = others[nextOther++];
    }
    cards.push_back(std::move(card));
  }
  return cards;
}

LaneHeights HeightsOf(Lanes lanes, float ratio) {
  const float lane = kLaneDistance * ratio;
  return {.upper = lanes == Lanes::MiddleAndLower ? 0 : lane,
          .lower = lanes == Lanes::MiddleAndUpper ? 0 : -lane,
          .upFrom = -lane,
          .downFrom = lane};
}

// At ratio 0.5 the lanes lie at 210, 0 and -210: up from -210 gives 0, then 210, and stays there.
// A missing lane has height 0, so a press towards it keeps the vehicle in the middle.
float NextLane(float target, bool up, const LaneHeights& heights) {
  if (up) {
    if (target >= 0) return heights.upper;
    return target >= heights.upFrom ? 0 : target;
  }
  if (target >= heights.downFrom) return 0;
  return target >= 0 ? heights.lower : target;
}

}  // namespace tumbo::cnword
