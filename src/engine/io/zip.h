// Zip archives, read and written. Safe to use on a worker thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/io/files.h"

struct zip;

namespace tumbo {

struct ZipEntry {
  std::string name;
  uint64_t size = 0;
  bool authenticatedOnly = false;  // Its data carries an authentication code and no CRC.

  bool isFolder() const { return name.ends_with('/'); }
};

// An archive with more entries or more unpacked bytes than the limits allow does not open.
class ZipReader {
 public:
  static Result<ZipReader> Open(const fs::path& file, const std::string& password = {});
  static Result<ZipReader> FromBytes(std::string bytes, const std::string& password = {});

  const std::vector<ZipEntry>& entries() const { return listing; }
  Result<std::string> Read(size_t index) const;
  // Writes one entry under `folder`. Refuses a name that leads elsewhere, and leaves no half-written file. The folder
  // that a file goes into has to be there.
  Result<> Extract(size_t index, const fs::path& folder) const;

 private:
  static Result<ZipReader> Adopt(zip* archive, std::shared_ptr<std::string> bytes, const std::string& password,
                                 uint64_t packedSize);
  Result<> Stream(size_t index, const std::function<bool(std::string_view)>& take) const;

  std::shared_ptr<std::string> memory;
  std::shared_ptr<zip> archive;
  std::vector<ZipEntry> listing;
  std::string password;
};

// An entry to write. A name that ends in "/" is a folder.
struct ZipItem {
  std::string name;
  std::string bytes;
};

Result<> WriteZip(const fs::path& file, const std::vector<ZipItem>& items, const std::string& password = {},
                  int level = 6);

}  // namespace tumbo
