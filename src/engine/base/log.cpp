#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <utility>

namespace tumbo {

namespace detail {
thread_local LogSink threadSink;
}  // namespace detail

LogRedirect::LogRedirect(LogSink sink) : previous(std::exchange(detail::threadSink, std::move(sink))) {}

LogRedirect::~LogRedirect() { detail::threadSink = std::move(previous); }

LogSink StandardErrorLog() {
  auto logger = std::make_shared<spdlog::logger>("tumbo", std::make_shared<spdlog::sinks::stderr_sink_mt>());
  logger->set_pattern("%T.%e %L %v");
  return [logger](LogLevel level, std::string_view line) {
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    logger->log(kLevels[static_cast<int>(level)], line);
  };
}

}  // namespace tumbo
