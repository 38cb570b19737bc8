// A line through points, such as a pencil stroke. The points are in its node's space.
#pragma once

#include <optional>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphic.h"

namespace tumbo {

class Polyline : public Graphic {
 public:
  struct Style {
    float startWidth = 1, endWidth = 1;
    Color startColor, endColor;
    bool roundCaps = true;
    TextureRef texture;
    bool tiled = false;  // The texture repeats once per width, rather than spanning the line.
  };

  const Style& style() const { return look; }
  void SetStyle(Style style);
  const std::vector<Vec2>& points() const { return path; }
  void SetPoints(std::vector<Vec2> points);
  void AddPoint(Vec2 point);

  void Draw(DrawList& list, const Rect& rect) const override;
  int revision() const override { return changes; }

 private:
  void Changed();
  void BuildMesh() const;

  Style look;
  std::vector<Vec2> path;
  int changes = 1;
  mutable std::vector<Corner> mesh;
};

}  // namespace tumbo
