#include "host/session.h"

#include "demo/players/hands.h"
#include "engine/audio/microphone.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "host/console.h"
#include "host/pacer.h"
#include "host/stats.h"

namespace tumbo::desktop {
namespace {

// Esc is the desktop's back gesture: it presses the screen's own way out, which asks before it leaves.
Result<> PressWayOut(demo::Driver& driver) {
  for (const Handle<Button>& button : demo::Visible<Button>()) {
    if (demo::kWaysOut.contains(button->node().name) && demo::CanTouch(button->node())) {
      return driver.Do(demo::Tap(button->node()));
    }
  }
  return {};
}

Result<> Drive(Module& module, const std::function<bool()>& step, const Options& options, NetworkKind& network) {
  demo::Driver driver(module, step, options.shots);
  if (options.autoplay) driver.StartChildren(options.answers);
  if (options.console) {
    const auto quit = RunConsole(module, driver, !options.virtualClock, network);
    if (!quit) return quit.failure();
    if (*quit || (options.headless && !options.autoplay)) return {};
  }
  if (options.autoplay || options.headless) return driver.RunToHandBack();

  // A person may take all the time in the world, and plays on past a fault.
  while (!module.finished() && step()) {
    if (!Get<Input>().KeyWentDown(Key::Escape)) continue;
    if (const auto pressed = PressWayOut(driver); !pressed) fmt::print(stderr, "tumbo: {}\n", pressed.failure().reason);
  }
  const auto& faults = module.engine().faults();
  return faults.empty() ? Result<>() : Failure{"an exception escaped: " + faults.front()};
}

}  // namespace

Result<std::string> Play(const std::string& startMessage, Settings settings, const Options& options) {
  std::string handBack;
  NetworkKind network = options.network;
  std::optional<Module> module;
  const auto window = settings.window;
  module.emplace(
      std::move(settings),
      Callbacks{
          .finishVortaGame =
              [&](const std::string& results) {
                fmt::print("{}\n", handBack = results);
                std::fflush(stdout);
              },
          // This host has no pop-up to show, so it is over as soon as the module is on screen.
          .HideSplash = [&] { module->Send("LoadView", "messageFromApp"); },
          .hasPermission =
              [](std::string_view name) { return !name.ends_with("RECORD_AUDIO") || Get<Microphone>().Exists(); },
          .networkKind = [&network] { return network; },
          .openUrl = [](const std::string& url) { fmt::print(stderr, "tumbo: opened {}\n", url); },
      });
  // A demo scene needs no start message, and Escape takes it back to the launcher.
  const bool demoRun = startMessage.empty();
  if (!demoRun) module->Send("Main", "messageFromApp", startMessage);

  Pacer pacer;
  Stats stats;
  const auto step = [&] {
    if (!options.virtualClock) {
      module->RestWhileStill();
      pacer.WaitForNextFrame(module->engine());
    }
    options.stats ? stats.Step(*module) : module->Step();
    if (demoRun && module->engine().Get<Input>().KeyWentDown(Key::Escape)) return false;
    return !window || !IsClosed(*window);
  };
  const auto outcome = Drive(*module, step, options, network);
  module.reset();
  if (options.stats) fmt::print(stderr, "{}\n", stats.Summary());
  if (!outcome) return outcome.failure();
  return handBack;
}

}  // namespace tumbo::desktop
