// Packages that the stand-in server makes up as it goes, written in memory.
#pragma once

#include <zip.h>

#include <functional>
#include <string>

#include "engine/io/packing_library.h"

namespace tumbo::demo {

// The bytes of a zip whose entries `add` puts into `archive`; throws when the archive cannot be written.
std::string ZipInMemory(const std::function<void(zip_t& archive)>& add);

}  // namespace tumbo::demo
