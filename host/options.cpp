/*
 * Turns the command line into Options, or into an exit status when the run should end at once. The
 * options are first declared with their targets and checks, and app.parse then fills them in.
 * ParseDevice and ParseDate refuse a text by throwing CLI's own error, which takes the same way
 * out through Complain as any other bad usage. Defaults that depend on another option are settled
 * after parsing.
 */
#include "host/options.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <ctime>

#include "engine/base/strings.h"

namespace tumbo::desktop {
namespace {

ScreenPixels ParseDevice(const std::string& text) {
  constexpr int kShortest = 200, kLongest = 8192;
  // A leading dash means that another option stands where the value belongs, as in "--device
  // --headless".
  if (text.starts_with('-'))
    throw CLI::ValidationError("--device", "needs a value: phone, pad or a size such as 1920x1080");
  if (text == "phone") return {2340, 1080};
  if (text == "pad") return {2048, 1536};
  const auto sides = Split(text, 'x');
  // A side that is no number becomes 0 and fails the lower limit. A text without an x has one
  // part, which serves as both front and back, so "800" reads as 800 by 800 until the count of
  // sides refuses it.
  const ScreenPixels screen{ParseInt(sides.front()).value_or(0), ParseInt(sides.back()).value_or(0)};
  // The limits apply to the shorter and the longer side, so upright screens such as 1080x1920 pass
  // as well.
  const auto [shorter, longer] = std::minmax(screen.width, screen.height);
  if (sides.size() == 2 && shorter >= kShortest && longer <= kLongest) return screen;
  throw CLI::ValidationError("--device", text + " is not phone, pad or a size such as 1920x1080");
}

// Ten in the morning, local time, so that a lesson ends on the day it began.
int64_t ParseDate(const std::string& text) {
  // The -1 lets mktime work out whether daylight saving time holds on that day.
  std::tm date{.tm_hour = 10, .tm_isdst = -1};
  const char* rest = strptime(text.c_str(), "%Y-%m-%d", &date);
  // Kept because mktime rolls impossible dates over: 2024-02-31 becomes 2 March, and the day 2 no
  // longer matches the 31 that was typed.
  const int day = date.tm_mday;
  const int64_t seconds = std::mktime(&date);
  // The rest is null when the text does not match the pattern, and points at leftover characters
  // when something follows the date.
  if (rest && !*rest && date.tm_mday == day) return seconds * 1000;
  throw CLI::ValidationError("--date", text + " is not a date such as 2024-09-01");
}

}  // namespace

std::optional<NetworkKind> ParseNetwork(std::string_view kind) {
  if (kind == "wifi") return NetworkKind::Wifi;
  if (kind == "cellular") return NetworkKind::Cellular;
  if (kind == "none") return NetworkKind::None;
  return std::nullopt;
}

ExitStatus Complain(ExitStatus status, std::string_view text) {
  fmt::print(stderr, "tumbo: {}\n", text);
  return status;
}

std::variant<Options, ExitStatus> ParseOptions(int argc, char** argv) {
  Options options;
  std::string clock;
  CLI::App app("Plays the Tumbo games on the desktop. With no lesson it opens the launcher.",
               argc > 0 ? argv[0] : "tumbo");
  // The callback runs later, inside app.parse, so it holds its own copy of parse but refers to the
  // target, which has to live until then.
  const auto parsed = [&](const char* name, auto& into, auto parse, const char* help) {
    app.add_option_function<std::string>(name, [&into, parse](const std::string& text) { into = parse(text); }, help);
  };
  auto* lesson = app.add_option("lesson", options.lesson, "A demo lesson");
  app.add_flag("--list", options.list, "List the demo lessons");
  app.add_option("--message", options.messageFile, "Start with the message in this file")->excludes(lesson);
  app.add_option("--server", options.server, "Use this address for every service");
  app.add_option("--data", options.data, "The persistent data folder");
  parsed("--device", options.device, ParseDevice, "The simulated screen: phone, pad or WxH");
  app.add_flag("--headless", options.headless, "No window and no sound device");
  app.add_option("--clock", clock, "Virtual when headless, else real")->check(CLI::IsMember({"real", "virtual"}));
  app.add_flag("--autoplay", options.autoplay, "Let scripted children play");
  app.add_option("--answers", options.answers,
                 "How they answer, question by question: rwr is right, wrong, right. In flip-pairs, "
                 "drag-small-right, press-stories, tap-stories and record-talk a question ends only when it is "
                 "done right, so there the option has no effect")
      ->check(CLI::Validator(
          [](const std::string& text) {
            // An empty string accepts the value and any other text is the error: "rrw" passes,
            // "rwx" is refused.
            return text.find_first_not_of("rw") == text.npos ? "" : text + " holds letters other than r and w";
          },
          "r|w…"));
  app.add_option("--shots", options.shots, "Save a PNG of every screen and verdict into this folder");
  app.add_option("--mic", options.mic, "A sound file that the microphone hears")->check(CLI::ExistingFile);
  app.add_option("--camera", options.camera, "A video file that the front camera shows")->check(CLI::ExistingFile);
  app.add_option("--seed", options.seed, "For the random numbers");
  parsed("--date", options.startUnixMillis, ParseDate, "The day to play on: YYYY-MM-DD");
  // The check runs before the callback, so the dereference relies on ParseNetwork knowing every
  // name in the list below; a new kind has to be added to both.
  app.add_option_function<std::string>(
         "--network", [&](const std::string& kind) { options.network = *ParseNetwork(kind); },
         "What the device is connected by: wifi, cellular or none")
      ->check(CLI::IsMember({"wifi", "cellular", "none"}));
  app.add_flag("--stats", options.stats, "Print frame times, draw calls and peak memory at the end");
  app.add_flag(
      "--console", options.console,
      "Read commands from standard input: wait S, scene NAME, until PATH, tap PATH|X Y, hold PATH S, drag PATH "
      "PATH, tree, shot FILE, send OBJECT METHOD TEXT, focus on|off, network wifi|cellular|none, quit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& help) {
    // CLI::Success derives from ParseError, so it has to be caught first, or a call for help would
    // end as bad usage.
    app.exit(help);
    return kDone;
  } catch (const CLI::ParseError& error) {
    return Complain(kBadUsage, error.what());
  }
  // Decided only now, since --clock may come before --headless. Headless alone gives a virtual
  // clock, and "--headless --clock real" a real one.
  options.virtualClock = clock.empty() ? options.headless : clock == "virtual";
  while (options.server.ends_with('/')) options.server.pop_back();
  return options;
}

}  // namespace tumbo::desktop
