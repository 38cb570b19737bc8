// The scene tree flattened into what is on show, back to front. Drawing and hit tests both read it, so a tap always
// lands on what is seen on top.
#pragma once

#include <vector>

#include "engine/graphics/camera.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/graphic.h"
#include "engine/graphics/still_layers.h"

namespace tumbo {

class View {
 public:
  // Takes in the tree as it stands. The view holds until a node or component is destroyed.
  View();
  // Takes in the tree again, in the room that the lists already have, so that a frame that draws allocates nothing.
  void Retake();

  void Draw(DrawList& list) const;
  // What one camera sees, whether it is enabled or not.
  void Draw(DrawList& list, const Camera& camera) const { DrawPass(list, &camera); }
  // Topmost first.
  std::vector<Node*> HitTargetsAt(Vec2 screenPoint) const;
  // The background of the deepest enabled camera, or black.
  Color Background() const;
  // Whether the tree has no graphic and no camera, as before the first scene opens.
  bool Empty() const { return items.empty() && passes.size() == 1; }
  // The topmost enabled camera that sees the layer of the node, or null.
  const Camera* CameraOf(const Node& node) const;

 private:
  static constexpr int kNoMask = -1;

  // What a node inherits from those above it.
  struct Context {
    Affine world;
    Rect rect;
    float alpha = 1;
    int order = 0;
    int mask = kNoMask;
    bool overlay = false, blocksPointer = true;
  };

  struct Item : Context {
    const Graphic* graphic;  // Null for a mask that is a plain rectangle.
    float cornerRadius = 0;
    int sequence = 0;  // In the order walked, which decides between equal orders.
  };

  void Walk(const Node& node, Context context);
  bool Shows(const Item& item, const Camera* camera) const;
  // No camera means the overlay canvases.
  void DrawPass(DrawList& list, const Camera* camera) const;
  void ChangeMask(DrawList& list, const Affine& view, int from, int to) const;
  bool Covers(const Item& item, Vec2 worldPoint) const;

  std::vector<Item> items, masks;
  std::vector<const Camera*> passes;
  mutable std::vector<StillLayers::Stamp> costly;
};

}  // namespace tumbo
