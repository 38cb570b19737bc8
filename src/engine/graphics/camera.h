// The two ways onto the screen: a canvas, which is the screen, and a camera, which looks at the world.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/node.h"

namespace tumbo {

// Draws the nodes of its layers that are on no overlay canvas, centred on its own node. Cameras draw in the order of
// their depth, and overlay canvases over them all.
class Camera : public Component {
 public:
  float halfHeight = 5;  // World units from the middle of the picture to its top.
  int depth = 0;
  uint32_t layers = ~0u;  // One bit for each Node::layer.
  // What the screen shows where nothing is drawn, when this is the deepest camera.
  Color background = kBlack;

  bool Sees(int layer) const { return layers >> (layer & 31) & 1; }
  // From the world to a picture of that many pixels.
  Affine View(Vec2 pixels) const;
  Vec2 WorldToScreen(Vec2 point) const;
  Vec2 ScreenToWorld(Vec2 point) const;
};

// On a top node, keeps that node the size of the screen, with the world's origin at its bottom left and one unit to a
// pixel. Further down the tree it only gives its subtree another sorting order.
class Canvas : public Component {
 public:
  int sortingOrder = 0;
  // When set, the canvas is scaled so that it is this many units wide.
  std::optional<Vec2> referenceResolution;
  // When set, the canvas stands in the world, filling this camera's view, instead of lying over everything.
  Handle<Camera> camera;

  void FitScreen();

 protected:
  void OnCreate() override { FitScreen(); }
  void OnUpdate() override { FitScreen(); }
};

}  // namespace tumbo
