// The colours that screens draw for themselves, chosen to go with the art.
#pragma once

#include "engine/base/math.h"

namespace tumbo::palette {

inline constexpr Color kInk = Color::Hex(0x5b3a29);
inline constexpr Color kCream = Color::Hex(0xfff7da);
// Lies between a dialog and the game.
inline constexpr Color kDim{0.16f, 0.1f, 0.05f, 0.55f};

}  // namespace tumbo::palette
