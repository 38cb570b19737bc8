// The letter and pinyin family: the two maps, the game scene that every level opens, and its games.
#pragma once

#include "engine/ui/builder.h"

namespace tumbo {

void RegisterLetterGames();

// The return button of every game scene of the family, which opens the pause window's quit panel.
void AddLetterReturnButton(Builder canvas);

}  // namespace tumbo
