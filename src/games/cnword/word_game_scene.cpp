/*
 * Builds the word-game scenes and registers them, with the card templates, under the names they
 * are looked up by. A game scene holds three canvases, each built inactive, and one manager with a
 * handle to each; when created, the manager matches the current question's subtype against a table
 * and activates a single canvas. On start it either quits over an unknown subtype or checks that
 * the art will arrive. Both parks share one scene builder, and the game type passed to it decides
 * the park.
 */
#include "games/cnword/word_game_scene.h"

#include "assets/load_resources.h"
#include "core/tools.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "games/cnword/cnword_list.h"
#include "games/cnword/course_choice.h"
#include "games/cnword/trophy_gallery.h"
#include "games/cnword/word_choice.h"
#include "games/cnword/word_drive.h"
#include "games/cnword/word_multi.h"
#include "ui/alert_panel.h"
#include "ui/hand_back.h"

namespace tumbo {
namespace {

struct GameCanvas {
  std::string_view subType, log;
  Handle<Node> WordgameManager::* canvas;
};

// The subtype is compared as exact text: "3" picks the third row, so GameCanvasGame3 is shown and
// the other two are hidden, while "03" or an empty subtype matches no row. A new kind of game
// needs a row here as well as a canvas handle in the manager.
constexpr GameCanvas kCanvases[] = {
    {"1", "单选===========", &WordgameManager::GameCanvasGame1},
    {"2", "多选===========", &WordgameManager::GameCanvasGame2},
    {"3", "驾驶交通工具===========", &WordgameManager::GameCanvasGame3},
};

template <class Game>
Handle<Node> BuildChoiceCanvas(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvasGame1");
  // Stays inactive until the manager picks it, so that a game whose subtype was not asked for is
  // not shown.
  canvas.node().SetActive(false);
  const auto root = canvas.Child("threeWordGame", kFill);
  auto& game = root.Add<Game>();
  BuildThreeTileBoard(root, game);
  return canvas.node();
}

template <class Game>
void BuildWordGameScene(Builder scene) {
  auto& manager = scene.Child("WordgameManager").Add<WordgameManager>();
  manager.GameCanvasGame1 = BuildChoiceCanvas<Game>(scene);
  // Only MainGameWordV2 gives the revamped park; any other type falls back to the first. The multi
  // and drive canvases take their variant from this park, so all three canvases agree.
  const cnword::WordPark& park = std::is_same_v<Game, MainGameWordV2> ? cnword::kRevampedPark : cnword::kFirstPark;
  manager.GameCanvasGame2 = BuildMultiCanvas(scene, park);
  manager.GameCanvasGame3 = BuildDriveCanvas(scene, park);
  // The dialogs have a canvas of their own, outside the manager's table, so they stay available
  // whichever game is hidden.
  const auto dialogs = scene.Canvas("Dialogs", overlay::kDialog);
  Instantiate("EndPanel", dialogs);
  Instantiate("WordPauseWindow", dialogs);
}

void BuildCourseChoiceScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvasGame");
  canvas.node().tag = "Canvas";
  const auto root = canvas.Child("ChinesecharacterChoice", kFill);
  auto& game = root.Add<ChinesecharacterChoice>();
  BuildThreeTileBoard(root, game);
  game.alertPanel = Instantiate("AlertPanel", canvas)->Get<AlertPanel>();
}

}  // namespace

void WordgameManager::OnCreate() {
  GetMainInfo();
  const std::string& subType = testDetail().subType;
  const auto* shown = std::ranges::find(kCanvases, subType, &GameCanvas::subType);
  if (shown == std::end(kCanvases)) {
    LogError("汉字游戏没有这个类型{}", subType);
    // No game plays; the dialog waits for the scene's start, when its windows are there to show it.
    unknownType = true;
    for (const GameCanvas& each : kCanvases) {
      if (const Handle<Node> canvas = this->*(each.canvas)) canvas->SetActive(false);
    }
    return;
  }
  const Handle<Node> canvas = this->*(shown->canvas);
  // The handles must be filled by the time this runs; an empty one ends the game before any canvas
  // has been switched.
  if (!canvas) return QuitAsTooOld();
  for (const GameCanvas& other : kCanvases) {
    if (const Handle<Node> hidden = this->*(other.canvas); hidden && &other != shown) hidden->SetActive(false);
  }
  Log("{}", shown->log);
  canvas->SetActive(true);
  Tools::CanvasAdapt(*canvas);
}

void WordgameManager::OnStart() {
  if (unknownType) return QuitWithError("网络数据异常");
  StartRoutine(AwaitArt());
}

Routine WordgameManager::AwaitArt() {
  // The parks' art comes with the preload set that the type of the theme's first question chooses; a type that is
  // no word game's would leave the game waiting for its tiles for ever.
  if (co_await LoadResources::ins().WillLoad(&PreloadedArt::optiontrue)) co_return;
  LogError("汉字游戏的资源不会加载");
  QuitWithError("网络数据异常");
}

// Code elsewhere instantiates cards by these strings, as the drive does with
// "WordGame/WordoptiondriveV2" in the revamped park, so both names must stay registered even
// though they build the same card.
void RegisterCnwordGames() {
  Registry& registry = Get<Registry>();
  registry.AddTemplate("WordGame/Wordoption", [](Node& root) { BuildWordOption(root); });
  registry.AddTemplate("WordGame/WordoptionV2", [](Node& root) { BuildWordOption(root); });
  registry.AddTemplate("WordGame/WordoptionCourse", [](Node& root) { BuildWordOption(root); });
  registry.AddTemplate("WordGame/Wordoptionmulti", [](Node& root) { BuildWordOptionMulti(root); });
  registry.AddTemplate("WordGame/WordoptionmultiV2", [](Node& root) { BuildWordOptionMulti(root); });
  registry.AddTemplate("WordGame/Wordoptiondrive", [](Node& root) { BuildWordOptionDrive(root); });
  registry.AddTemplate("WordGame/WordoptiondriveV2", [](Node& root) { BuildWordOptionDrive(root); });
  Scenes& scenes = Get<Scenes>();
  scenes.Register("CNWordList", BuildWordListScene);
  scenes.Register("CNWordCup", BuildTrophyGalleryScene);
  scenes.Register(std::string(cnword::kFirstPark.scene), BuildWordGameScene<MainGameWord1>);
  scenes.Register(std::string(cnword::kRevampedPark.scene), BuildWordGameScene<MainGameWordV2>);
  scenes.Register("ChinesecharacterChoice", BuildCourseChoiceScene);
}

}  // namespace tumbo
