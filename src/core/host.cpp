#include "core/host.h"

#include "engine/scene/clock.h"

namespace tumbo::host {
namespace {

struct HandBack {
  std::optional<uint64_t> frame;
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
  auto& first = Get<HandBack>().frame;
  if (!first) first = Get<Clock>().frame();
  if (first == Get<Clock>().frame()) Call(&Callbacks::finishVortaGame, results);
}

bool HasFinished() { return Get<HandBack>().frame.has_value(); }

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

DeviceTurn Turn() {
  const auto& ask = Get<Callbacks>().deviceTurn;
  return ask ? ask() : DeviceTurn::Other;
}

void RequestPermission(std::string_view permission) { Call(&Callbacks::requestPermission, permission); }

NetworkKind Network() {
  const auto& ask = Get<Callbacks>().networkKind;
  try {
    return ask ? ask() : NetworkKind::Wifi;
  } catch (const std::exception& exception) {
    // A host that cannot tell is taken to be on Wi-Fi, as one that does not say is.
    LogError("{}", exception.what());
    return NetworkKind::Wifi;
  }
}

void OpenUrl(const std::string& url) { Call(&Callbacks::openUrl, url); }

void Vibrate() { Call(&Callbacks::vibrate); }

}  // namespace tumbo::host
