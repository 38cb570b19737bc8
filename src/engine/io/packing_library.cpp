/*
 * Opens libzip and libcrypto on first use and shares one table of their functions across the
 * process.
 */
#include "engine/io/packing_library.h"

#include <memory>
#include <stdexcept>

#include "engine/base/shared_libraries.h"

namespace tumbo {
namespace {

// The names under which the libraries keep the interfaces that their headers describe.
constexpr const char* kLibraries[] = {"libzip.so.4", "libcrypto.so.3"};

std::unique_ptr<const PackingLibrary> Open() {
  return OpenTable<PackingLibrary>(
      kLibraries, "no packages or digests", "libzip or libcrypto",
      [](SharedLibraries& library, PackingLibrary& table) { TUMBO_PACKING_FUNCTIONS(TUMBO_LIBRARY_FIND) });
}

}  // namespace

const PackingLibrary* Packing() {
  // The language runs this initializer once, even when threads race to it. A failure is kept too:
  // later calls get null without another try.
  static const std::unique_ptr<const PackingLibrary> packing = Open();
  return packing.get();
}

const PackingLibrary& Packed() {
  if (const PackingLibrary* packing = Packing()) return *packing;
  throw std::runtime_error("libzip or libcrypto cannot be opened");
}

}  // namespace tumbo
