#include "demo/server/zip_writer.h"

#include <stdexcept>

namespace tumbo::demo {

std::string ZipInMemory(const std::function<void(zip_t& archive)>& add) {
  zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, nullptr);
  zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, nullptr);
  add(*archive);
  zip_source_keep(memory);
  if (zip_close(archive) != 0) {
    zip_source_free(memory);
    throw std::runtime_error("cannot write the archive");
  }
  zip_stat_t stat;
  zip_source_stat(memory, &stat);
  std::string bytes(stat.size, '\0');
  zip_source_open(memory);
  zip_source_read(memory, bytes.data(), bytes.size());
  zip_source_close(memory);
  zip_source_free(memory);
  return bytes;
}

}  // namespace tumbo::demo
