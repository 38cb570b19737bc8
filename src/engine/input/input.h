// Fingers, mouse and keys: the platform feeds them in, and games poll them. Polling ignores whatever is on screen;
// for taps and drags on a node see pointable.h.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/engine.h"

namespace tumbo {

enum class TouchPhase { Began, Moved, Still, Ended };

// One finger, or the mouse while its button is down. Screen pixels, from the bottom left.
struct Touch {
  int id = 0;
  Vec2 position;
  Vec2 delta;  // Since the last frame.
  TouchPhase phase = TouchPhase::Began;
};

// A key that prints has the value of its lower-case character: Key{'a'}.
enum class Key { Backspace = 8, Enter = 13, Escape = 27, Space = ' ', Left = 256, Right, Up, Down, RightMouse };

class Input : public Service {
 public:
  // While this is off, fingers that join the first are ignored.
  bool multiTouch = true;

  // Fed by the platform or a script at any time, and seen from the next frame on.
  void PointerDown(Vec2 position, int id = 0) { queue.push_back({Motion::Down, id, position}); }
  void PointerMove(Vec2 position, int id = 0) { queue.push_back({Motion::Move, id, position}); }
  void PointerUp(Vec2 position, int id = 0) { queue.push_back({Motion::Up, id, position}); }
  void TurnWheel(float notches) { next.wheel += notches; }
  void KeyDown(Key key);
  void KeyUp(Key key);
  void TypeText(std::string_view text) { next.typed += text; }

  // A touch is Began for one frame and Ended for one frame, however quick the tap.
  const std::vector<Touch>& touches() const { return fingers; }
  // Where the first finger or the mouse was last seen.
  Vec2 pointer() const { return lastSeen; }
  bool pointerWentDown() const { return !fingers.empty() && fingers.front().phase == TouchPhase::Began; }
  bool pointerIsDown() const { return !fingers.empty() && !pointerWentUp(); }
  bool pointerWentUp() const { return !fingers.empty() && fingers.front().phase == TouchPhase::Ended; }
  // Notches in this frame; away from the user is positive.
  float wheel() const { return now.wheel; }
  bool KeyWentDown(Key key) const { return now.keys.contains(key); }
  bool KeyWentUp(Key key) const { return now.released.contains(key); }
  bool KeyIsDown(Key key) const { return keysHeld.contains(key); }
  // For fixed steps: each press and release is seen by exactly one, the first after it, even when a frame has none.
  bool KeyWentDownInStep(Key key) const { return step.keys.contains(key); }
  bool KeyWentUpInStep(Key key) const { return step.released.contains(key); }
  // The text typed in this frame.
  const std::string& typed() const { return now.typed; }

  void Tick(Phase phase) override;

 private:
  enum class Motion { Down, Move, Up };

  struct Report {
    Motion motion;
    int id;
    Vec2 position;
  };

  struct Burst {
    float wheel = 0;
    std::set<Key> keys, released;
    std::string typed;
  };

  // False when the report has to wait for the next frame.
  bool Apply(const Report& report);

  std::vector<Report> queue;
  std::vector<Touch> fingers;
  Vec2 lastSeen;
  Burst now, next, step;
  std::set<Key> keysHeld;
};

}  // namespace tumbo
