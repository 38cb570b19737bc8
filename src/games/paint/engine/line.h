// A stroke while it is being drawn, and the drips that it can shed. Lengths are world units.
#pragma once

#include "engine/graphics/polyline.h"
#include "games/paint/engine/tool.h"

namespace tumbo::Vandrel::Crayvane::Logic {

// It leaves its node when the stroke ends; the polyline stays.
class Line : public Component {
 public:
  static constexpr float offsetBetweenPoints = 0.05f;

  Handle<Polyline> lineRenderer;
  bool useBezier = true;
  bool createPaintLines = false;
  bool roundedDrips = true;

  void SetWidth(float start, float end);
  void SetColor(Gradient color);
  void SetMaterial(const Material& material, LineTextureMode mode, bool roundCaps = true);
  void SetSortingOrder(int order) { lineRenderer->sortingOrder = order; }

  void AddPoint(Vec2 point);
  int GetPointsCount() const { return static_cast<int>(points.size()); }
  void TurnIntoDot();

 protected:
  void OnCreate() override;

 private:
  void CreatePaintLine(Vec2 point);

  std::vector<Vec2> points;
  double previousTime = 0;
};

// Runs down from a stroke, and thins as it goes.
class PaintLine : public Component {
 public:
  void SetWidthDetails(float width, float target);
  void SetPointsDetails(Vec2 first, Vec2 target);
  void SetMoveLerpSpeed(float speed) { moveLerpSpeed = speed; }
  void SetWidthLerpSpeed(float speed) { widthLerpSpeed = speed; }
  void Begin();
  Polyline& GetLineRenderer() const { return node().GetOrAdd<Polyline>(); }

 protected:
  void OnUpdate() override;

 private:
  void Apply() const;

  bool isLerping = false;
  float startWidth = 0, endWidth = 0, targetWidth = 0, widthLerpSpeed = 0, moveLerpSpeed = 0;
  Vec2 firstPoint, secondPoint, targetPoint;
};

}  // namespace tumbo::Vandrel::Crayvane::Logic
