// Settings that a whole subtree shares.
#pragma once

#include "engine/scene/component.h"

namespace tumbo {

class Group : public Component {
 public:
  float alpha = 1;
  bool interactable = true;   // Off, the controls below ignore taps.
  bool blocksPointer = true;  // Off, pointers pass through to what is behind.
};

// Clips everything below its node to the shape of the node's graphic, or to the node's rectangle when it has none.
// The second kind is cut out of the triangles, and so costs no draw calls.
class Mask : public Component {
 public:
  bool showGraphic = false;
  float cornerRadius = 0;  // Of the rectangle.
};

}  // namespace tumbo
