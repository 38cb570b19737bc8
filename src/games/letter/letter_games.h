// The letter and pinyin family: the two maps, the game scene that every level opens, and its games.
#pragma once

namespace tumbo {

void RegisterLetterGames();

}  // namespace tumbo
