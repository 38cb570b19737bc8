// Turns the motion of each pointer into the events of pointable.h.
#pragma once

#include <map>
#include <vector>

#include "engine/input/pointable.h"

namespace tumbo {

class PointerRouter {
 public:
  void Press(int id, Vec2 position);
  void Move(int id, Vec2 position);
  void Release(int id);
  void Wheel(Vec2 position, float notches);

 private:
  struct Pointer {
    PointerEvent event;
    Handle<Pointable> pressed, dragged;
    std::vector<Handle<Pointable>> hovered;
    bool dragging = false;
  };

  static void Locate(Pointer& pointer, Vec2 position);
  static void Hover(Pointer& pointer, Node* node);

  std::map<int, Pointer> pointers;
};

}  // namespace tumbo
