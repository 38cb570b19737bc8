/*
 * While the scene is built, the shared audio, resource, reporting and result objects are called up
 * in turn, before a background in main's androidRGB is drawn; registration only hands the builder
 * to Scenes.
 */
#include "app/start_scene.h"

#include "assets/load_resources.h"
#include "core/audio_manager.h"
#include "core/main.h"
#include "engine/scene/engine.h"
#include "engine/scene/scenes.h"
#include "engine/ui/builder.h"
#include "reporting/reporting.h"
#include "ui/ending/submit_results.h"

namespace tumbo {
namespace {

void BuildStartScene(Builder scene) {
  const Main& main = Main::Instance();
  AudioManager::Instance();
  LoadResources::ins();
  StartReporting();
  SubmitResults::Instance();
  scene.Canvas("Canvas").Image("BG", kFill, {.color = main.androidRGB});
}

}  // namespace

void RegisterStartScene() { Get<Scenes>().Register("GameDelegate", BuildStartScene, kStartScene); }

}  // namespace tumbo
