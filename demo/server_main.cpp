// tumbo-server: the stand-in services on their own, for a module that runs in another process.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "demo/server/server.h"

namespace {

constexpr int kBadUsage = 2;

// Blocked before the server starts its threads, so that only sigwait sees them.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

}  // namespace

int main(int argc, char** argv) try {
  tumbo::demo::ServerOptions options;
  std::string lesson;
  CLI::App app("The stand-in course API, token host, content host and log service, on loopback.");
  app.add_option("--port", options.port, "The port; a free one by default")->check(CLI::Range(0, 65535));
  app.add_option("--content", options.contentFolder, "The generated content")->check(CLI::ExistingDirectory);
  app.add_option("--progress", options.progressFile, "Keep the child's progress in this file");
  app.add_option("--log-key-id", options.logKeyId, "The key id that log puts must carry");
  app.add_option("--log-key-secret", options.logKeySecret, "The secret that log puts must be signed with");
  app.add_option("--message", lesson, "Print the start message of this lesson and exit");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? 0 : kBadUsage;
  }

  if (!lesson.empty()) {
    const auto found = tumbo::demo::Lesson::Find(lesson, options.contentFolder);
    if (!found) {
      fmt::print(stderr, "There is no lesson named {}\n", lesson);
      return kBadUsage;
    }
    fmt::print("{}\n", found->StartMessage());
    return 0;
  }

  const sigset_t stopSignals = BlockStopSignals();
  options.onRequest = [](const tumbo::demo::Request& request) {
    fmt::print(stderr, "{} {}\n", request.method, request.path);
  };
  const tumbo::demo::Server server(options);
  fmt::print("{}\n", server.Url());
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  return 0;
} catch (const std::exception& error) {
  fmt::print(stderr, "{}\n", error.what());
  return 1;
}
