// The geometry of a page that is turned by its bottom corner: where the corner may go, where the sheet folds, the path
// of a turn that nobody drags, and the ease of a released sheet. Points are in the book's own space, whose origin is
// the middle of the spine and whose pages are each half the book's width.
#pragma once

#include "engine/base/math.h"

namespace tumbo {

// A forward turn lays the right-hand sheet over to the left.
enum class FlipMode { RightToLeft = 0, LeftToRight = 1 };

namespace curl {

struct BookCorners {
  Vec2 sb, st, ebr, ebl;  // The spine's bottom and top, and the book's bottom-right and bottom-left corners.
  float radius1 = 0;      // A page's width: how far the corner may stray from the spine's bottom.
  float radius2 = 0;      // A page's diagonal: how far it may stray from the spine's top, so the sheet never tears.

  static BookCorners Of(Vec2 bookSize);
};

// The lifted corner for a finger at `follow`, held on the sheet's reach.
Vec2 CurlCorner(const BookCorners& book, Vec2 follow);

struct Fold {
  Vec2 t1;      // Where the fold meets the bottom edge; never across the spine.
  float angle;  // Of the line from the fold's middle to t1, in degrees.
};
// The fold of a sheet whose corner `bookCorner` has been lifted to `corner`.
Fold FoldLine(Vec2 corner, Vec2 bookCorner, Vec2 spineBottom);

// The corner's way in a scripted turn: a parabola through both bottom corners and the middle of the spine.
struct FlipPath {
  float xc = 0, pageWidth = 0, pageHeight = 0;

  static FlipPath Of(const BookCorners& book);
  float Y(float x) const { return -pageHeight / (pageWidth * pageWidth) * (x - xc) * (x - xc); }
  Vec2 Start(FlipMode mode) const;
  // Where the corner is `elapsed` seconds into a turn of `duration`.
  Vec2 At(FlipMode mode, float elapsed, float duration) const;
};

// Whether a sheet let go with its corner at `corner` goes on over; half-way goes over.
bool ReleaseCompletes(const BookCorners& book, Vec2 corner, FlipMode mode);

// Quadratic ease-out from `start` to `end`; the end itself once the time is up.
Vec3 QuadOut(Vec3 start, Vec3 end, float duration, float elapsed);

}  // namespace curl
}  // namespace tumbo
