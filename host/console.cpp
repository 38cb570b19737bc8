/*
 * Drives a running game by text commands, one line at a time. RunConsole reads a line, and Execute
 * matches its words to a command and hands the work to the Driver, or acts on the module, the
 * scene tree or the network setting itself and then lets the Driver run an empty pause. A success
 * is answered with ok; the first failure ends the loop and goes back to the caller.
 */
#include "host/console.h"

#include <poll.h>
#include <unistd.h>

#include "engine/base/strings.h"
#include "engine/graphics/text.h"
#include "engine/scene/scenes.h"
#include "host/options.h"

namespace tumbo::desktop {
namespace {

using demo::Driver;

bool InputWaits() {
  pollfd input{STDIN_FILENO, POLLIN};
  return poll(&input, 1, 0) > 0;
}

// Unbuffered, so that InputWaits tells the truth.
std::optional<std::string> ReadLine() {
  std::string line;
  for (char c; read(STDIN_FILENO, &c, 1) == 1; line += c) {
    if (c == '\n') return line;
  }
  // Text cut off by the end of the input still counts as a line. An empty line has already come
  // back as an empty string, so nullopt cannot be mistaken for one.
  return line.empty() ? std::nullopt : std::optional(line);
}

void PrintTree(const Node& node, int depth) {
  for (const auto& child : node.children()) {
    if (!child->active()) continue;
    const Vec2 center = demo::CenterOf(*child), size = child->worldBounds().size;
    const auto* label = child->Get<Text>();
    fmt::print("{:{}}{} at {:.0f},{:.0f} size {:.0f}x{:.0f}{}\n", "", depth * 2, child->name, center.x, center.y,
               size.x, size.y, label ? " \"" + label->text + "\"" : "");
    PrintTree(*child, depth + 1);
  }
}

Routine Pause(float seconds) { co_await RealSeconds(seconds); }
Routine Appear(std::string path) { co_await demo::See(path); }
Routine HoldPath(std::string path, float seconds) { co_await demo::Hold(co_await demo::See(path), seconds); }

Routine DragPaths(std::string from, std::string to) {
  const auto target = co_await demo::See(to);
  co_await demo::Drag(co_await demo::See(from), target);
}

Result<> Execute(const std::string& line, Module& module, Driver& driver, NetworkKind& network) {
  const auto words = Split(line, ' ');
  const auto is = [&](std::string_view command, size_t arguments) {
    return words[0] == command && words.size() == arguments + 1;
  };
  const auto number = [&](size_t index) { return ParseFloat(words[index]); };

  // The checks run from left to right, so number(1) is dereferenced only once words[1] is known to
  // exist and to parse.
  if (is("wait", 1) && number(1)) return driver.Do(Pause(*number(1)), *number(1) + 1);
  // The condition refers to the local words, so the routine has to finish before this call
  // returns.
  if (is("scene", 1))
    return driver.Do(demo::WaitFor("the scene " + words[1], [&] { return Get<Scenes>().current() == words[1]; }));
  if (is("until", 1)) return driver.Do(Appear(words[1]));
  if (is("tap", 1)) return driver.Do(demo::Tap(words[1]));
  if (is("tap", 2) && number(1) && number(2)) return driver.Do(demo::TapAt({*number(1), *number(2)}));
  if (is("hold", 2) && number(2)) return driver.Do(HoldPath(words[1], *number(2)));
  if (is("drag", 2)) return driver.Do(DragPaths(words[1], words[2]));
  if (is("shot", 1)) return driver.SaveScreenshot(words[1]);
  if (is("tree", 0)) {
    PrintTree(SceneRoot(), 0);
  } else if (is("network", 1) && ParseNetwork(words[1])) {
    network = *ParseNetwork(words[1]);
  } else if (is("focus", 1) && IsOneOf(words[1], "on", "off")) {
    module.SetFocus(words[1] == "on");
  } else if (words[0] == "send" && words.size() >= 3) {
    // The text begins at the fourth word: "send A B x y" passes "x y", and "send A B" passes an
    // empty text.
    module.Send(words[1], words[2], Join({words.begin() + 3, words.end()}, " "));
  } else {
    return Failure{"cannot make sense of the command: " + words[0]};
  }
  return driver.Do(Pause(0));
}

}  // namespace

Result<bool> RunConsole(Module& module, Driver& driver, bool live, NetworkKind& network) {
  while (driver.running()) {
    if (live && !InputWaits()) {
      if (auto idled = driver.Do(Pause(0)); !idled) return idled.failure();
      continue;
    }
    const auto line = ReadLine();
    if (!line) break;
    const std::string command(Trim(*line));
    if (command == "quit") return true;
    if (command.empty()) continue;
    if (auto done = Execute(command, module, driver, network); !done) return done.failure();
    fmt::print("ok\n");
    // Output to a pipe is held in a buffer, so without this a program waiting for the answer could
    // wait for ever.
    std::fflush(stdout);
  }
  return false;
}

}  // namespace tumbo::desktop
