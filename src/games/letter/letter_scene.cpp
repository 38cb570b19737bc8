// The game scene that the loader opens for every letter or pinyin level. It shows the canvas of the level's game.
#include "assets/load_resources.h"
#include "core/tools.h"
#include "engine/base/strings.h"
#include "engine/scene/scenes.h"
#include "games/letter/adventure_game.h"
#include "games/letter/airship_choice.h"
#include "games/letter/airship_hub.h"
#include "games/letter/balloon_game.h"
#include "games/letter/biscuit_game.h"
#include "games/letter/bridge_game.h"
#include "games/letter/letter_games.h"
#include "games/letter/letter_theme.h"
#include "games/letter/penalty_game.h"
#include "games/letter/song_game.h"
#include "ui/letter_audio.h"
#include "ui/walking_map.h"

namespace tumbo {
namespace {

// None is the answer for a sub-type that no table row names, so LetterManager can tell an unknown
// level from a real game and show nothing.
enum class LevelGame { None, Biscuits, Airship, Song };

// Each theme has its own templates: a letter level's sub-type means nothing in the pinyin scene, and the other way.
LevelGame GameOfSubType(std::string_view subType) {
  // Both themes are inline constants, one object each in the whole program, so comparing addresses
  // is enough to tell them apart. Under kPinyin "18" gives Biscuits and "1" gives None; under
  // kLetters it is the reverse.
  if (&CurrentLetterTheme() == &kPinyin) {
    if (subType == "18") return LevelGame::Biscuits;
    if (IsOneOf(subType, "19", "20", "21", "22")) return LevelGame::Airship;
    if (subType == "23") return LevelGame::Song;
    return LevelGame::None;
  }
  if (IsOneOf(subType, "1", "11")) return LevelGame::Biscuits;
  if (IsOneOf(subType, "2", "3", "4", "5", "12", "13", "14", "15")) return LevelGame::Airship;
  if (IsOneOf(subType, "6", "16")) return LevelGame::Song;
  return LevelGame::None;
}

// Shows the canvas that the level's sub-type names. A sub-type outside the table leaves every canvas hidden.
class LetterManager : public SingletonBaseUI<LetterManager> {
 public:
  // BuildLetterGameScene fills these handles after it has added the component, and OnCreate reads
  // them, so OnCreate relies on running once the builder has assigned them.
  Handle<Node> canvas_Biscuit, canvas_AirRecord, GameCanvas_lettersong;

 protected:
  void OnCreate() override {
    GetMainInfo();
    Handle<Node> shown;
    switch (GameOfSubType(testDetail().subType)) {
      case LevelGame::Biscuits:
        shown = canvas_Biscuit;
        break;
      case LevelGame::Airship:
        shown = canvas_AirRecord;
        break;
      case LevelGame::Song:
        shown = GameCanvas_lettersong;
        break;
      // Leaves before `shown` is used: no case has picked a canvas, so the handle is still empty
      // here.
      case LevelGame::None:
        return;
    }
    shown->SetActive(true);
    Tools::CanvasAdapt(*shown);
  }
};

// Adds nothing of its own. AddTwin creates it under the pinyin theme, and the builder then holds
// it as a LetterManager&, so the same handles are filled either way.
class PhoneticManager : public LetterManager {};

// The return button of the game scene, which opens the pause window's quit panel.
class LetterGameUIControl : public SingletonBaseUI<LetterGameUIControl> {
 public:
  // ReturnBtn has to be set, as it is used without a check. LoadReturnBtn exists in the scene with
  // the biscuit canvas and stays empty on screens built through AddLetterReturnButton, so it is
  // tested before use.
  Handle<Button> ReturnBtn, LoadReturnBtn;
  float offsetY = -60;

 protected:
  void OnCreate() override {
    GetMainInfo();
    // A pad changes the height alone; x is read back from the node so that the builder's placing
    // is kept.
    if (!Tools::IsPhone()) ReturnBtn->node().position = {ReturnBtn->node().position.x, offsetY};
    StartRoutine(LoadSprites());
  }
  void OnStart() override {
    // The handler captures nothing, so the same one can be given to both buttons.
    const auto quit = [] { DispatchUIEvent(UIEventCode::LogicFourShowPauseWindow, false); };
    ReturnBtn->onClick.Connect(*this, quit);
    const bool biscuits = GameOfSubType(testDetail().subType) == LevelGame::Biscuits;
    // A biscuit level swaps the buttons: the common one is hidden and the one inside the biscuit
    // canvas takes the taps. With sub-type "6" of the letters theme, a song level, the common one
    // stays.
    ReturnBtn->node().SetActive(!biscuits);
    if (biscuits && LoadReturnBtn) LoadReturnBtn->onClick.Connect(*this, quit);
  }

