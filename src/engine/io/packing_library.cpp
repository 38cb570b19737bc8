#include "engine/io/packing_library.h"

#include <memory>
#include <stdexcept>

#include "engine/base/shared_libraries.h"

namespace tumbo {
namespace {

// The names under which the libraries keep the interfaces that their headers describe.
constexpr const char* kLibraries[] = {"libzip.so.4", "libcrypto.so.3"};

std::unique_ptr<const PackingLibrary> Open() {
  SharedLibraries library(kLibraries, "no packages or digests", "libzip or libcrypto");
  auto packing = std::make_unique<PackingLibrary>();
#define TUMBO_PACKING_FIND(name) library.Find(packing->name, #name);
  TUMBO_PACKING_FUNCTIONS(TUMBO_PACKING_FIND)
#undef TUMBO_PACKING_FIND
  if (!library.whole()) return nullptr;
  return packing;
}

}  // namespace

const PackingLibrary* Packing() {
  static const std::unique_ptr<const PackingLibrary> packing = Open();
  return packing.get();
}

const PackingLibrary& Packed() {
  if (const PackingLibrary* packing = Packing()) return *packing;
  throw std::runtime_error("libzip or libcrypto cannot be opened");
}

}  // namespace tumbo
