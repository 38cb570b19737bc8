#include "engine/net/curl_library.h"

#include <memory>

#include "engine/base/shared_libraries.h"

namespace tumbo {
namespace {

// The name under which the library has kept the interface that its headers describe since its fourth version.
constexpr const char* kLibrary = "libcurl.so.4";
constexpr const char* kLibraries[] = {kLibrary};

std::unique_ptr<const CurlLibrary> Open() {
  SharedLibraries library(kLibraries, "no network", kLibrary);
  auto curl = std::make_unique<CurlLibrary>();
#define TUMBO_CURL_FIND(name) library.Find(curl->name, #name);
  TUMBO_CURL_FUNCTIONS(TUMBO_CURL_FIND)
#undef TUMBO_CURL_FIND
  if (!library.whole()) return nullptr;
  curl->curl_global_init(CURL_GLOBAL_DEFAULT);
  return curl;
}

}  // namespace

const CurlLibrary* Curl() {
  static const std::unique_ptr<const CurlLibrary> curl = Open();
  return curl.get();
}

}  // namespace tumbo
