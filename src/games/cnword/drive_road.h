// The driving word game's road, as plain rules: which lanes a road has, where its word cards stand and which of them
// carry the target word, and where a press of a lane button takes the vehicle.
#pragma once

#include <string_view>
#include <vector>

#include "core/model/content_records.h"
#include "engine/base/math.h"

namespace tumbo::cnword {

inline constexpr int kLaneDistance = 420;
// The rows of cards share this stretch of road, the first one this far from its start.
inline constexpr int kRoadStretch = 9200, kFirstRow = 300;
// A word card on the road.
inline constexpr Vec2 kDriveCard{240, 150};

// "1" the middle and the lower lane, "3" the middle and the upper lane, anything else all three.
enum class Lanes { MiddleAndLower, MiddleAndUpper, Three };
Lanes LanesOf(std::string_view track);
inline int LaneCount(Lanes lanes) { return lanes == Lanes::Three ? 3 : 2; }

struct DriveRoad {
  Lanes lanes = Lanes::Three;
  int quantity = 0;                  // Rows, each with one card of the target word.
  int offsetMin = 0, offsetMax = 0;  // The side lanes' cards are shifted along the road by this much, either way.
};

struct DriveCard {
  int lane = 0;  // 0 the middle lane, then the side lanes.
  Vec2 at;       // In the card layer.
  model::Wordoptionlist word;
  bool right = false;
};

// Every card of the road, row by row. In each row one lane, drawn at random, has the target word; the third row's
// lane differs from the second's, so the child has to steer at least once. The other cards take the other words in
// turn, each pass through them in a fresh order. No rows, no cards.
std::vector<DriveCard> LayOutCards(const DriveRoad& road, const model::Wordoptionlist& target,
                                   std::vector<model::Wordoptionlist> others);

// The heights the vehicle drives at, and the limits that decide where a press leads.
struct LaneHeights {
  float upper = 0, lower = 0;  // 0 for a lane the road lacks.
  float upFrom = 0, downFrom = 0;
};
LaneHeights HeightsOf(Lanes lanes, float ratio);

// The vehicle's next target height after a press of "up" or "down": one lane further, or where it is at the edge.
float NextLane(float target, bool up, const LaneHeights& heights);

}  // namespace tumbo::cnword
