// The base of everything that is drawn, and that a pointer can land on.
#pragma once

#include "engine/scene/node.h"

namespace tumbo {

class DrawList;

class Graphic : public Component {
 public:
  Color color;
  float shade = 1;         // Darkens it without touching `color`, as a pressed button does.
  bool hitTarget = false;  // Stops pointers, however transparent it is.
  int sortingOrder = 0;    // Added to its canvas's; higher is nearer. Equal ones keep the order of the tree.

  // Adds triangles in the node's own space, in which `rect` is the node's rectangle.
  virtual void Draw(DrawList& list, const Rect& rect) const = 0;
  // A graphic that is costly to draw counts its changes here, from 1; see still_layers.h.
  virtual int revision() const { return 0; }
  virtual bool Hits(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
  virtual Vec2 PreferredSize() const { return node().rect().size; }
};

}  // namespace tumbo
