#include "engine/graphics/font.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/shared_libraries.h"
#include "engine/graphics/text.h"
#include "engine/scene/engine.h"
#include "engine/scene/fault.h"

namespace tumbo {
namespace {

constexpr int kPageSide = 512;
constexpr int kGap = 2;
constexpr int kMeasuringSize = 256;
// A growing label steps through a few sizes, instead of filling pages with every size on the way.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 96, 128, 192, 256};

// SDL_ttf is opened with the first font rather than with the program: it brings FreeType, HarfBuzz and what they link,
// all of which would be loaded and linked before the first frame, which draws no text.
// clang-format off
#define TUMBO_TTF_FUNCTIONS(F) \
  F(TTF_CloseFont) F(TTF_FontHeight) F(TTF_GlyphMetrics32) F(TTF_Init) F(TTF_OpenFont) F(TTF_OpenFontRW) F(TTF_Quit) \
  F(TTF_RenderGlyph32_Blended) F(TTF_SetFontHinting) F(TTF_SetFontSize)
// clang-format on

struct TtfLibrary {
  TUMBO_TTF_FUNCTIONS(TUMBO_LIBRARY_POINTER)
};

// Null, once logged, when it cannot be opened.
const TtfLibrary* Ttf() {
  static constexpr const char* kLibraries[] = {"libSDL2_ttf-2.0.so.0"};
  static const std::unique_ptr<const TtfLibrary> ttf = OpenTable<TtfLibrary>(
      kLibraries, "no text", kLibraries[0],
      [](SharedLibraries& library, TtfLibrary& table) { TUMBO_TTF_FUNCTIONS(TUMBO_LIBRARY_FIND) });
  return ttf.get();
}

}  // namespace

struct Font::Face {
  TTF_Font* font = nullptr;

  const TtfLibrary* ttf = Ttf();

  Face() {
    if (!ttf) {
      ReportFault("cannot open the font: SDL_ttf cannot be opened");
      return;
    }
    const auto path = Engine::Current().config().packagedFolder / "Resources/font.ttf";
    ttf->TTF_Init();
    // Mapped, so that each new glyph reads its outline from memory and not with a seek and a read of the file.
    if (const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC); file >= 0) {
      struct stat facts{};
      if (fstat(file, &facts) == 0 && facts.st_size > 0) {
        mappedSize = static_cast<size_t>(facts.st_size);
        mapped = mmap(nullptr, mappedSize, PROT_READ, MAP_PRIVATE, file, 0);
        if (mapped == MAP_FAILED) mapped = nullptr;
      }
      close(file);
    }
    font = mapped ? ttf->TTF_OpenFontRW(SDL_RWFromConstMem(mapped, static_cast<int>(mappedSize)), 1, kMeasuringSize)
                  : ttf->TTF_OpenFont(path.c_str(), kMeasuringSize);
    // Labels are scaled freely, so fitting outlines to pixels would only cost time.
    if (font) ttf->TTF_SetFontHinting(font, TTF_HINTING_NONE);
    if (!font) ReportFault(fmt::format("cannot open the font: {}", TTF_GetError()));
  }

  ~Face() {
    if (font) ttf->TTF_CloseFont(font);
    if (mapped) munmap(mapped, mappedSize);
    if (ttf) ttf->TTF_Quit();
  }

  // A new size measures the font afresh and empties its caches, so it is set only when it changes.
  bool Use(int pixels) {
    if (!font) return false;
    if (std::exchange(size, pixels) != pixels) ttf->TTF_SetFontSize(font, pixels);
    return true;
  }

 private:
  void* mapped = nullptr;
  size_t mappedSize = 0;
  int size = kMeasuringSize;
};

Font::Font() : face(std::make_unique<Face>()) {
  // The first glyph pays for the rasteriser's tables and the first page, which no frame should, and the first Chinese
  // line for the word dictionary, which a thread of its own loads meanwhile.
  dictionary = std::async(std::launch::async, LoadWordDictionary);
  Find(U'0', kSizes[0], 0);
}
Font::~Font() = default;

float Font::Advance(char32_t letter) {
  const auto [entry, isNew] = advances.try_emplace(letter);
  int advance = 0;
  if (isNew && face->Use(kMeasuringSize)) {
    face->ttf->TTF_GlyphMetrics32(face->font, letter, nullptr, nullptr, nullptr, nullptr, &advance);
    entry->second = static_cast<float>(advance) / kMeasuringSize;
  }
  return entry->second;
}

const Font::Glyph& Font::Find(char32_t letter, float pixels, float outline) {
  const int size = *std::find_if(std::begin(kSizes), std::end(kSizes) - 1, [&](int each) { return each >= pixels; });
  const int fat = outline > 0 ? std::clamp(static_cast<int>(outline * size + 0.5f), 1, size / 4) : 0;
  const auto [entry, isNew] = glyphs.try_emplace({letter, size, fat});
  if (!isNew) return entry->second;
  if (fat > 0) {
    entry->second = Outline(Find(letter, pixels, 0), size, fat);
  } else if (face->Use(size)) {
    entry->second = Render(letter, size);
  }
  return entry->second;
}

