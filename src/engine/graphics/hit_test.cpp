/*
 * Asks the View which nodes lie under a screen point, and converts points between the screen and a
 * node's own space by way of world space and the node's camera.
 */
#include "engine/graphics/hit_test.h"

#include "engine/graphics/view.h"

namespace tumbo {
namespace {

// Climbs to the node just below the root, whose Canvas, if it has one, names the camera. When that
// camera is null, the callers take world and screen points as the same.
const Camera* CameraOf(const Node& node) {
  const Node* top = &node;
  while (top->parent() && top->parent()->parent()) top = top->parent();
  if (const auto* canvas = top->Get<Canvas>()) return canvas->camera.get();
  return View().CameraOf(node);
}

}  // namespace

Node* HitTest(Vec2 screenPoint) {
  const auto hits = HitTestAll(screenPoint);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Node*> HitTestAll(Vec2 screenPoint) { return View().HitTargetsAt(screenPoint); }

Vec2 ScreenToWorld(const Node& node, Vec2 screenPoint) {
  const Camera* camera = CameraOf(node);
  return camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
}

Vec2 ScreenToLocal(const Node& node, Vec2 screenPoint) { return node.ToLocal(ScreenToWorld(node, screenPoint)); }

Vec2 LocalToScreen(const Node& node, Vec2 localPoint) {
  const Camera* camera = CameraOf(node);
  return camera ? camera->WorldToScreen(node.ToWorld(localPoint)) : node.ToWorld(localPoint);
}

}  // namespace tumbo
