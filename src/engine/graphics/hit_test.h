// What lies under a point of the screen, and where a node's points are on it.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace tumbo {

// The topmost hit target, or null.
Node* HitTest(Vec2 screenPoint);
// Topmost first.
std::vector<Node*> HitTestAll(Vec2 screenPoint);

// Through the camera that draws `node`; on an overlay canvas the world is the screen.
Vec2 ScreenToWorld(const Node& node, Vec2 screenPoint);
Vec2 ScreenToLocal(const Node& node, Vec2 screenPoint);
Vec2 LocalToScreen(const Node& node, Vec2 localPoint);

}  // namespace tumbo
