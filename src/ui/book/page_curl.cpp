/*
 * Limits where a lifted page corner may go, works out the fold it makes, and gives the positions
 * of scripted and released turns. BookCorners::Of supplies the limits that CurlCorner and FlipPath
 * work from, and FoldLine turns a corner into a crease. The functions keep no state between calls.
 */
#include "ui/book/page_curl.h"

#include <cmath>

namespace tumbo::curl {

namespace {

constexpr float kEdgeReach = 0.99f;

float Distance(Vec2 a, Vec2 b) { return glm::length(b - a); }

Vec2 OnCircle(Vec2 centre, float radius, Vec2 towards) {
  const float angle = std::atan2(towards.y - centre.y, towards.x - centre.x);
  return centre + radius * Vec2{std::cos(angle), std::sin(angle)};
}

}  // namespace

BookCorners BookCorners::Of(Vec2 size) {
  BookCorners book;
  book.sb = {0, -size.y / 2};
  book.st = {0, size.y / 2};
  book.ebr = {size.x / 2, -size.y / 2};
  book.ebl = {-size.x / 2, -size.y / 2};
  // A book 6 wide and 4 high gives radius1 = 3 and radius2 = sqrt(9 + 16) = 5.
  book.radius1 = Distance(book.sb, book.ebr);
  book.radius2 = std::sqrt(size.x / 2 * size.x / 2 + size.y * size.y);
  return book;
}

Vec2 CurlCorner(const BookCorners& book, Vec2 follow) {
  Vec2 corner = Distance(book.sb, follow) < book.radius1 ? follow : OnCircle(book.sb, book.radius1, follow);
  // Tests the corner already limited above, so a far finger can be pulled in twice.
  if (Distance(book.st, corner) > book.radius2) corner = OnCircle(book.st, book.radius2, corner);
  return corner;
}

Fold FoldLine(Vec2 corner, Vec2 bookCorner, Vec2 spineBottom) {
  const Vec2 t0 = (corner + bookCorner) * 0.5f;
  const float dy = bookCorner.y - t0.y, dx = bookCorner.x - t0.x;
  // The fold crosses the midpoint t0 at right angles to the corner's displacement: corner (0, -1)
  // and book corner (4, -3) give t0 = (2, -2) and x1 = 2 - 1/2 = 1.5.
  float x1 = t0.x - dy * std::tan(std::atan2(dy, dx));
  const bool leftOfSpine = spineBottom.x > bookCorner.x, rightOfSpine = spineBottom.x < bookCorner.x;
  if ((leftOfSpine && x1 > spineBottom.x) || (rightOfSpine && x1 < spineBottom.x)) x1 = spineBottom.x;
  const Vec2 t1{x1, spineBottom.y};
  return {t1, glm::degrees(std::atan2(t1.y - t0.y, t1.x - t0.x))};
}

FlipPath FlipPath::Of(const BookCorners& book) {
  // pageHeight receives half the book's height, the drop from the spine's middle to a bottom
  // corner.
  return {(book.ebl.x + book.ebr.x) / 2, (book.ebr.x - book.ebl.x) / 2, std::abs(book.ebr.y)};
}

Vec2 FlipPath::Start(FlipMode mode) const {
  const float x = mode == FlipMode::RightToLeft ? xc + kEdgeReach * pageWidth : xc - kEdgeReach * pageWidth;
  return {x, Y(x)};
}

Vec2 FlipPath::At(FlipMode mode, float elapsed, float duration) const {
  const float offset = (0.5f - elapsed / duration) * 2 * pageWidth;
  const float x = mode == FlipMode::RightToLeft ? xc + offset : xc - offset;
  return {x, Y(x)};
}

bool ReleaseCompletes(const BookCorners& book, Vec2 corner, FlipMode mode) {
  const float toLeft = Distance(corner, book.ebl), toRight = Distance(corner, book.ebr);
  return mode == FlipMode::RightToLeft ? !(toRight < toLeft) : !(toRight > toLeft);
}

Vec3 QuadOut(Vec3 start, Vec3 end, float duration, float elapsed) {
  // Testing this first also keeps a zero duration out of the division.
  if (elapsed >= duration) return end;
  const float t = elapsed / duration;
  return start - (end - start) * t * (t - 2);
}

}  // namespace tumbo::curl
