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
  int Globallevel = 0;                    // The level finished last, from 1; 0 until a level of the run ends.
  bool isglobalendgame = false;           // A level has just been finished.
};

// The second-generation thinking games' record of the run: the map's page and the level in play, across the scenes
// map, loading scene, game, loading scene, map.
struct TinkingV2Control {
  static TinkingV2Control& Instance() { return Get<TinkingV2Control>(); }

  int curr_page = 1;                    // The map's page, 1 to 4.
  std::string currentlevelstr = "1_1";  // The level being played, M_s.
  std::string unlocklevelstr = "1_1";   // The month's progress to report when it is finished, M_n.
  bool gamereturn = false;              // A level was entered; cleared when the map's first page scroll ends.
  bool askingForQuestions = false;      // The loading scene's question list is on its way.
};

// The game that the airship leads to.
enum class AirshiptoGame { gamedefault, BridgeGame, Penaltykick, BallomsGame, AdventureGame };
enum class AirshipPerson { airperson1, airperson2, airperson3 };
enum class goalkeeperPerson { goalkeeper1, goalkeeper2, goalkeeper3 };

// What the letter and pinyin maps and their games hand each other across scene loads, for the whole run.
struct GlobalControlLetter {
  static GlobalControlLetter& Instance() { return Get<GlobalControlLetter>(); }

  int Globalnum = 0;             // The biscuit game's stage: 0 pressing, 1 baking.
  int Globallevel = 0;           // The level played last, from 1; 0 until the first level of the run.
  bool isglobalendgame = false;  // That level was finished.
  int Gradenums = 0;             // Biscuits stamped in this run.
  AirshipPerson airperson = AirshipPerson::airperson1;
  AirshiptoGame airtogame = AirshiptoGame::gamedefault;
  // The letters that the airship drew and left, with their sounds index for index. The games take the undrawn first
  // and remove what they use.
  std::vector<model::LetterBiscuitsList> airletterlist, airnoletterlist;
  std::vector<std::string> Bairletterlist, Bairnoletterlist;
  std::vector<std::string> airsoundlist, airnosoundlist;
  int trueindex = 0;  // The bridge's stage.
  goalkeeperPerson goalkeepers = goalkeeperPerson::goalkeeper1;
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
