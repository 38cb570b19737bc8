/*
 * Draws a sprite or a plain box into a rectangle, and tells whether a point hits it. Draw()
 * settles what stands in for a missing picture and lays the outline first, then DrawShape() picks
 * the geometry for the mode. Most modes end in DrawPart(), which cuts the same fraction out of the
 * target frame and out of the sprite's area, so that the two stay in step. The list's tint is
 * shared state: whoever changes it for a pass puts it back afterwards.
 */
#include "engine/graphics/image.h"

#include <cmath>

#include "engine/graphics/draw_list.h"

namespace tumbo {

// Scales the picture by the smaller ratio for Fit and the larger for Cover, around the same
// centre. A 50 by 50 picture in a 200 by 100 rectangle has ratios 4 and 2, so Fit gives 100 by 100
// and Cover 200 by 200.
Rect Image::Frame(const Rect& rect) const {
  if (!picture || (mode != ImageMode::Fit && mode != ImageMode::Cover)) return rect;
  const Vec2 ratio = rect.size / picture.size();
  const Vec2 size = picture.size() * (mode == ImageMode::Fit ? glm::min(ratio.x, ratio.y) : glm::max(ratio.x, ratio.y));
  return {rect.center() - size * 0.5f, size};
}

bool Image::Hits(Vec2 local, const Rect& rect) const {
  if (!rect.Contains(local)) return false;
  const Rect frame = Frame(rect);
  return !hitsByShape || !picture || picture.IsSolid((local - frame.min) / frame.size);
}

void Image::Draw(DrawList& list, const Rect& rect) const {
  // Empty rectangles must leave here, as Cover later divides by the frame's size.
  if (rect.size.x <= 0 || rect.size.y <= 0 || (!picture && hiddenWhileEmpty && !blank)) return;
  if (!picture && blank) {
    const Color tint = list.tint;
    list.tint = *blank * tint;
    DrawShape(list, rect);
    list.tint = tint;
    return;
  }
  // Once it is on screen a tap may come at any moment, and finding the picture's shape means decoding it.
  if (hitsByShape && picture) picture.texture->PrepareShape();
  if (outline) {
    const Color tint = list.tint;
    // The outline keeps the picture's transparency, not its colour.
    list.tint = outline->color.WithAlpha(outline->color.a * tint.a / std::max(color.a, 1e-6f));
    const Vec2 d = outline->distance;
    for (const Vec2& offset : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) {
      DrawShape(list, {rect.min + offset, rect.size});
    }
    list.tint = tint;
  }
  DrawShape(list, rect);
}

void Image::DrawShape(DrawList& list, const Rect& rect) const {
  const Rect frame = Frame(rect);
  const float amount = glm::clamp(fillAmount, 0.f, 1.f);
  switch (mode) {
    case ImageMode::Simple:
      return DrawPart(list, rect, {{0, 0}, {1, 1}});
    case ImageMode::Sliced:
      // Without a border the nine cells would amount to one stretched box, so only one is drawn.
      return picture.border == Insets{} ? DrawPart(list, rect, {{0, 0}, {1, 1}}) : DrawSliced(list, rect);
    case ImageMode::Fit:
      return DrawPart(list, frame, {{0, 0}, {1, 1}});
    case ImageMode::Cover: {
      // What is cut off stays cut off wherever the rectangle goes, until its proportions change.
      const Rect fraction{(rect.min - frame.min) / frame.size, rect.size / frame.size};
      // A 50 by 50 picture covering 200 by 100 shows the fraction from 0.25 to 0.75 of its height,
      // and only that part of its area is reported.
      if (picture) list.ShowsOnly(picture.texture, {picture.area.At(fraction.min), picture.area.size * fraction.size});
      return DrawPart(list, frame, fraction);
    }
    case ImageMode::Tiled:
      return DrawTiled(list, rect);
    case ImageMode::FillRight:
      return DrawPart(list, rect, {{0, 0}, {amount, 1}});
    case ImageMode::FillLeft:
      return DrawPart(list, rect, {{1 - amount, 0}, {amount, 1}});
    case ImageMode::FillUp:
      return DrawPart(list, rect, {{0, 0}, {1, amount}});
    case ImageMode::FillDown:
      return DrawPart(list, rect, {{0, 1 - amount}, {1, amount}});
    case ImageMode::FillClockwise:
      return DrawPie(list, rect, 1);
    case ImageMode::FillCounterClockwise:
      return DrawPie(list, rect, -1);
  }
}

void Image::DrawPart(DrawList& list, const Rect& frame, Rect fraction) const {
  list.Box(picture.texture, {frame.At(fraction.min), frame.size * fraction.size},
           {picture.area.At(fraction.min), picture.area.size * fraction.size});
}

void Image::DrawSliced(DrawList& list, const Rect& rect) const {
  const Vec2 low{picture.border.left, picture.border.bottom}, high{picture.border.right, picture.border.top};
  // Borders that do not fit shrink together, so that round corners stay round.
  const Vec2 room = rect.size / glm::max(low + high, 1e-3f);
  // Borders of 20 and 20 in a width of 30 leave room for 0.75, so each is drawn 15 wide and the
  // middle column vanishes. One scale serves both axes.
  const float scale = glm::min(pixelScale, glm::min(room.x, room.y));
  const Rect& area = picture.area;
  // Four cuts on each axis bound three strips. Both arrays must keep the same order, as a cell
  // takes its target and its source by the same indices.
  const Vec2 to[] = {rect.min, rect.min + low * scale, rect.max() - high * scale, rect.max()};
  const Vec2 from[] = {area.min, area.min + low, area.max() - high, area.max()};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const auto cell = [&](const Vec2* cuts) {
        return Rect{{cuts[x].x, cuts[y].y}, {cuts[x + 1].x - cuts[x].x, cuts[y + 1].y - cuts[y].y}};
      };
      list.Box(picture.texture, cell(to), cell(from));
    }
  }
}

