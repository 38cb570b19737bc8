/*
 * Finds the entries of a zip by name, extension or both, and reads the bytes of the first that
 * matches. The lookups walk the entries by index, because the same index tells the reader which
 * entry to unpack.
 */
#include "engine/io/bundle.h"

#include <algorithm>
#include <cctype>

#include "engine/base/log.h"

namespace tumbo {
namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// Only the last extension goes and folders stay: "ui/hero.atlas.png" becomes "ui/hero.atlas".
std::string AssetName(const ZipEntry& entry) { return fs::path(entry.name).replace_extension(); }

bool IsOfKind(const ZipEntry& entry, Bundle::Extensions extensions) {
  // The extension keeps its dot, so callers must pass ".png", not "png". An empty list takes every
  // entry that is not a folder.
  const std::string own = fs::path(entry.name).extension();
  return !entry.isFolder() &&
         (extensions.size() == 0 || std::ranges::any_of(extensions, [&](auto each) { return SameLetters(each, own); }));
}

}  // namespace

Result<Bundle> Bundle::Open(const fs::path& file) {
  auto bytes = ReadFile(file);
  if (!bytes) return bytes.failure();
  return FromBytes(*std::move(bytes));
}

Result<Bundle> Bundle::FromBytes(std::string bytes) {
  auto zip = ZipReader::FromBytes(std::move(bytes));
  if (zip) return Bundle(*std::move(zip));
  LogError("cannot read a bundle: {}", zip.failure().reason);
  return zip.failure();
}

std::vector<std::string> Bundle::AssetNames(Extensions extensions) const {
  std::vector<std::string> names;
  for (const ZipEntry& entry : zip.entries()) {
    if (IsOfKind(entry, extensions)) names.push_back(AssetName(entry));
  }
  return names;
}

Result<std::string> Bundle::ReadAsset(std::string_view name, Extensions extensions) const {
  for (size_t i = 0; i < zip.entries().size(); ++i) {
    // Without extensions, "hero" gives whichever of "hero.json" and "hero.png" comes first in the
    // zip.
    if (IsOfKind(zip.entries()[i], extensions) && SameLetters(AssetName(zip.entries()[i]), name)) return zip.Read(i);
  }
  return Failure{fmt::format("the bundle has no asset {}", name)};
}

Result<std::string> Bundle::ReadEntry(std::string_view fileName) const {
  for (size_t i = 0; i < zip.entries().size(); ++i) {
    if (SameLetters(zip.entries()[i].name, fileName)) return zip.Read(i);
  }
  return Failure{fmt::format("the bundle has no entry {}", fileName)};
}

}  // namespace tumbo
