// The desktop host's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "tumbo/tumbo.h"

namespace tumbo::desktop {

enum ExitStatus { kDone = 0, kFailed = 1, kBadUsage = 2 };

struct Options {
  std::string lesson;
  std::filesystem::path messageFile;
  std::string server;
  std::filesystem::path data, shots, mic, camera;
  ScreenPixels device;
  std::optional<uint32_t> seed;
  std::optional<int64_t> startUnixMillis;
  std::string answers;
  NetworkKind network = NetworkKind::Wifi;
  bool list = false, headless = false, virtualClock = false, autoplay = false, console = false, stats = false;
};

// The options, or the status to end with after the help or the complaint has been printed.
std::variant<Options, ExitStatus> ParseOptions(int argc, char** argv);

// "wifi", "cellular" or "none".
std::optional<NetworkKind> ParseNetwork(std::string_view kind);

// Prints one line on standard error, and gives `status` back.
ExitStatus Complain(ExitStatus status, std::string_view text);

}  // namespace tumbo::desktop
