// The debug log. Lines go to the running engine's sink, or to standard error on a thread that has no engine.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>

#include "tumbo/log_level.h"

namespace tumbo {

using LogSink = std::function<void(LogLevel, std::string_view line)>;

// Prints each line with its time and level.
LogSink StandardErrorLog();

// While one lives, the lines for standard error wait and go out together when the last one ends: a frame that counts
// a download's files logs a hundred lines, and each would be a write of its own. A warning or an error goes at once,
// with the lines before it.
class HeldLog {
 public:
  HeldLog();
  ~HeldLog();
  HeldLog(const HeldLog&) = delete;
  HeldLog& operator=(const HeldLog&) = delete;
};

// One line, to the sink that this thread has. Lines of all threads are written one at a time.
void WriteLog(LogLevel level, std::string_view line);

// The sink that a line written on this thread reaches; empty when that is standard error.
LogSink CurrentLogSink();

// Sends this thread's lines to `sink` while it lives, as a worker does with the engine that gave it its work.
class LogRedirect {
 public:
  explicit LogRedirect(LogSink sink);
  ~LogRedirect();
  LogRedirect(const LogRedirect&) = delete;
  LogRedirect& operator=(const LogRedirect&) = delete;

 private:
  LogSink previous;
};

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Info, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Error, fmt::vformat(format, fmt::make_format_args(args...)));
}

}  // namespace tumbo
