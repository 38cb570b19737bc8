/*
 * Turns the wheel, pinches, held buttons and drags into the size and place of the cameras.
 * CameraZoom moves a goal size and eases the cameras towards it; CameraDrag eases its camera
 * towards a place worked out from where the drag began. The two share state: the drag takes its
 * bounds from the zoom's sizes, a pinch sets zoomStartedBefore so that the drag starts afresh, and
 * the zoom buttons switch isRunning.
 */
#include "games/paint/engine/cameras.h"

#include "engine/input/input.h"
#include "engine/scene/clock.h"
#include "games/paint/engine/smoothing.h"

namespace tumbo::Vandrel::Crayvane::Logic {
namespace {

// Rates for FollowShare: at 5, a frame of 1/60 s covers 5/60, about 8%, of the way that is left.
constexpr float kZoomSpeed = 5, kPanSpeed = 10, kTrailSpeed = 10;
// Multiplied by factor, these are 12 and 5 world units a second, so a held button crosses the
// whole cameraScope, 2 to 5, in 0.6 s.
constexpr float kWheelZoom = 1200, kButtonZoom = 500;
// A drag that is let go runs on for this many frames' worth of travel, at half the speed.
constexpr float kFlingFrames = 5;

bool PointerInDrawArea() { return GameManager::Instance()->pointerInDrawArea; }
bool HoldsHandTool() { return GameManager::Instance()->HoldsHandTool(); }

}  // namespace

void CameraZoom::OnCreate() { currentOrthographicSize = initialOrthographicSize = targetCamera->halfHeight; }

void CameraZoom::ZoomOut(float value) { currentOrthographicSize += factor * value * DeltaTime(); }

void CameraZoom::OnUpdate() {
  if (PointerInDrawArea()) {
    Pinch();
    if (enableWheelZoom) ZoomIn(kWheelZoom * glm::sign(Get<Input>().wheel()));
  }
  if (zoomInPress || zoomOutPress) ZoomIn(zoomInPress ? kButtonZoom : -kButtonZoom);
  // Clamped after all the input, so that the goal can't run past the scope and have to be wound
  // back.
  currentOrthographicSize = glm::clamp(currentOrthographicSize, cameraScope.x, cameraScope.y);
  SetSize(glm::mix(targetCamera->halfHeight, currentOrthographicSize, FollowShare(kZoomSpeed)));
}

void CameraZoom::Pinch() {
  const auto& touches = Get<Input>().touches();
  const bool wasZooming = std::exchange(isCameraZooming, touches.size() >= 2);
  if (!isCameraZooming) return;
  zoomStartedBefore = true;
  const float distance = glm::distance(touches[0].position, touches[1].position);
  // The first frame of a pinch only records the distance, as there is none to compare it with.
  // Fingers that then part by 50 lower the goal by 0.5.
  if (wasZooming) currentOrthographicSize += (initialDistance - distance) * factor;
  initialDistance = distance;
}

void CameraZoom::SetSize(float size) const {
  for (Camera* camera : targetCamera->node().AllBelow<Camera>()) camera->halfHeight = size;
}

void CameraZoom::Rest() {
  ResetZoom();
  SetSize(initialOrthographicSize);
  targetCamera->node().position = {};
  SetEnabled(false);
  cameraDrag->SetEnabled(false);
}

void CameraZoom::OnZoomInPress() {
  zoomInPress = true;
  if (HoldsHandTool()) cameraDrag->isRunning = false;
}

void CameraZoom::OnZoomInPressRelease() {
  zoomInPress = false;
  ResumePanning();
}

void CameraZoom::OnZoomOutPress() {
  zoomOutPress = true;
  cameraDrag->isRunning = false;
}

void CameraZoom::OnZoomOutPressRelease() {
  zoomOutPress = false;
  ResumePanning();
}

void CameraZoom::ResumePanning() const { cameraDrag->isRunning |= HoldsHandTool(); }

void CameraDrag::OnUpdate() {
  FollowRightButton();
  if (isRunning && !rightClickBegan) FollowFinger();
  PlaceCamera();
}

void CameraDrag::FollowRightButton() {
  const Input& input = Get<Input>();
  if (input.KeyWentDown(Key::RightMouse) && PointerInDrawArea()) {
    rightClickBegan = true;
    BeginDrag(input.pointer());
  } else if (rightClickBegan) {
    // Only the press has to be over the draw area; the drag then goes on anywhere until the button
    // is up.
    input.KeyIsDown(Key::RightMouse) ? MoveDrag(input.pointer()) : EndDrag();
  }
}

void CameraDrag::FollowFinger() {
  const auto& touches = Get<Input>().touches();
  if (touches.size() != 1) return;
  const Touch& touch = touches.front();
  // Handled wherever the pointer is, so that a finger lifted outside the draw area still ends its
  // drag.
  if (touch.phase == TouchPhase::Ended) {
    if (touchBegan && !cameraZoom->zoomStartedBefore) EndDrag();
    touchBegan = false;
  } else if (PointerInDrawArea()) {
    // The finger that stays behind after a pinch starts afresh, or the picture would jump.
    const bool afterPinch = std::exchange(cameraZoom->zoomStartedBefore, false);
    if (touch.phase == TouchPhase::Began || afterPinch) BeginDrag(touch.position);
    if (touchBegan) MoveDrag(touch.position);
  }
}

// World units at the present zoom, from a fixed origin rather than from the moving camera.
Vec2 CameraDrag::Measure(Vec2 screenPoint) const {
  return targetCamera->ScreenToWorld(screenPoint) - GetTargetPosition();
}

void CameraDrag::BeginDrag(Vec2 screenPoint) {
  touchBegan = true;
  speed = kPanSpeed;
  firstTouchPosition = previousTouchPosition = currentTouchPosition = Measure(screenPoint);
  firstCameraPosition = GetTargetPosition();
}

void CameraDrag::MoveDrag(Vec2 screenPoint) {
  previousTouchPosition = std::exchange(currentTouchPosition, Measure(screenPoint));
}

void CameraDrag::EndDrag() {
  speed = kPanSpeed / 2;
  // A last step of 0.2 carries the goal 1.0 further; a pointer that rested before its release adds
  // nothing.
  currentTouchPosition += kFlingFrames * (currentTouchPosition - previousTouchPosition);
  touchBegan = rightClickBegan = false;
}

void CameraDrag::PlaceCamera() {
  const float slack = glm::abs(cameraZoom->initialOrthographicSize - cameraZoom->currentOrthographicSize);
  // Zoomed in from 5 to 3, the slack is 2, which on a 1600 by 900 screen lets the camera go 3.56
  // sideways and 2 up or down. At the initial size it is 0 and holds the camera at the origin.
  const Vec2 bounds = slack * ScreenSize() / ScreenSize().y;
  // Subtracted, because the camera has to go left for the picture to follow a finger to the right.
  const Vec2 goal = firstCameraPosition - (currentTouchPosition - firstTouchPosition);
  const Vec2 place = glm::clamp(glm::mix(GetTargetPosition(), goal, FollowShare(speed)), -bounds, bounds);
  // At a bound the drag starts again, so that turning back takes effect at once.
  for (const int axis : {0, 1}) {
    if (glm::abs(place[axis]) < bounds[axis]) continue;
    firstTouchPosition[axis] = currentTouchPosition[axis];
    firstCameraPosition[axis] = place[axis];
  }
  targetCamera->node().position = place;
}

float CursorZoomCamera::GetValue(float a, float b) { return glm::mix(a, b, FollowShare(kTrailSpeed)); }

void CursorZoomCamera::OnStart() { middleCam = FindNode("MiddleCamera"); }

void CursorZoomCamera::OnUpdate() {
  if (middleCam) newPosition += middleCam->worldPosition();
  const Vec2 here = node().worldPosition();
  node().SetWorldPosition({GetValue(here.x, newPosition.x), GetValue(here.y, newPosition.y)});
}

}  // namespace tumbo::Vandrel::Crayvane::Logic
