// What the theme router and the thinking games leave behind for the rest of the run.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/model/game_json_model.h"
#include "engine/scene/engine.h"

namespace tumbo {

// The theme router's replies.
struct ThemeReplies {
  std::map<std::string, GameJsonModel> model;  // By theme id.
};

struct TinkingControl {
  // Null until a thinking game has made it with Get<TinkingControl>().
  static TinkingControl* Instance() { return Engine::Current().Find<TinkingControl>(); }

  std::vector<std::string> ThinkThemeId;  // The themes of the level that was chosen last.
};

}  // namespace tumbo
