// A sprite, or a plain colour, in a node's rectangle.
#pragma once

#include "engine/graphics/graphic.h"
#include "engine/graphics/texture.h"

namespace tumbo {

enum class ImageMode {
  Simple,  // Stretched.
  Sliced,  // Stretched, but for the sprite's border.
  Fit,     // As large as fits, in the sprite's own proportions.
  Cover,   // As small as covers, in the sprite's own proportions; the rest is cut off.
  Tiled,
  FillRight,
  FillLeft,
  FillUp,
  FillDown,
  FillClockwise,  // From twelve o'clock.
  FillCounterClockwise,
};

class Image : public Graphic {
 public:
  ImageMode mode = ImageMode::Simple;
  float fillAmount = 1;           // For the fill modes, 0 to 1.
  float pixelScale = 1;           // The size in units of one pixel of a border or a tile.
  bool hitsByShape = false;       // Pointers pass through the sprite's clear pixels.
  bool hiddenWhileEmpty = false;  // For a picture that is still loading, rather than a plain box.
  // A plain box of this colour stands in for a picture that is still to come, which then shows in its own colours.
  std::optional<Color> blank;
  // An outline: the picture drawn four times behind itself in one colour, moved by ±`distance` units.
  struct Outline {
    Color color;
    Vec2 distance{1, -1};
  };
  std::optional<Outline> outline;

  const Sprite& sprite() const { return picture; }
  void SetSprite(Sprite sprite) { picture = std::move(sprite); }
  void SetNativeSize() { node().SetRectSize(PreferredSize()); }

  void Draw(DrawList& list, const Rect& rect) const override;
  bool Hits(Vec2 local, const Rect& rect) const override;
  Vec2 PreferredSize() const override { return picture ? picture.size() : node().rect().size; }

 private:
  void DrawShape(DrawList& list, const Rect& rect) const;
  // Where the whole sprite lies.
  Rect Frame(const Rect& rect) const;
  void DrawPart(DrawList& list, const Rect& frame, Rect fraction) const;
  void DrawSliced(DrawList& list, const Rect& rect) const;
  void DrawTiled(DrawList& list, const Rect& rect) const;
  void DrawPie(DrawList& list, const Rect& rect, float direction) const;

  Sprite picture;
};

}  // namespace tumbo
