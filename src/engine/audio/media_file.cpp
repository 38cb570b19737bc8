/*
 * Gives media bytes one way to be read, by offset, whether they lie in a string or in an open
 * file. Neither kind keeps a read position, so readers do not disturb each other.
 */
#include "engine/audio/media_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

namespace tumbo {
namespace {

class InMemory : public MediaFile {
 public:
  explicit InMemory(std::string bytes) : bytes(std::move(bytes)) {}

  int64_t size() const override { return std::ssize(bytes); }
  size_t Read(int64_t offset, std::span<uint8_t> into) const override {
    // Past the end, copy would throw. Near it the read is short: 4 bytes asked for at offset 8 of
    // 10 give 2.
    if (offset >= size()) return 0;
    return bytes.copy(reinterpret_cast<char*>(into.data()), into.size(), static_cast<size_t>(offset));
  }

 private:
  std::string bytes;
};

class OnDisk : public MediaFile {
 public:
  explicit OnDisk(int descriptor) : descriptor(descriptor), length(lseek(descriptor, 0, SEEK_END)) {}
  ~OnDisk() override { close(descriptor); }

  int64_t size() const override { return length; }
  size_t Read(int64_t offset, std::span<uint8_t> into) const override {
    // Unlike read, pread leaves the descriptor's shared position alone. Its -1 on an error becomes
    // 0.
    return static_cast<size_t>(std::max<ssize_t>(0, pread(descriptor, into.data(), into.size(), offset)));
  }

 private:
  int descriptor;
  // Measured once, at opening.
  int64_t length;
};

}  // namespace

MediaFileRef MediaFile::FromBytes(std::string bytes) { return std::make_shared<InMemory>(std::move(bytes)); }

Result<MediaFileRef> MediaFile::Open(const std::filesystem::path& path) {
  std::error_code ignored;
  const int descriptor = is_regular_file(path, ignored) ? open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
  if (descriptor < 0) return Failure{"cannot open " + path.string()};
  return MediaFileRef(std::make_shared<OnDisk>(descriptor));
}

}  // namespace tumbo
