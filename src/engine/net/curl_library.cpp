#include "engine/net/curl_library.h"

#include <dlfcn.h>

#include <memory>

#include "engine/base/log.h"

namespace tumbo {
namespace {

// The name under which the library has kept the interface that its headers describe since its fourth version.
constexpr char kLibrary[] = "libcurl.so.4";

std::unique_ptr<const CurlLibrary> Open() {
  // Never closed, and set up once for the whole process.
  void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!library) {
    LogError("no network: {}", dlerror());
    return nullptr;
  }
  auto curl = std::make_unique<CurlLibrary>();
  bool whole = true;
  const auto find = [&]<class Function>(Function& function, const char* name) {
    if (void* found = dlsym(library, name)) return void(function = reinterpret_cast<Function>(found));
    LogError("no network: {} lacks {}", kLibrary, name);
    whole = false;
  };
#define TUMBO_CURL_FIND(name) find(curl->name, #name);
  TUMBO_CURL_FUNCTIONS(TUMBO_CURL_FIND)
#undef TUMBO_CURL_FIND
  if (!whole) return nullptr;
  curl->curl_global_init(CURL_GLOBAL_DEFAULT);
  return curl;
}

}  // namespace

const CurlLibrary* Curl() {
  static const std::unique_ptr<const CurlLibrary> curl = Open();
  return curl.get();
}

}  // namespace tumbo
