#include "core/host.h"

namespace tumbo::host {
namespace {

struct HandBack {
  bool done = false;
};

// A host that throws is logged, and the game goes on.
template <class Function, class... Args>
void Call(Function Callbacks::* callback, const Args&... args) {
  try {
    if (const Function& function = Get<Callbacks>().*callback) function(args...);
  } catch (const std::exception& exception) {
    LogError("{}", exception.what());
  }
}

}  // namespace

void finishVortaGame(const std::string& results) {
  if (!std::exchange(Get<HandBack>().done, true)) Call(&Callbacks::finishVortaGame, results);
}

bool HasFinished() { return Get<HandBack>().done; }

void HideSplash() {
  if (platform() == Platform::Android) Call(&Callbacks::HideSplash);
}

void SetOrientation(Orientation orientation) {
  const Vec2 size = ScreenSize();
  const bool isUpright = size.y > size.x;
  if (isUpright != (orientation == Orientation::Portrait)) Engine::Current().SetScreenSize({size.y, size.x});
  Call(&Callbacks::setOrientation, orientation);
}

void KeepScreenAwake(bool awake) { Call(&Callbacks::keepScreenAwake, awake); }

bool HasPermission(std::string_view permission) {
  const auto& ask = Get<Callbacks>().hasPermission;
  return !ask || ask(permission);
}

void RequestPermission(std::string_view permission) { Call(&Callbacks::requestPermission, permission); }

NetworkKind Network() {
  const auto& ask = Get<Callbacks>().networkKind;
  return ask ? ask() : NetworkKind::Wifi;
}

void OpenUrl(const std::string& url) { Call(&Callbacks::openUrl, url); }

void Vibrate() { Call(&Callbacks::vibrate); }

}  // namespace tumbo::host
