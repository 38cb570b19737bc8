// Taps and drags on a node. An event starts at the topmost graphic that is a hit target, and goes to the nearest
// enabled Pointable at or above it that listens for that kind of event.
#pragma once

#include "engine/scene/node.h"
#include "engine/scene/signal.h"

namespace tumbo {

struct PointerEvent {
  int id = 0;
  Vec2 position;       // Screen pixels.
  Vec2 delta;          // Since this pointer's last event.
  Vec2 pressPosition;  // Where it went down.
  Vec2 worldPoint;     // `position` in the world of the node that gets the event.
  Handle<Node> hit;    // The topmost hit target under it, if any.
};

class Pointable : public Component {
 public:
  // Up goes to whoever got Down, wherever the pointer is by then. Click follows when it is still over that node and
  // nothing else was dragged.
  Signal<const PointerEvent&> onDown, onUp, onClick;
  // These go to every Pointable at or above the hit target.
  Signal<const PointerEvent&> onEnter, onExit;
  // A drag begins once the pointer has moved a few pixels. Its first delta holds all of the way so far.
  Signal<const PointerEvent&> onDragBegin, onDrag, onDragEnd;
  Signal<float> onWheel;
};

}  // namespace tumbo
