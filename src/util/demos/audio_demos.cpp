/*
 * Builds two audio demo scenes, each from a table that ties a button's name to its caption and
 * click action. BuildAudioScene makes the buttons from the table, and the controller later finds
 * them by the same names and connects the actions. The actions that touch sound go through
 * Manager(), so both scenes drive the same manager while it lives.
 */
#include "util/demos/audio_demos.h"

#include "engine/scene/scenes.h"
#include "util/kiv_audio_manager.h"

namespace tumbo::demos {
namespace {

constexpr char kEffect[] = "KivUtility/Audios/kivse.wav";
constexpr char kMusic[] = "KivUtility/Audios/kivbgm.mp3";
constexpr char kOtherMusic[] = "KivUtility/Audios/kivbgm2.mp3";

// Reuses the current manager unless its node is doomed, and otherwise makes one under the scene
// root. Callers should ask again each time and not keep the reference.
KivAudioManager& Manager() {
  if (const auto manager = KivAudioManager::ins(); manager && !manager->node().isDoomed()) return *manager;
  KivAudioManager* made = nullptr;
  SceneRoot().Assemble("KivAudioManager", [&](Node& node) { made = &node.Add<KivAudioManager>(); });
  return *made;
}

// The actions capture nothing and fetch the manager at the click, so none holds one that has since
// gone.
constexpr AudioSceneController::Wire kScene1[] = {
    {"buttonChangeScene", "去场景2", [] { LoadScene("AudioPlayScene2"); }},
    {"buttonPlaySoundEffect", "音效", [] { Manager().PlayLocalSEPath(kEffect, false); }},
    {"buttonChangeBGM", "换音乐", [] { Manager().PlayLocalBGMPath(kOtherMusic); }},
    {"buttonPauseAudio", "暂停", [] { Manager().PauseAllAudio(); }},
    {"buttonResumeAudio", "继续", [] { Manager().UnPauseAllAudio(); }},
    {"backResumeAudio", "返回", [] { LoadScene("KivToolDemo"); }},
};

constexpr AudioSceneController::Wire kScene2[] = {
    {"buttonChangeScene", "去场景1", [] { LoadScene("AudioPlayScene1"); }},
    {"buttonChangeBGM", "换音乐", [] { Manager().PlayLocalBGMPath(kMusic); }},
    {"buttonCloseAllAudio", "全停", [] { Manager().StopAllAudio(); }},
    {"buttonCloseAllAudioWithoutBGM", "停音效", [] { Manager().StopAllAudioWithoutBGM(); }},
};

// The table must be the one that Controller's constructor passes on, because OnStart looks up a
// button for each of its rows.
template <class Controller>
void BuildAudioScene(Builder scene, std::string_view title, std::span<const AudioSceneController::Wire> table) {
  const Builder position = BuildStage(scene);
  position.Text("Title", {.anchor = Anchor::Top, .at = {0, -80}, .size = {1600, 140}},
                {.text = std::string(title), .size = 80});
  // Six buttons of 280 with five gaps of 40 take 1880 of the 2000 units; a seventh would need
  // 2200.
  const auto row = position.Row("Buttons", {.size = {2000, 220}}, {.spacing = {40, 0}});
  for (const auto& wire : table) {
    Node& button = InstantiatePrefab("Button", row);
    button.name = wire.button;
    KivTool::SizeDelta(button, {280, 180});
    LabelOf(button).text = wire.caption;
    LabelOf(button).fontSize = 56;
  }
  // Goes on the node that holds the row, since Find searches for "Buttons/..." from the
  // controller's own node.
  position.Add<Controller>();
}

}  // namespace

Scene1Controller::Scene1Controller() : AudioSceneController(kScene1) {}
Scene2Controller::Scene2Controller() : AudioSceneController(kScene2) {}

Handle<Button> AudioSceneController::Find(std::string_view name) const {
  Node* button = node().Find(fmt::format("Buttons/{}", name));
  return button ? Handle<Button>(button->Get<Button>()) : Handle<Button>();
}

void AudioSceneController::OnStart() {
  for (const auto& wire : table) Find(wire.button)->onClick.Connect(*this, wire.onClick);
}

void RegisterAudioDemos() {
  Scenes& scenes = Get<Scenes>();
  scenes.Register("AudioPlayScene1",
                  [](Builder scene) { BuildAudioScene<Scene1Controller>(scene, "AudioPlayScene1", kScene1); });
  scenes.Register("AudioPlayScene2",
                  [](Builder scene) { BuildAudioScene<Scene2Controller>(scene, "AudioPlayScene2", kScene2); });
}

}  // namespace tumbo::demos
