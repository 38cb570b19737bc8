// What strokes are drawn with: a tool, and the colours or patterns that it offers.
#pragma once

#include <vector>

#include "engine/graphics/texture.h"
#include "engine/scene/node.h"

namespace tumbo::Vandrel::Crayvane::Logic {

// From a stroke's first point to its last.
struct Gradient {
  Color start, end;
};

// Without a texture it draws plain colour.
struct Material {
  TextureRef texture;
};

enum class LineTextureMode { Stretch, Tile };

class ToolContent : public Component {
 public:
  Gradient gradientColor;
  Sprite sprite;  // For a tool with repeatedTexture.
  bool applyColor = true;
  Handle<Node> shadow;
};

class Tool : public Component {
 public:
  // Only Hand does anything of its own: it drags the camera.
  enum class ToolFeature { Line, Fill, Stamp, Hand };

  ToolFeature feature = ToolFeature::Line;
  bool useAsCursor = false;       // It keeps its own picture, whatever content is chosen.
  bool useAsToolContent = false;  // Choosing it chooses the ToolContent on its own node.
  bool createPaintLines = false;  // Its strokes drip.
  bool roundedEdges = true;       // A tap leaves a dot.
  bool enableContentsShadow = true;
  bool repeatedTexture = false;  // Its strokes show the content's picture in place of drawMaterial.
  Material drawMaterial;
  LineTextureMode lineTextureMode = LineTextureMode::Stretch;

  Vec2 sliderContentsCellSize{90, 115}, sliderContentsSpacing{0, 10};
  std::vector<Handle<ToolContent>> contents;
  int selectedContentIndex = 0;

  // Empty when there is no such entry.
  Handle<ToolContent> Content(int index) const {
    return index >= 0 && index < std::ssize(contents) ? contents[index] : nullptr;
  }
};

}  // namespace tumbo::Vandrel::Crayvane::Logic

namespace tumbo {
namespace painting = Vandrel::Crayvane::Logic;
}  // namespace tumbo
