// The loader of the route puzzles. Entering the theme it fetches the map's list and its packages and opens the map;
// sent by the map's later levels it fetches the level's route package and opens the game. Either scene is held from
// the first good reply until its pictures are loaded.
#pragma once

#include "download/loader.h"
#include "engine/scene/scenes.h"

namespace tumbo {

class ThemeGameListLoad : public download::Loader {
 public:
  // The map's folder and the level's. A level's folder runs into its files' names: themegame/22_logicThinkRes_a.zip
  // lies beside the unpacked themegame/2/.
  static std::string ListFolder();
  static std::string LevelFolder(int level);

 private:
  Routine Load() override;
  // Each gives the order for its case, or nothing after ErrorQuit.
  Task<std::optional<download::Order>> ListRequest();
  Task<std::optional<download::Order>> LogicThinkRes();
  Task<bool> Download(download::Order order);
  Routine OpenList();
  Routine OpenLevel();
  std::nullopt_t Refuse(const std::string& error);

  SceneLoad target;
};

}  // namespace tumbo
