// An X server of the test's own, which DISPLAY names while it lives.
#pragma once

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#endif

namespace tumbo {

class VirtualDesktop {
 public:
  VirtualDesktop() {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    const std::string descriptor = std::to_string(ends[1]);
    server = fork();
    if (server < 0) throw std::runtime_error("cannot start Xvfb");
    if (server == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1280x720x24", "-noreset", nullptr);
      _exit(1);
    }
    close(ends[1]);
    std::string display = ":";
    for (char digit; read(ends[0], &digit, 1) == 1 && digit != '\n';) display += digit;
    close(ends[0]);
    setenv("DISPLAY", display.c_str(), true);
    setenv("SDL_VIDEODRIVER", "x11", true);
  }

  ~VirtualDesktop() {
    unsetenv("DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
  }

 private:
  pid_t server;
#if __has_feature(address_sanitizer)
  // D-Bus and the graphics driver never free what they set up for a process, and the driver is unloaded with the
  // window, so no suppression could name it.
  __lsan::ScopedDisabler leaksUnwatched;
#endif
};

}  // namespace tumbo
