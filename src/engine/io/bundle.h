// An asset bundle: a zip file whose entries are assets, each named as its entry without the extension. It hands out
// bytes; the services make pictures, clips and skeletons of them, which outlive the bundle.
#pragma once

#include <initializer_list>

#include "engine/io/zip.h"

namespace tumbo {

class Bundle {
 public:
  using Extensions = std::initializer_list<std::string_view>;

  static Result<Bundle> Open(const fs::path& file);
  static Result<Bundle> FromBytes(std::string bytes);

  // The assets whose entries end in one of the extensions (".png"), or all of them, in entry order.
  std::vector<std::string> AssetNames(Extensions extensions = {}) const;
  // The first asset of that name with one of the extensions. Letter case does not matter.
  Result<std::string> ReadAsset(std::string_view name, Extensions extensions = {}) const;
  // By its whole file name, as an atlas names its pages.
  Result<std::string> ReadEntry(std::string_view fileName) const;

 private:
  explicit Bundle(ZipReader zip) : zip(std::move(zip)) {}

  ZipReader zip;
};

}  // namespace tumbo
