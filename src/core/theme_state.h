// What the theme router and the theme games leave behind for the rest of the run, and for the dialogs that end them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/model/game_json_model.h"
#include "engine/scene/engine.h"
#include "engine/scene/signal.h"

namespace tumbo {

// The theme router's replies.
struct ThemeReplies {
  std::map<std::string, GameJsonModel> model;  // By theme id.
};

struct TinkingControl {
  // Null until a thinking game has made it with Get<TinkingControl>().
  static TinkingControl* Instance() { return Engine::Current().Find<TinkingControl>(); }

  std::vector<std::string> ThinkThemeId;  // The themes of the level that was chosen last.
  int Globalnum = 0, GlobalnumNext = 0;   // The topic in play and the one to load next, from 0.
  bool isdownloadThink = false;           // The next one's files are ready.
};

struct GlobalControlLetter {
  static GlobalControlLetter& Instance() { return Get<GlobalControlLetter>(); }

  int Globalnum = 0;  // Not 0 while the levels follow each other by themselves.
  int trueindex = 0;
  // The child quits a letter game, whose own sounds have to stop.
  Signal<> onLeave;
};

// The picture book that is open, as either reader keeps it.
struct OpenBook {
  static OpenBook& Instance() { return Get<OpenBook>(); }

  int index_ = 0;  // The page, from 0.
  bool gameOver = false, autoPlayStatus = false;
  bool showIsOpen = false;  // A dialog lies over the page.
};

}  // namespace tumbo
