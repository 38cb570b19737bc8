// What the tests of both picture-book readers ask of a reader.
#pragma once

#include <gtest/gtest.h>
#include "books/reader/reader_core.h"
#include "engine/graphics/image.h"
#include "engine/io/zip.h"

namespace tumbo {

// Reads a page aloud: its own source plays something other than the page-turn sounds.
inline bool ReadsAloud(const ReaderCore& reader) {
  const Handle<SoundSource>& source = reader.audioSource;
  return source->isPlaying() && source->clip != reader.pageTrun && source->clip != reader.switchPageAudio;
}

// Its next button is up and takes a tap.
inline bool NextTakesATap(const ReaderCore& reader) {
  return reader.nextBtn->node().active() && reader.nextBtn->node().Get<Image>()->hitTarget;
}

// Takes the skeleton `name` out of the hot spot's unpacked bundle, as a package made without it would be.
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

}  // namespace tumbo
