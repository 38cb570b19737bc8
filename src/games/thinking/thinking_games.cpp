/*
 * Registers the thinking games' templates and then, under the names used to load them, their scene
 * builders, so it has to run before any of those scenes is loaded.
 */
#include "games/thinking/thinking_games.h"

#include "engine/scene/scenes.h"
#include "games/thinking/month_map.h"
#include "games/thinking/route_game.h"
#include "games/thinking/route_map.h"
#include "games/thinking/think_game.h"
#include "games/thinking/think_v2_scene.h"
#include "ui/walking_map.h"

namespace tumbo {

void RegisterThinkingGames() {
  LogicalThinkingGame::RegisterTemplates();
  ThinkingGame::RegisterTemplates();
  ThinkV2Manager::RegisterTemplates();
  ThinkingGameListV2::RegisterTemplates();
  Get<Scenes>().Register("ThinkingGame", ThinkingGame::BuildScene);
  // Wrapped in a lambda because BuildWalkingMap also takes the map to build, whereas the other
  // builders need only the scene.
  Get<Scenes>().Register(std::string(kThinkingMap.scene), [](Builder scene) { BuildWalkingMap(scene, kThinkingMap); });
  Get<Scenes>().Register("LogicalThinkingList", LogicalThinkingList::BuildScene);
  Get<Scenes>().Register("LogicalThinkingGame", LogicalThinkingGame::BuildScene);
  Get<Scenes>().Register("ThinkingGameListV2", ThinkingGameListV2::BuildScene);
  Get<Scenes>().Register("ThinkingGameV2", ThinkV2Manager::BuildScene);
}

}  // namespace tumbo
