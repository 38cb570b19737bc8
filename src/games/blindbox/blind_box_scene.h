// The blind-box cards: the scene that their loader opens, with its screen and three pages.
#pragma once

namespace tumbo {

void RegisterBlindBox();

}  // namespace tumbo
