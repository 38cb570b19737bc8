// Preloaded into the desktop host by a test: says, as the window system starts, whether the process has started a
// thread of its own by then, and which libraries it has loaded then and when its first frame is shown.
#include <dlfcn.h>
#include <link.h>
#include <sys/single_threaded.h>

#include <cstdio>
#include <string>

namespace {

std::string Loaded() {
  std::string names;
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* found) {
        const std::string path = library->dlpi_name;
        *static_cast<std::string*>(found) += " " + path.substr(path.rfind('/') + 1);
        return 0;
      },
      &names);
  return names;
}

}  // namespace

extern "C" int SDL_InitSubSystem(unsigned int flags) {
  std::fprintf(stderr, "the window system starts %s\n",
               __libc_single_threaded ? "with the process alone" : "beside another thread");
  std::fprintf(stderr, "the libraries loaded by then:%s\n", Loaded().c_str());
  using Start = int (*)(unsigned int);
  static const auto start = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
  return start(flags);
}

extern "C" void SDL_GL_SwapWindow(void* window) {
  static bool shown = false;
  if (!shown) std::fprintf(stderr, "the first frame is shown with:%s\n", Loaded().c_str());
  using Swap = void (*)(void*);
  static const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  swap(window);
  shown = true;
}
