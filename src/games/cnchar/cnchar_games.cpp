/*
 * Registers the character tests and the character park in one call.
 */
#include "games/cnchar/cnchar_games.h"

#include "games/cnchar/park/park_scene.h"
#include "games/cnchar/test/character_test_scene.h"

namespace tumbo {

void RegisterChineseCharacterGames() {
  RegisterCharacterTests();
  RegisterCharacterPark();
}

}  // namespace tumbo
