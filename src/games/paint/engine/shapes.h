// The pictures that can be painted, and the containers of what is painted on them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/graphics/text.h"

namespace tumbo::Vandrel::Crayvane::Logic {

inline constexpr char kShapeTemplate[] = "PaintGame/Prefabs/Cake";

// Node::layer, by the camera that draws it.
enum Layer { kMainCameraLayer = 1, kLowCameraLayer, kMiddleCameraLayer };

// The parent of a shape's strokes, in world units.
class DrawingContents : public Component {
 public:
  std::map<std::string, Color> shapePartsColors;
  std::map<std::string, int> shapePartsSortingOrder;
  int currentSortingOrder = 0, lastPartSortingOrder = 0;

  // Over all earlier strokes and over the parts.
  int NextSortingOrder() { return currentSortingOrder = std::max(currentSortingOrder, lastPartSortingOrder) + 1; }
};

struct Area {
  // Of the shape on show.
  static Handle<DrawingContents>& shapesDrawingContents();
};

// A child of a shape's "Parts" whose graphic eases to a colour of its own.
class ShapePart : public Component {
 public:
  Color targetColor;

  void SetColor(Color color) { targetColor = color; }
  void ApplyInitialColor() { targetColor = kWhite; }
  void ApplyInitialSortingOrder() const { spriteRenderer().sortingOrder = initialSortingOrder; }
  void StoreIn(DrawingContents& contents) const;
  Graphic& spriteRenderer() const { return *Handle(node().Get<Graphic>()); }

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  int initialSortingOrder = 0;
};

// Of each of the next three, a scene keeps the first; a later one destroys its node.
class ShapesManager : public Component {
 public:
  struct Shape {
    std::string templatePath;
    Handle<Node> gamePrefab;  // Once ShapesCanvas has made it.

    std::vector<ShapePart*> Parts() const;
  };

  static Handle<ShapesManager> instance();

  std::vector<Shape> shapes;
  int lastSelectedShape = 0;

  // Null when lastSelectedShape is no shape.
  const Shape* selected() const;

 protected:
  void OnCreate() override;
};

// Has to be created after the ShapesManager.
class ShapesCanvas : public Component {
 public:
  static Handle<ShapesCanvas> instance();

  Handle<Node> shapesContainer;
  Handle<Text> shapeOrder;  // "1/3", where a scene shows that.

 protected:
  void OnCreate() override;
};

class DrawCanvas : public Component {
 protected:
  void OnCreate() override;
};

// Leaves its canvas standing in the world as it was first fitted, so that the camera can move over it.
class WorldSpaceRender : public Component {
 protected:
  void OnStart() override;
};

// Makes each of its templates that the scene does not have yet.
class SingletonManager : public Component {
 public:
  explicit SingletonManager(std::vector<std::string> values) : values(std::move(values)) {}

 protected:
  void OnCreate() override;

 private:
  std::vector<std::string> values;
};

}  // namespace tumbo::Vandrel::Crayvane::Logic
