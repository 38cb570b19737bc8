#include "engine/net/curl_library.h"

#include <memory>

#include "engine/base/shared_libraries.h"

namespace tumbo {
namespace {

// The name under which the library has kept the interface that its headers describe since its fourth version.
constexpr const char* kLibrary = "libcurl.so.4";
constexpr const char* kLibraries[] = {kLibrary};

std::unique_ptr<const CurlLibrary> Open() {
  auto curl = OpenTable<CurlLibrary>(
      kLibraries, "no network", kLibrary,
      [](SharedLibraries& library, CurlLibrary& table) { TUMBO_CURL_FUNCTIONS(TUMBO_LIBRARY_FIND) });
  if (curl) curl->curl_global_init(CURL_GLOBAL_DEFAULT);
  return curl;
}

}  // namespace

const CurlLibrary* Curl() {
  static const std::unique_ptr<const CurlLibrary> curl = Open();
  return curl.get();
}

}  // namespace tumbo
