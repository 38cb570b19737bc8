// What a scripted child can do. Every touch goes in as a pointer event and through the ordinary hit test, so a button
// that is covered or off screen is never pressed, and the run fails saying so. Time here ignores the time scale.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/scene/node.h"

namespace tumbo::demo {

// The names of the buttons by which screens are left, as each screen's designers named them.
inline const std::set<std::string, std::less<>> kWaysOut = {"ReturnBtn",     "ReturnButton", "Close",    "btn_return",
                                                            "LoadReturnBtn", "back",         "returnBtn"};

// A point of the screen at which a touch would reach the node or something in it, and be listened to.
std::optional<Vec2> TouchPoint(const Node& node);
inline bool CanTouch(const Handle<Node>& node) { return node && TouchPoint(*node); }
// The middle of the node, on screen.
Vec2 CenterOf(const Node& node);

// `what` completes "waited for ..." in the message of a run that is stuck.
Routine WaitFor(std::string what, std::function<bool()> condition);
// Until `done`, telling each change of what `look` sees as the game moving on by itself, which the driver counts as
// much as a touch for a sign that the game still answers: for scenes that play on a long while with nothing to touch.
Routine FollowUntil(std::string what, std::function<bool()> done, std::function<std::vector<int>()> look);
// Until FindNode finds it.
Task<Handle<Node>> See(std::string path);

// The live T's of the scene, in drawing order.
template <class T>
std::vector<Handle<T>> Visible() {
  std::vector<Handle<T>> live;
  for (T* each : SceneRoot().AllBelow<T>()) {
    if (each->isLive()) live.push_back(each);
  }
  return live;
}

// Until there is a live T.
template <class T>
Task<Handle<T>> See(std::string what) {
  co_await WaitFor(std::move(what), [] { return !Visible<T>().empty(); });
  co_return Visible<T>().front();
}

// These wait until the node can be touched and has stopped moving. They end without a touch if it is destroyed first.
Routine Tap(Handle<Node> node);
Routine Tap(std::string path);
Routine Hold(Handle<Node> node, float seconds);
// Lets go with the node's middle over that of `target`.
Routine Drag(Handle<Node> node, Handle<Node> target);
Routine DragBy(Handle<Node> node, Vec2 pixels);

// These take screen points as they are.
Routine TapAt(Vec2 point);
// Down at the first point, along the others at a child's pace, and up after `rest` seconds at the last.
Routine Stroke(std::vector<Vec2> points, float rest = 0.1f);

// Asks for a picture of this moment, in a run that takes pictures.
void Snapshot(std::string_view label);

// Ends a run that hands nothing back, once its child has seen it all.
void Finish();

// What the hands tell their driver.
struct Script {
  std::string waitingFor;
  // A run that hands nothing back, such as a demo scene's, is over once its child is done.
  bool done = false;
  // How many error dialogs the parent has answered in this run.
  int errorsAnswered = 0;
  // Whether an error was raised since the parent last answered a dialog. A notice over a scene that goes on, such as
  // a month that is not open yet, is no error, and its scene may move behind it.
  bool errorRaised = false;
  Signal<> onTouch;  // Just before each.
  Signal<> onMovedOn;
  Signal<std::string_view> onSnapshot;
};

}  // namespace tumbo::demo
