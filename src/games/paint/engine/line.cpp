/*
 * Builds a stroke point by point and animates the drips that run from it. Line keeps the raw
 * points and, with each one it accepts, hands the smoothed whole to its Polyline. At intervals it
 * adds a child node with a PaintLine, which copies the stroke's style, is given its targets, and
 * then moves by itself from update to update.
 */
#include "games/paint/engine/line.h"

#include "engine/scene/clock.h"
#include "engine/scene/engine.h"
#include "engine/scene/random.h"
#include "games/paint/engine/smoothing.h"

namespace tumbo::Vandrel::Crayvane::Logic {
namespace {

constexpr Vec2 kDotReach{-0.015f, -0.015f};
constexpr double kSecondsBetweenDrips = 0.15;

struct Range {
  float low, high;
  float Draw() const { return RandomFloat(low, high); }
};

// The two widths are shares of the stroke's.
constexpr Range kDripLength{0.2f, 1.3f}, kDripWidth{0.2f, 0.7f}, kDripEndWidth{0.1f, 0.4f}, kDripSpeed{0.1f, 6};

// Changes a copy and sets it back whole, so whatever the change doesn't touch is kept.
template <class Change>
void Restyle(Polyline& line, Change change) {
  Polyline::Style style = line.style();
  change(style);
  line.SetStyle(std::move(style));
}

void SetWidths(Polyline& line, float start, float end) {
  Restyle(line, [&](auto& style) { style.startWidth = start, style.endWidth = end; });
}

}  // namespace

void Line::OnCreate() {
  lineRenderer = node().GetOrAdd<Polyline>();
  // Counts from the stroke's start, so the first drip comes 0.15 s later at the earliest.
  previousTime = Get<Clock>().time();
}

void Line::SetWidth(float start, float end) { SetWidths(*lineRenderer, start, end); }

void Line::SetColor(Gradient color) {
  Restyle(*lineRenderer, [&](auto& style) { style.startColor = color.start, style.endColor = color.end; });
}

void Line::SetMaterial(const Material& material, LineTextureMode mode, bool roundCaps) {
  Restyle(*lineRenderer, [&](auto& style) {
    style.texture = material.texture;
    style.tiled = mode == LineTextureMode::Tile;
    style.roundCaps = roundCaps;
  });
}

void Line::AddPoint(Vec2 point) {
  // The second point always counts, so that a finger that stands still shows a dot.
  if (points.size() > 1 && glm::distance(point, points.back()) < offsetBetweenPoints) return;
  points.push_back(point);
  if (const double now = Get<Clock>().time(); createPaintLines && now - previousTime >= kSecondsBetweenDrips) {
    previousTime = now;
    CreatePaintLine(point);
  }
  // The whole stroke is smoothed again, since a new point also changes the tangent at the one
  // before it.
  lineRenderer->SetPoints(useBezier ? SmoothStroke(points) : points);
}

// Needs at least one point, or at() throws. The second end lies a little off the first, because a
// single point makes no line.
void Line::TurnIntoDot() { lineRenderer->SetPoints({points.at(0), points.at(0) + kDotReach}); }

void Line::CreatePaintLine(Vec2 point) {
  auto& drip = node().AddChild("PaintLine").Add<PaintLine>();
  Polyline::Style style = lineRenderer->style();
  style.roundCaps = roundedDrips;
  drip.GetLineRenderer().SetStyle(style);
  drip.GetLineRenderer().sortingOrder = lineRenderer->sortingOrder;

  const float length = kDripLength.Draw(), width = kDripWidth.Draw(), endWidth = kDripEndWidth.Draw();
  // One speed serves both length and width, so the tip thins in step with its fall.
  const float speed = kDripSpeed.Draw();
  drip.SetPointsDetails(point, point - Vec2(0, length));
  // On a stroke 0.2 wide, draws of 0.5 and 0.25 give a drip 0.1 wide whose tip thins to 0.05.
  drip.SetWidthDetails(width * style.startWidth, endWidth * style.startWidth);
  drip.SetMoveLerpSpeed(speed);
  drip.SetWidthLerpSpeed(speed);
  drip.Begin();
}

void PaintLine::SetWidthDetails(float width, float target) {
  startWidth = endWidth = width;
  targetWidth = target;
}

void PaintLine::SetPointsDetails(Vec2 first, Vec2 target) {
  firstPoint = secondPoint = first;
  targetPoint = target;
}

void PaintLine::Begin() {
  isLerping = true;
  // Shows the drip without waiting for an update; the points and widths have to be set by now.
  Apply();
}

void PaintLine::OnUpdate() {
  if (!isLerping) return;
  // A share of what is left, so the drip slows down as it nears its target.
  secondPoint = glm::mix(secondPoint, targetPoint, FollowShare(moveLerpSpeed));
  endWidth = glm::mix(endWidth, targetWidth, FollowShare(widthLerpSpeed));
  Apply();
}

void PaintLine::Apply() const {
  GetLineRenderer().SetPoints({firstPoint, secondPoint});
  SetWidths(GetLineRenderer(), startWidth, endWidth);
}

}  // namespace tumbo::Vandrel::Crayvane::Logic
