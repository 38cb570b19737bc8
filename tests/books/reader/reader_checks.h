// What the tests of both picture-book readers ask of a reader.
#pragma once

#include "books/reader/reader_core.h"
#include "engine/graphics/image.h"
#include "tests/support/module/package_faults.h"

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

}  // namespace tumbo
