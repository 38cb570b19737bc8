// A piece of behaviour or looks on a node, with hooks that the engine calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "engine/scene/signal.h"

namespace tumbo {

class Node;

class Component : public Object {
 public:
  // Not yet known in the constructor: work that needs the node goes into OnCreate.
  Node& node() const { return *home; }

  bool enabled() const { return switchedOn; }
  void SetEnabled(bool enabled);
  // Enabled, and on a node that is active in the tree.
  bool isLive() const { return live; }

  // Takes this component off its node at the end of the frame.
  void Destroy();

  // Runs `routine` to its first wait. It dies when this component is destroyed or its node is deactivated.
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  // Stops the routines of that name, then starts this one under it.
  RoutineHandle RestartRoutine(Routine routine, std::string name);
  void StopRoutine(std::string_view name);
  bool IsRoutineRunning(std::string_view name) const;
  // Spares tweens and delayed calls.
  void StopAllRoutines();

  // Delayed calls, in scaled seconds. They go on while the node is inactive, and die with this component.
  RoutineHandle After(float seconds, std::function<void()> call, std::string name = {});
  RoutineHandle Every(float first, float interval, std::function<void()> call, std::string name = {});
  // Cancels those of that name, or all of them.
  void CancelDelayed(std::string_view name = {});
  bool IsDelayed(std::string_view name) const;

 protected:
  // Once, as soon as it is on an active node, enabled or not. In a scene or template: once all of that is built.
  virtual void OnCreate() {}
  // Each time it becomes live.
  virtual void OnEnable() {}
  // Once, while live, after every pending OnCreate and before its first update.
  virtual void OnStart() {}
  // Fifty times per scaled second.
  virtual void OnFixedUpdate() {}
  // Every frame, even at time scale 0.
  virtual void OnUpdate() {}
  // Each time it stops being live, destruction included.
  virtual void OnDisable() {}
  // Once, if OnCreate ran. Everything that is destroyed along with it still exists.
  virtual void OnDestroy() {}
  // The app left or regained the foreground.
  virtual void OnFocus(bool /*focused*/) {}
  // The host addressed this component's node by name.
  virtual void OnMessage(std::string_view /*method*/, const std::string& /*text*/) {}

 private:
  friend class Node;
  friend class SceneTree;

  // Calls whichever of OnCreate, OnEnable and OnDisable are due.
  void Sync();
  // Calls the last hooks and stops everything it runs.
  void Retire();

  Node* home = nullptr;
  uint64_t serial = 0;
  bool switchedOn = true;
  bool held = false, created = false, live = false, started = false, retired = false;
  bool hasFibers = false;
};

}  // namespace tumbo