void Image::DrawTiled(DrawList& list, const Rect& rect) const {
  constexpr float kMostTilesAcross = 200;
  // The lower bound on a tile's size limits the count to about 200 along each axis, however small
  // the picture. Without a picture, one tile fills the rectangle.
  const Vec2 tile = picture ? glm::max(picture.size() * pixelScale, rect.size / kMostTilesAcross) : rect.size;
  for (float y = 0; y < rect.size.y; y += tile.y) {
    for (float x = 0; x < rect.size.x; x += tile.x) {
      // The last tile of a row or column is cropped, not squeezed: with tiles 40 wide in a width
      // of 100, the third starts at 80 and shows half of itself.
      DrawPart(list, {rect.min + Vec2{x, y}, tile}, {{0, 0}, glm::min((rect.size - Vec2{x, y}) / tile, 1.f)});
    }
  }
}

void Image::DrawPie(DrawList& list, const Rect& rect, float direction) const {
  const Vec2 pixels = picture ? picture.texture->size() : Vec2{1, 1};
  // Triangles take texture coordinates as fractions of the texture, unlike the boxes above, which
  // take the sprite's area as it is. The 1 by 1 size keeps the division valid without a picture.
  const auto corner = [&](Vec2 fraction) { return Corner{rect.At(fraction), picture.area.At(fraction) / pixels}; };
  const auto rim = [&](float degrees) {
    const Vec2 ray{direction * std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))};
    // Dividing by the longer component pushes the ray out to the rectangle's edge: at 45 degrees
    // both become 0.5, which lands on the corner.
    return corner(0.5f + ray * (0.5f / glm::max(glm::abs(ray.x), glm::abs(ray.y))));
  };
  const float end = 360 * glm::clamp(fillAmount, 0.f, 1.f);
  // Steps of 45 degrees meet every corner, so straight triangles follow the edge exactly. An
  // amount of 0.3 ends at 108 degrees, in wedges to 45, 90 and 108.
  for (float from = 0; from < end; from += 45) {
    list.Triangles(picture.texture, std::array{corner({0.5f, 0.5f}), rim(from), rim(glm::min(from + 45, end))});
  }
}

}  // namespace tumbo
