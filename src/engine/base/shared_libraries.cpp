#include "engine/base/shared_libraries.h"

#include <dlfcn.h>

#include "engine/base/log.h"

namespace tumbo {

SharedLibraries::SharedLibraries(std::span<const char* const> names, std::string what, std::string label)
    : what(std::move(what)), label(std::move(label)) {
  for (const char* name : names) {
    // Never closed: what was found in it stays in use for the rest of the run.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) {
      LogError("{}: {}", this->what, dlerror());
      whole_ = false;
      opened.clear();
      return;
    }
    opened.push_back(library);
  }
}

void* SharedLibraries::Symbol(const char* name) {
  for (void* library : opened) {
    if (void* found = dlsym(library, name)) return found;
  }
  if (!opened.empty()) LogError("{}: {} lacks {}", what, label, name);
  whole_ = false;
  return nullptr;
}

}  // namespace tumbo
