// Rounds off the corners of a finger's track, and eases values towards their goals.
#pragma once

#include <span>
#include <vector>

#include "engine/base/math.h"

namespace tumbo::Vandrel::Crayvane::Logic {

// A cubic Bézier curve through all the points, as a polyline with no more corners than it takes to look round. Fewer
// than two points give none.
std::vector<Vec2> SmoothStroke(std::span<const Vec2> points);

// The share of the remaining way that something following at `speed` covers in this frame.
float FollowShare(float speed);

}  // namespace tumbo::Vandrel::Crayvane::Logic
