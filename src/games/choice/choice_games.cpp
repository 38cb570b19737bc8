/*
 * Puts the choice games' registrations behind one call, which runs the three in a fixed order.
 */
#include "games/choice/choice_games.h"

#include "games/choice/multiple_choice.h"
#include "games/choice/single_choice_scene.h"
#include "games/choice/sorting_scene.h"

namespace tumbo {

void RegisterChoiceGames() {
  RegisterSingleChoice();
  RegisterMultipleChoice();
  RegisterClassification();
}

}  // namespace tumbo
