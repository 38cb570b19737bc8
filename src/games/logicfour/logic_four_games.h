// The logic-four theme: its loader, level map and board game.
#pragma once

namespace tumbo {

void RegisterLogicFour();

}  // namespace tumbo
