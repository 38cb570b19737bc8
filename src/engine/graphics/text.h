// A label. It wraps between Chinese words and at blanks, never before closing punctuation, and understands
// <color=#rrggbb> and <size=40>.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/graphic.h"

namespace tumbo {

class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 48;
  Vec2 align{0.5f, 0.5f};  // {0, 1} is the top left.
  bool wraps = true;
  bool shrinksToFit = false;
  float outline = 0;  // Units.
  Color outlineColor = kBlack;

  void Draw(DrawList& list, const Rect& rect) const override;
  // The width on one line, and the height when wrapped to the node's width.
  Vec2 PreferredSize() const override;

  struct Letter {
    char32_t code;
    float size, advance;
    std::optional<Color> color;
    bool startsWord = true;
  };

 private:
  struct Line {
    size_t begin, end;
    Vec2 size;
  };

  // Renders a few of the glyphs that it will need.
  void GetReady(float pixelsPerUnit) const;
  // The letters of the text as it stands, read again only when the text or its size has changed.
  const std::vector<Letter>& Parse() const;
  static void Break(const std::vector<Letter>& letters, float width, std::vector<Line>& lines);
  static Vec2 Extent(const std::vector<Line>& lines);

  // A label that stands still is drawn from what its last frame worked out, so that its frames allocate nothing.
  struct Parsed {
    std::string text;
    int fontSize = 0;
    int generation = 0;
    std::vector<Letter> letters;
  };
  struct Laid {
    int generation = -1;
    Vec2 box;
    bool wraps = false, shrinksToFit = false;
    float scale = 1;
    std::vector<Line> lines;
  };
  mutable Parsed parsed;
  mutable Laid laid;
  mutable std::vector<Line> measured;
};

// Loads the dictionary that finds where Chinese words end. Its first use takes milliseconds, however short the text.
void LoadWordDictionary();

}  // namespace tumbo
