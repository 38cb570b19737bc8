// The colours that screens draw for themselves, chosen to go with the art.
#pragma once

#include "engine/base/math.h"

namespace tumbo::palette {

inline constexpr Color kInk = Color::Hex(0x5b3a29);
inline constexpr Color kCream = Color::Hex(0xfff7da);
inline constexpr Color kYellow = Color::Hex(0xffcf3f);
// Lies between a dialog and the game.
inline constexpr Color kDim{0.08f, 0.12f, 0.35f, 0.55f};
// Lies between a reward and the game: it lifts the scene instead of darkening the child's moment.
inline constexpr Color kGlow{1.f, 0.98f, 0.9f, 0.5f};
// Lies under the younger children's reward stars: only a breath of warmth, so that the answer they chose keeps its
// colours while the stars fly.
inline constexpr Color kStarGlow{1.f, 0.98f, 0.9f, 0.08f};

}  // namespace tumbo::palette