 private:
  // The pictures arrive one after the other, and each button gets its sprite once that has loaded.
  // A screen without LoadReturnBtn ends after the first.
  Routine LoadSprites() {
    auto& art = LoadResources::ins();
    co_await Loaded(art.returnBtn);
    ReturnBtn->node().Get<Image>()->SetSprite(art.returnBtn);
    if (!LoadReturnBtn) co_return;
    co_await Loaded(art.btn_return);
    LoadReturnBtn->node().Get<Image>()->SetSprite(art.btn_return);
  }
};

// Hands back the control, not the button, so that a caller can add LoadReturnBtn to it afterwards.
LetterGameUIControl& AddReturnButton(Builder canvas) {
  const auto controls = canvas.Child("UIControl", kFill);
  auto& ui = controls.Add<LetterGameUIControl>();
  ui.ReturnBtn = controls.Button("ReturnBtn", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {140, 140}});
  return ui;
}

// Clip 3 of the loop below, for example, comes from "letterbiscuit/clip3".
ClipRef SceneClip(std::string_view name) { return PackagedClip(fmt::format("letterbiscuit/{}", name)); }

// Builds the three game canvases whatever the level is; LetterManager later picks the one to show.
// The handles have to be joined here, since the canvases and the return button are made by
// separate functions.
void BuildLetterGameScene(Builder scene) {
  const auto canvas = scene.Canvas("GameCanvas");
  canvas.node().tag = "Canvas";
  auto& sounds = canvas.Add<LetterAudio>();
  // Clips are pushed in rising order, so that a clip's place in the array equals the number in its
  // name: "clip0" to "clip6" at 0 to 6.
  for (int clip = 0; clip <= 6; ++clip) sounds.AudioClipArray.push_back(SceneClip(fmt::format("clip{}", clip)));
  for (int clip = 0; clip < 4; ++clip)
    sounds.AudioClipNoviceGuidance.push_back(SceneClip(fmt::format("guide{}", clip)));
  LetterManager& manager = AddTwin<LetterManager, PhoneticManager>(canvas);
  manager.canvas_Biscuit = BuildBiscuitCanvas(canvas);
  manager.canvas_AirRecord = BuildAirshipChoiceCanvas(canvas);
  manager.GameCanvas_lettersong = BuildSongCanvas(canvas);

  auto& ui = AddReturnButton(canvas);
  // Comes after both BuildSongCanvas and AddReturnButton, because it gives the song game the node
  // of a button that the canvas builder did not have.
  manager.GameCanvas_lettersong->GetBelow<MainGameLetterSong>()->ReturnBtn = ui.ReturnBtn->node();
  // A child of the biscuit canvas, so it shows and hides with that canvas.
  ui.LoadReturnBtn = Builder(*manager.canvas_Biscuit)
                         .Button("LoadReturnBtn", {.anchor = Anchor::TopLeft, .at = {60, -50}, .size = {140, 140}});
  Instantiate("PauseWindow", canvas);
  Instantiate("AlertPanel", canvas);
}

}  // namespace

// The returned control is dropped, which leaves LoadReturnBtn empty on these screens.
void AddLetterReturnButton(Builder canvas) { AddReturnButton(canvas); }

// Ties each scene name to its builder. Names that are loaded elsewhere have to match these
// exactly, so most are taken from the theme tables instead of being typed again.
void RegisterLetterGames() {
  Scenes& scenes = Get<Scenes>();
  scenes.Register(std::string(kLetterMap.scene), [](Builder scene) { BuildWalkingMap(scene, kLetterMap); });
  scenes.Register(std::string(kPinyinMap.scene), [](Builder scene) { BuildWalkingMap(scene, kPinyinMap); });
  scenes.Register(std::string(kLetters.gameScene), BuildLetterGameScene);
  scenes.Register(std::string(kPinyin.gameScene), BuildLetterGameScene);
  for (const LetterTheme* theme : {&kLetters, &kPinyin}) {
    scenes.Register(std::string(theme->hubScene), BuildAirshipHubScene);
  }
  // The pointer is captured by value, since the loop variable is gone when a scene is opened
  // later. The bridge kinds themselves must outlive the registration.
  for (const BridgeKind* bridge : {&kLetterBridge, &kPinyinBridge, &kCourseBridge}) {
    scenes.Register(std::string(bridge->scene), [bridge](Builder scene) { BuildBridgeScene(scene, *bridge); });
  }
  RegisterBridgeTemplates();
  // Registered once, because both themes give this same name at index 2 of gamesAfterHub.
  scenes.Register("PenaltykickChoice", BuildPenaltyChoiceScene);
  // The flag passed to these builders is true for the pinyin scene and false for the letter scene.
  scenes.Register(std::string(kLetters.gamesAfterHub[3]), [](Builder scene) { BuildBalloonScene(scene, false); });
  scenes.Register(std::string(kPinyin.gamesAfterHub[3]), [](Builder scene) { BuildBalloonScene(scene, true); });
  scenes.Register(std::string(kLetters.gamesAfterHub[4]), [](Builder scene) { BuildAdventureScene(scene, false); });
  scenes.Register(std::string(kPinyin.gamesAfterHub[4]), [](Builder scene) { BuildAdventureScene(scene, true); });
  // PenaltyChoice::goalkeeperOnclick loads these two names as literals, so a change here has to be
  // made there too.
  scenes.Register("PenaltykickMain", [](Builder scene) { BuildPenaltyScene(scene, false); });
  scenes.Register("PhoneticPenaltykickGame", [](Builder scene) { BuildPenaltyScene(scene, true); });
}

}  // namespace tumbo
