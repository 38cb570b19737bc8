// The host app as the module's code sees it: the settings it gave and the services it offers.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/engine.h"
#include "tumbo/tumbo.h"

namespace tumbo::host {

inline const Settings& settings() { return Get<Settings>(); }
inline Platform platform() { return settings().platform; }
inline bool IsMobile() { return platform() == Platform::Android || platform() == Platform::IOS; }
inline bool IsEditor() { return platform() == Platform::WindowsEditor || platform() == Platform::MacEditor; }

// Ends the run with a JSON list of result records. The host closes the module after this frame, so calls in later
// frames do not reach it.
void finishVortaGame(const std::string& results);
bool HasFinished();

// Android only.
void HideSplash();
// Turns the engine's screen, and tells the host.
void SetOrientation(Orientation orientation);
void KeepScreenAwake(bool awake);
bool HasPermission(std::string_view permission);
DeviceTurn Turn();
void RequestPermission(std::string_view permission);
NetworkKind Network();
void OpenUrl(const std::string& url);
void Vibrate();

}  // namespace tumbo::host
