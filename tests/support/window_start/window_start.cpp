// Preloaded into the desktop host by a test: says, as the window system starts, whether the process has started a
// thread of its own by then.
#include <dlfcn.h>
#include <sys/single_threaded.h>

#include <cstdio>

extern "C" int SDL_InitSubSystem(unsigned int flags) {
  std::fprintf(stderr, "the window system starts %s\n",
               __libc_single_threaded ? "with the process alone" : "beside another thread");
  using Start = int (*)(unsigned int);
  static const auto start = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
  return start(flags);
}