Font::Glyph Font::Render(char32_t letter, int pixels) {
  SDL_Surface* surface = face->ttf->TTF_RenderGlyph32_Blended(face->font, letter, {255, 255, 255, 255});
  if (!surface) return {};
  // White on clear reads the same in either byte order: the alpha, the coverage, is the fourth byte.
  const glm::ivec2 size(std::min(surface->w, kPageSide - 2 * kGap), std::min(surface->h, kPageSide - 2 * kGap));
  Glyph glyph = Pack(static_cast<const uint8_t*>(surface->pixels) + 3, surface->pitch, 4, size);
  SDL_FreeSurface(surface);

  const float top = face->ttf->TTF_FontHeight(face->font) / 2.f;
  glyph.box = {Vec2(0, top - size.y) / static_cast<float>(pixels), glyph.area.size / static_cast<float>(pixels)};
  return glyph;
}

// The outline is the letter spread by a disc: each pixel takes the most that the letter covers within the outline's
// width of it, which is what FreeType's stroker would draw round it at twice the cost of the letter. The disc is a row
// for each height in it: the most within a reach to either side is worked out for one reach after another, each from
// the one before, and every height takes it for its reach.
Font::Glyph Font::Outline(const Glyph& letter, int pixels, int outline) {
  if (!letter.page || !letter.coverage) return letter;
  const glm::ivec2 inner = letter.area.size;
  const int width = inner.x + 2 * outline, height = inner.y + 2 * outline;
  // The rows have a clear pixel at either end, so that a pixel's neighbours are always there.
  const int pitch = width + 2;
  std::vector<uint8_t> within(static_cast<size_t>(pitch) * height), wider(within.size()), fattened(within.size());
  const int firstRow = kPageSide - static_cast<int>(letter.area.min.y) - inner.y;
  for (int y = 0; y < inner.y; ++y) {
    const uint8_t* from = &(*letter.coverage)[static_cast<size_t>(firstRow + y) * kPageSide + letter.area.min.x];
    std::copy_n(from, inner.x, &within[static_cast<size_t>(y + outline) * pitch + 1 + outline]);
  }
  const float radius = static_cast<float>(outline) + 0.5f;
  const auto reachAt = [&](int dy) {
    return static_cast<int>(std::sqrt(radius * radius - static_cast<float>(dy * dy)));
  };
  for (int reach = 0; reach <= outline; ++reach) {
    if (reach > 0) {
      for (int y = 0; y < height; ++y) {
        const uint8_t* row = &within[static_cast<size_t>(y) * pitch + 1];
        uint8_t* into = &wider[static_cast<size_t>(y) * pitch + 1];
        for (int x = 0; x < width; ++x) into[x] = std::max(std::max(row[x - 1], row[x]), row[x + 1]);
      }
      std::swap(within, wider);
    }
    for (int dy = -outline; dy <= outline; ++dy) {
      if (reachAt(dy) != reach) continue;
      const size_t from = static_cast<size_t>(std::max(0, dy)) * pitch,
                   into = static_cast<size_t>(std::max(0, -dy)) * pitch;
      const size_t count = static_cast<size_t>(height - std::abs(dy)) * pitch;
      const uint8_t* source = within.data() + from;
      uint8_t* target = fattened.data() + into;
      for (size_t i = 0; i < count; ++i) target[i] = std::max(target[i], source[i]);
    }
  }
  const glm::ivec2 size = glm::min(glm::ivec2(width, height), glm::ivec2(kPageSide - 2 * kGap));
  Glyph glyph = Pack(fattened.data() + 1, pitch, 1, size);
  const float margin = static_cast<float>(outline) / static_cast<float>(pixels);
  const float top = letter.box.max().y + margin;
  const Vec2 extent = Vec2(size) / static_cast<float>(pixels);
  glyph.box = {{letter.box.min.x - margin, top - extent.y}, extent};
  return glyph;
}

Font::Glyph Font::Pack(const uint8_t* rows, int pitch, int step, glm::ivec2 size) {
  if (pen.x + size.x + kGap > kPageSide) pen = {kGap, pen.y + std::exchange(shelfHeight, 0) + kGap};
  if (!page || pen.y + size.y + kGap > kPageSide) {
    page = std::make_shared<Texture>();
    page->grey = true;
    // Glyphs are white: a page keeps only how much of each pixel they cover, a quarter of its colours.
    coverage = std::make_shared<std::vector<uint8_t>>(kPageSide * kPageSide);
    pen = {kGap, kGap};
    shelfHeight = 0;
  }
  for (int y = 0; y < size.y; ++y) {
    const uint8_t* from = rows + static_cast<ptrdiff_t>(y) * pitch;
    uint8_t* row = &(*coverage)[static_cast<size_t>(pen.y + y) * kPageSide + pen.x];
    for (int x = 0; x < size.x; ++x) row[x] = from[x * step];
  }
  page->SetRows({kPageSide, kPageSide}, [covered = coverage](int rows, const RowSink& take) {
    Bitmap band;
    for (int top = 0; top < kPageSide; top += band.height) {
      const int count = std::min(rows, kPageSide - top);
      if (band.height != count) band = Bitmap(kPageSide, count);
      const uint8_t* from = &(*covered)[static_cast<size_t>(top) * kPageSide];
      for (uint8_t *pixel = band.rgba.data(), *end = pixel + band.rgba.size(); pixel != end; pixel += 4) {
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = *from++;
      }
      take(band, top, kPageSide);
    }
  });
  const Rect area{{pen.x, kPageSide - pen.y - size.y}, size};
  pen.x += size.x + kGap;
  shelfHeight = std::max(shelfHeight, size.y);
  return {page, area, {}, coverage};
}

}  // namespace tumbo
