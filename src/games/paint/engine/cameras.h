// Zooming into the picture and moving over it. Both listen only while the pointer is over the draw area.
#pragma once

#include "games/paint/engine/game_manager.h"

namespace tumbo::Vandrel::Crayvane::Logic {

class CameraDrag;

// By two fingers, the wheel or held buttons. Sizes are half the height of the view, in world units.
class CameraZoom : public Component {
 public:
  static constexpr float factor = 0.01f;
  static constexpr Vec2 cameraScope{2, 5};

  // The cameras on this node and below it zoom together.
  Handle<Camera> targetCamera;
  Handle<CameraDrag> cameraDrag;
  bool enableWheelZoom = true;

  float currentOrthographicSize = 0;  // The goal that the cameras ease towards.
  float initialOrthographicSize = 0;
  bool isCameraZooming = false;    // Two fingers are down.
  bool zoomStartedBefore = false;  // They were, and no drag has begun since.

  void ZoomIn(float value) { ZoomOut(-value); }
  void ZoomOut(float value);
  void ResetZoom() { currentOrthographicSize = initialOrthographicSize; }
  // Shows the whole picture at once, and stops listening.
  void Rest();

  void OnZoomInPress();
  void OnZoomInPressRelease();
  void OnZoomOutPress();
  void OnZoomOutPressRelease();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Pinch();
  void SetSize(float size) const;
  void ResumePanning() const;

  bool zoomInPress = false, zoomOutPress = false;
  float initialDistance = 0;
};

// By one finger while it is running, or by the right mouse button. The view never leaves what it showed at first.
class CameraDrag : public Component {
 public:
  Handle<Camera> targetCamera;
  Handle<CameraZoom> cameraZoom;
  bool isRunning = false;

  Vec2 GetTargetPosition() const { return targetCamera->node().position; }

 protected:
  void OnUpdate() override;

 private:
  void FollowRightButton();
  void FollowFinger();
  Vec2 Measure(Vec2 screenPoint) const;
  void BeginDrag(Vec2 screenPoint);
  void MoveDrag(Vec2 screenPoint);
  void EndDrag();
  void PlaceCamera();

  bool touchBegan = false, rightClickBegan = false;
  float speed = 0;
  Vec2 firstTouchPosition, previousTouchPosition, currentTouchPosition;
  Vec2 firstCameraPosition;
};

// Makes its node trail after a point that drifts, each frame, by the middle camera's position.
class CursorZoomCamera : public Component {
 public:
  static float GetValue(float a, float b);

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  Handle<Node> middleCam;
  Vec2 newPosition;
};

}  // namespace tumbo::Vandrel::Crayvane::Logic
