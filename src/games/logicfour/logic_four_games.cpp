#include "games/logicfour/logic_four_games.h"

#include "engine/scene/registry.h"
#include "games/logicfour/logic_four_load.h"

namespace tumbo {

void RegisterLogicFour() {
  Registry& registry = Get<Registry>();
  registry.AddComponent<LogicFourLoad>("LogicFourLoad");
}

}  // namespace tumbo
