#include "core/host.h"

#include "engine/scene/clock.h"

namespace tumbo::host {
namespace {

struct HandBack {
  std::optional<uint64_t> frame;
};

// A host's exception stops at the module's edge: it is logged, and the game goes on with `otherwise`, what the module
// takes when the host has not said.
template <class Function, class Value, class... Args>
Value Ask(Function Callbacks::* callback, Value otherwise, const Args&... args) {
  try {
    if (const Function& function = Get<Callbacks>().*callback) {
      if constexpr (std::is_void_v<decltype(function(args...))>) {
        function(args...);
      } else {
        return function(args...);
      }
    }
  } catch (const std::exception& exception) {
    LogError("the host's callback threw: {}", exception.what());
  } catch (...) {
    LogError("the host's callback threw something that is not a std::exception");
  }
  return otherwise;
}

template <class Function, class... Args>
void Call(Function Callbacks::* callback, const Args&... args) {
  Ask(callback, std::monostate{}, args...);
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

// Granted when the host does not say; refused when it cannot tell.
bool HasPermission(std::string_view permission) {
  return !Get<Callbacks>().hasPermission || Ask(&Callbacks::hasPermission, false, permission);
}

DeviceTurn Turn() { return Ask(&Callbacks::deviceTurn, DeviceTurn::Other); }

void RequestPermission(std::string_view permission) { Call(&Callbacks::requestPermission, permission); }

// A host that cannot tell is taken to be on Wi-Fi, as one that does not say is.
NetworkKind Network() { return Ask(&Callbacks::networkKind, NetworkKind::Wifi); }

void OpenUrl(const std::string& url) { Call(&Callbacks::openUrl, url); }

void Vibrate() { Call(&Callbacks::vibrate); }

}  // namespace tumbo::host
