// Packages spoiled as a service might send them, for the tests of what a game makes of them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/io/json.h"
#include "engine/io/zip.h"

namespace tumbo {

// Takes the skeleton `name` out of the unpacked bundle `bundle`, as a package made without it would be.
inline void DropSkeleton(const std::string& bundle, std::string_view name) {
  auto reader = ZipReader::Open(bundle);
  ASSERT_TRUE(reader) << bundle;
  std::vector<ZipItem> kept;
  for (size_t i = 0; i < reader->entries().size(); ++i) {
    const std::string& entry = reader->entries()[i].name;
    kept.push_back({entry.starts_with(name) ? "spare" + entry.substr(name.size()) : entry, *reader->Read(i)});
  }
  ASSERT_TRUE(WriteZip(bundle, kept));
}

// Takes every animation out of the skeleton `name` of the unpacked bundle `bundle`; the rest stays as it was.
inline void StripAnimations(const std::string& bundle, std::string_view name = "action_SkeletonData") {
  auto reader = ZipReader::Open(bundle);
  ASSERT_TRUE(reader) << bundle;
  std::vector<ZipItem> kept;
  for (size_t i = 0; i < reader->entries().size(); ++i) {
    ZipItem item{reader->entries()[i].name, *reader->Read(i)};
    if (item.name == std::string(name) + ".json") {
      auto data = Json::Parse(item.bytes);
      ASSERT_TRUE(data) << item.name;
      data->Set("animations", Json(Json::Object{}));
      item.bytes = data->Dump();
    }
    kept.push_back(std::move(item));
  }
  ASSERT_TRUE(WriteZip(bundle, kept));
}

}  // namespace tumbo
