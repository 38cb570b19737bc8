/*
 * Enters the theme in the engine's tables: the loader as a component found by its name, the story
 * player through its own call, and the level map and board game as scenes with their builders.
 */
#include "games/logicfour/logic_four_games.h"
#include "games/logicfour/story_panel.h"

#include "core/defines.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "games/logicfour/logic_four_game.h"
#include "games/logicfour/logic_four_list.h"
#include "games/logicfour/logic_four_load.h"

namespace tumbo {

void RegisterLogicFour() {
  Registry& registry = Get<Registry>();
  registry.AddComponent<LogicFourLoad>("LogicFourLoad");
  RegisterStoryPlayer();
  Get<Scenes>().Register("LogicFourList", LogicFourListManager::BuildScene);
  Get<Scenes>().Register("LogicFourGame", LogicFourGameController::BuildScene,
                         static_cast<int>(SceneIndex::LogicFourGame));
}

}  // namespace tumbo
