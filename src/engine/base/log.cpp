/*
 * Formatted lines gather in one process-wide text, guarded by a mutex, and go to stderr once no
 * holder is counted, a line is urgent or the text grows too long. HeldLog objects raise and lower
 * that count. Separately, each thread has a sink of its own, which LogRedirect swaps and later
 * puts back.
 */
#include "engine/base/log.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>

namespace tumbo {

namespace detail {
thread_local LogSink threadSink;
}  // namespace detail

// Redirects nest, each keeping the sink it displaced, so they must end in reverse order and on the
// thread that made them.
LogRedirect::LogRedirect(LogSink sink) : previous(std::exchange(detail::threadSink, std::move(sink))) {}

LogRedirect::~LogRedirect() { detail::threadSink = std::move(previous); }

namespace {

// What is more than a frame's worth goes out at once.
constexpr size_t kMostHeld = 256 << 10;

class HeldLines {
 public:
  // Never destroyed, so that lines written as the process ends still have somewhere to go.
  static HeldLines& Get() {
    static HeldLines* const lines = [] {
      auto* made = new HeldLines;
      std::atexit([] { Get().Release(false); });
      return made;
    }();
    return *lines;
  }

  void Hold() {
    const std::scoped_lock lock(mutex);
    ++holders;
  }

  void Release(bool holder = true) {
    const std::scoped_lock lock(mutex);
    if (holder) --holders;
    if (holders == 0) WriteOut();
  }

  void Add(std::string_view line, bool urgent) {
    const std::scoped_lock lock(mutex);
    text += line;
    // Text of exactly 262144 bytes still waits; one byte more goes out even while held.
    if (holders == 0 || urgent || text.size() > kMostHeld) WriteOut();
  }

 private:
  // Callers already hold the mutex, which is not recursive: locking it again here would deadlock.
  void WriteOut() {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    text.clear();
  }

  std::mutex mutex;
  int holders = 0;
  std::string text;
};

class StandardErrorSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t line;
    formatter_->format(message, line);
    HeldLines::Get().Add({line.data(), line.size()}, message.level >= spdlog::level::warn);
  }

  void flush_() override {}
};

}  // namespace

HeldLog::HeldLog() { HeldLines::Get().Hold(); }

HeldLog::~HeldLog() { HeldLines::Get().Release(); }

LogSink StandardErrorLog() {
  auto logger = std::make_shared<spdlog::logger>("tumbo", std::make_shared<StandardErrorSink>());
  logger->set_pattern("%T.%e %L %v");
  return [logger](LogLevel level, std::string_view line) {
    // Indexed by the numeric value of LogLevel, so the order must follow that enum's.
    constexpr spdlog::level::level_enum kLevels[] = {spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    logger->log(kLevels[static_cast<int>(level)], line);
  };
}

}  // namespace tumbo
