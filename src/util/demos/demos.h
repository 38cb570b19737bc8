// The utility layer's demo scenes: a developer's showcase of what the layer does. They are registered only in a run
// whose settings name one of them, so no start message, scene table or router of the games can reach them.
#pragma once

#include <string_view>

namespace tumbo {

inline constexpr std::string_view kUtilityDemoScenes[] = {
    "KivToolDemo",     "AudioPlayScene1",     "AudioPlayScene2",      "KivBasicScene",
    "KivToolPortrait", "KivToolPortraitGrid", "KivToolPortraitTable", "VideoPlay",
};

bool IsUtilityDemoScene(std::string_view name);

// The scenes and the templates that they make their objects of.
void RegisterUtilityDemos();

// Once the start scene is open: gives Main the demo's token, which no start message brings, and opens the demo scene
// that the settings name.
void OpenUtilityDemo();

}  // namespace tumbo
