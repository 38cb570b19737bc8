// The bytes of a sound or a movie, in memory or in a local file. Any number of threads may read them at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/base/result.h"

namespace tumbo {

class MediaFile;
using MediaFileRef = std::shared_ptr<const MediaFile>;

class MediaFile {
 public:
  static MediaFileRef FromBytes(std::string bytes);
  // The file is kept open, so it stays readable when its folder is cleaned up.
  static Result<MediaFileRef> Open(const std::filesystem::path& path);

  virtual ~MediaFile() = default;
  virtual int64_t size() const = 0;
  // Gives the number of bytes read: 0 at the end, and after an error.
  virtual size_t Read(int64_t offset, std::span<uint8_t> into) const = 0;
};

}  // namespace tumbo
