/*
 * Registers the demo scenes and opens the one that the settings name, with templates first among
 * the registrations.
 */
#include "util/demos/demos.h"

#include <algorithm>

#include "core/host.h"
#include "core/main.h"
#include "engine/scene/scenes.h"
#include "util/demos/audio_demos.h"
#include "util/demos/portrait_demos.h"
#include "util/demos/tool_demo.h"
#include "util/demos/tutorial.h"

namespace tumbo {

bool IsUtilityDemoScene(std::string_view name) {
  return std::ranges::find(kUtilityDemoScenes, name) != std::end(kUtilityDemoScenes);
}

void RegisterUtilityDemos() {
  demos::RegisterPrefabs();
  demos::RegisterPortraitDemos();
  demos::RegisterAudioDemos();
  demos::RegisterToolDemo();
  demos::RegisterTutorial();
}

void OpenUtilityDemo() {
  const UtilityDemo& demo = host::settings().demo;
  // The token is set before the scene loads, so whatever the scene starts already finds it in
  // Main.
  Main::Instance().TestToken = demo.token;
  LoadScene(demo.scene);
}

}  // namespace tumbo
