#include "demo/server/hostile.h"

#include <fnmatch.h>
#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>

#include "demo/server/zip_writer.h"

namespace tumbo::demo {
namespace {

constexpr int kManyEntries = 100'000;
constexpr size_t kBlock = 1 << 20;
constexpr int kBlocksOfTheHugeEntry = 1024;

// Little-endian, in `size` bytes; those beyond the value's own eight are zero.
void Put(std::string& bytes, uint64_t value, int size) {
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(i < 8 ? (value >> (8 * i)) & 0xFF : 0);
}

// A deflated block that a full flush ends on a byte and cut off from what came before, so that it can be repeated.
std::string DeflatedZeros() {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("cannot deflate");
  }
  std::string zeros(kBlock, '\0'), out(kBlock, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
  stream.avail_in = static_cast<uInt>(zeros.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FULL_FLUSH);
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out;
}

std::string OneHugeEntry() {
  const std::string block = DeflatedZeros();
  std::string data;
  for (int i = 0; i < kBlocksOfTheHugeEntry; ++i) data += block;
  data += std::string("\x03\x00", 2);  // An empty last block.
  const std::string zeros(kBlock, '\0');
  uLong crc = crc32(0, nullptr, 0);
  for (int i = 0; i < kBlocksOfTheHugeEntry; ++i)
    crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.data()), kBlock);
  const uint64_t size = uint64_t{kBlock} * kBlocksOfTheHugeEntry;
  const std::string name = "huge.json";

  const auto head = [&](std::string& bytes) {
    Put(bytes, 20, 2);  // The version needed.
    Put(bytes, 0, 2);   // No flags.
    Put(bytes, 8, 2);   // Deflated.
    Put(bytes, 0, 2);
    Put(bytes, 0x21, 2);  // 1 January 1980.
    Put(bytes, crc, 4);
    Put(bytes, data.size(), 4);
    Put(bytes, size, 4);
    Put(bytes, name.size(), 2);
    Put(bytes, 0, 2);
  };
  std::string archive;
  Put(archive, 0x04034b50, 4);
  head(archive);
  archive += name + data;
  const size_t directory = archive.size();
  Put(archive, 0x02014b50, 4);
  Put(archive, 20, 2);
  head(archive);
  Put(archive, 0, 2 + 2 + 2 + 4);  // No comment, the first disk, no attributes.
  Put(archive, 0, 4);              // The local header's offset.
  archive += name;
  const size_t directorySize = archive.size() - directory;
  Put(archive, 0x06054b50, 4);
  Put(archive, 0, 4);
  Put(archive, 1, 2);
  Put(archive, 1, 2);
  Put(archive, directorySize, 4);
  Put(archive, directory, 4);
  Put(archive, 0, 2);
  return archive;
}

std::string ManyEntries() {
  static const char kByte = 'x';
  return ZipInMemory([](zip_t& archive) {
    for (int i = 0; i < kManyEntries; ++i) {
      const std::string name = std::to_string(i) + ".txt";
      const zip_int64_t index = Packed().zip_file_add(
          &archive, name.c_str(), Packed().zip_source_buffer(&archive, &kByte, 1, 0), ZIP_FL_ENC_UTF_8);
      Packed().zip_set_file_compression(&archive, index, ZIP_CM_STORE, 0);
    }
  });
}

}  // namespace

const std::string& PackageOfManyEntries() {
  static const std::string bytes = ManyEntries();
  return bytes;
}

const std::string& PackageOfOneHugeEntry() {
  static const std::string bytes = OneHugeEntry();
  return bytes;
}

void ForEachRecordOf(Json& document, std::string_view path, const std::function<void(Json& record)>& change) {
  if (document.is_array()) {
    for (Json& item : document) ForEachRecordOf(item, path, change);
    return;
  }
  if (!document.is_object()) return;
  const auto url = document.find("url");
  if (url != document.end() && url->is_string()) {
    const std::string& address = url->get_ref<const std::string&>();
    const size_t files = address.find("/files/");
    if (files != std::string::npos && fnmatch(std::string(path).c_str(), address.c_str() + files, 0) == 0) {
      change(document);
    }
  }
  for (auto& [key, value] : document.items()) ForEachRecordOf(value, path, change);
}

}  // namespace tumbo::demo
