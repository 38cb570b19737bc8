// Asset bundles spoiled as a service might spoil them, for tests of what the games make of bad content.
#pragma once

#include "engine/io/json.h"
#include "engine/io/zip.h"

namespace tumbo {

// Rewrites the bundle with the named skeleton's animations taken out; everything else stays as it was.
inline void StripAnimations(const fs::path& bundle, std::string_view skeleton = "action_SkeletonData") {
  const auto reader = ZipReader::Open(bundle);
  if (!reader) throw std::runtime_error("cannot open the bundle " + bundle.string());
  std::vector<ZipItem> items;
  for (size_t index = 0; index < reader->entries().size(); ++index) {
    ZipItem item{reader->entries()[index].name, *reader->Read(index)};
    if (item.name == fmt::format("{}.json", skeleton)) {
      Json data = *Json::Parse(item.bytes);
      data.Set("animations", Json(Json::Object{}));
      item.bytes = data.Dump();
    }
    items.push_back(std::move(item));
  }
  if (!WriteZip(bundle, items)) throw std::runtime_error("cannot write the bundle " + bundle.string());
}

// Rewrites the bundle with the skeleton `name` taken out, as a package made without it would be.
inline void DropSkeleton(const fs::path& bundle, std::string_view name) {
  const auto reader = ZipReader::Open(bundle);
  if (!reader) throw std::runtime_error("cannot open the bundle " + bundle.string());
  std::vector<ZipItem> kept;
  for (size_t index = 0; index < reader->entries().size(); ++index) {
    const std::string& entry = reader->entries()[index].name;
    kept.push_back({entry.starts_with(name) ? "spare" + entry.substr(name.size()) : entry, *reader->Read(index)});
  }
  if (!WriteZip(bundle, kept)) throw std::runtime_error("cannot write the bundle " + bundle.string());
}

}  // namespace tumbo
