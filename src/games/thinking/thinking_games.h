// The thinking games: the route puzzles with their map, and the thinking levels of both generations.
#pragma once

namespace tumbo {

void RegisterThinkingGames();

}  // namespace tumbo
