// The one typeface: its measurements, and its glyphs packed into textures as they are needed.
#pragma once

#include <future>
#include <map>
#include <memory>
#include <tuple>

#include "engine/graphics/texture.h"

namespace tumbo {

class Font {
 public:
  // All lengths are in ems, so they are multiplied by the font size.
  static constexpr float kLineHeight = 1.2f;

  struct Glyph {
    TextureRef page;
    Rect area;  // In the page's pixels.
    Rect box;   // From the pen, on the middle of the line.
    // How much of each of the page's pixels the glyphs cover, its rows from the top: outlines are made from it.
    std::shared_ptr<const std::vector<uint8_t>> coverage;
  };

  Font();
  ~Font();

  // How many glyphs it has rendered so far.
  size_t glyphCount() const { return glyphs.size(); }
  float Advance(char32_t letter);
  // The letter, sharp enough to be shown `pixels` high, and fattened all round by `outline`.
  const Glyph& Find(char32_t letter, float pixels, float outline);

 private:
  struct Face;
  Glyph Render(char32_t letter, int pixels);
  // The letter's glyph fattened by `outline` pixels all round.
  Glyph Outline(const Glyph& letter, int pixels, int outline);
  // Copies the coverage, `pitch` bytes a row and `step` bytes a pixel, into the current page, or into a new one when
  // that is full.
  Glyph Pack(const uint8_t* rows, int pitch, int step, glm::ivec2 size);

  std::unique_ptr<Face> face;
  std::map<char32_t, float> advances;
  std::map<std::tuple<char32_t, int, int>, Glyph> glyphs;
  TextureRef page;
  std::shared_ptr<std::vector<uint8_t>> coverage;
  glm::ivec2 pen;
  int shelfHeight = 0;
  std::future<void> dictionary;
};

}  // namespace tumbo
