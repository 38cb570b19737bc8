#include "demo/server/zip_writer.h"

#include <stdexcept>

namespace tumbo::demo {

std::string ZipInMemory(const std::function<void(zip_t& archive)>& add) {
  zip_source_t* memory = Packed().zip_source_buffer_create(nullptr, 0, 0, nullptr);
  zip_t* archive = Packed().zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  add(*archive);
  Packed().zip_source_keep(memory);
  if (Packed().zip_close(archive) != 0) {
    Packed().zip_source_free(memory);
    throw std::runtime_error("cannot write the archive");
  }
  zip_stat_t stat;
  Packed().zip_source_stat(memory, &stat);
  std::string bytes(stat.size, '\0');
  Packed().zip_source_open(memory);
  Packed().zip_source_read(memory, bytes.data(), bytes.size());
  Packed().zip_source_close(memory);
  Packed().zip_source_free(memory);
  return bytes;
}

}  // namespace tumbo::demo
