// Preloaded into the desktop host by a test: says, as the window system starts, whether the process has started a
// thread of its own by then, and which libraries it has loaded.
#include <dlfcn.h>
#include <link.h>
#include <sys/single_threaded.h>

#include <cstdio>
#include <string>

extern "C" int SDL_InitSubSystem(unsigned int flags) {
  std::fprintf(stderr, "the window system starts %s\n",
               __libc_single_threaded ? "with the process alone" : "beside another thread");
  std::string loaded;
  dl_iterate_phdr(
      [](dl_phdr_info* library, size_t, void* names) {
        const std::string path = library->dlpi_name;
        *static_cast<std::string*>(names) += " " + path.substr(path.rfind('/') + 1);
        return 0;
      },
      &loaded);
  std::fprintf(stderr, "the libraries loaded by then:%s\n", loaded.c_str());
  using Start = int (*)(unsigned int);
  static const auto start = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
  return start(flags);
}
