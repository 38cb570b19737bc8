// Libraries opened when they are first wanted rather than with the program, and never closed: the functions found in
// them are kept for the rest of the run.
//
//   SharedLibraries ffmpeg(kVersionedNames, "no sound or film", "FFmpeg");
//   ffmpeg.Find(table->avcodec_open2, "avcodec_open2");
//   if (!ffmpeg.whole()) return nullptr;
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tumbo {

class SharedLibraries {
 public:
  // Each by the versioned name whose interface the headers describe. A failure is logged as "`what`: ...", and a
  // function that none of them has as "`what`: `label` lacks ...".
  SharedLibraries(std::span<const char* const> names, std::string what, std::string label);

  // The first library's function of that name, or null.
  template <class Function>
  void Find(Function& function, const char* name) {
    function = reinterpret_cast<Function>(Symbol(name));
  }
  // Whether every library opened and every function asked for was found.
  bool whole() const { return whole_; }

 private:
  void* Symbol(const char* name);

  std::string what, label;
  std::vector<void*> opened;
  bool whole_ = true;
};

// A table of a library's functions, from a list written as `#define FUNCTIONS(F) F(first) F(second)`:
//
//   struct Table { FUNCTIONS(TUMBO_LIBRARY_POINTER) };
//   OpenTable<Table>(names, what, label, [](SharedLibraries& library, Table& table) { FUNCTIONS(TUMBO_LIBRARY_FIND) });
#define TUMBO_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define TUMBO_LIBRARY_FIND(name) library.Find(table.name, #name);

// The table that `findAll` fills from the libraries, or null, once logged, when any of it is missing.
template <class Table, class FindAll>
std::unique_ptr<const Table> OpenTable(std::span<const char* const> names, std::string what, std::string label,
                                       FindAll findAll) {
  SharedLibraries library(names, std::move(what), std::move(label));
  auto table = std::make_unique<Table>();
  findAll(library, *table);
  if (!library.whole()) return nullptr;
  return table;
}

}  // namespace tumbo
