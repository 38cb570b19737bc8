/*
 * Turns world units into pixels and back for a camera, and keeps a top node's canvas fitted to the
 * screen or to its camera's view.
 */
#include "engine/graphics/camera.h"

#include "engine/scene/engine.h"

namespace tumbo {

Affine Camera::View(Vec2 pixels) const {
  const float zoom = pixels.y / (2 * halfHeight);
  return {{zoom, 0}, {0, zoom}, pixels * 0.5f - node().worldPosition() * zoom};
}

Vec2 Camera::WorldToScreen(Vec2 point) const { return View(ScreenSize()) * point; }

Vec2 Camera::ScreenToWorld(Vec2 point) const { return View(ScreenSize()).Inverse().value_or(Affine{}) * point; }

void Canvas::FitScreen() {
  if (node().parent() != &SceneRoot()) return;
  const Vec2 screen = ScreenSize();
  const float pixelsPerUnit = referenceResolution ? screen.x / referenceResolution->x : 1;
  node().size = screen / pixelsPerUnit;
  // The camera's zoom is divided out here: at 2 pixels a unit, halfHeight 5 and a screen 1000
  // high, the scale is 0.02.
  node().scale = Vec2(camera ? pixelsPerUnit * 2 * camera->halfHeight / screen.y : pixelsPerUnit);
  node().position = camera ? camera->node().worldPosition() : screen * 0.5f;
}

}  // namespace tumbo
