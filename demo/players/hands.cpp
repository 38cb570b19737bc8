/*
 * Turns what a scripted child wants to do into pointer events. Taps, holds and drags on a node
 * first wait in Reach for a point that answers, then pass screen points to Stroke, which alone
 * presses, moves and lifts the pointer; TapAt goes straight to Stroke. The waits note in the
 * shared Script what they wait for, and its signals report touches and progress.
 */
#include "demo/players/hands.h"

#include "engine/graphics/hit_test.h"
#include "engine/graphics/view.h"
#include "engine/input/input.h"
#include "engine/ui/control.h"

namespace tumbo::demo {
namespace {

constexpr float kTapSeconds = 0.05f;
constexpr float kPixelsPerFrame = 30;
// Some things never stop bobbing.
constexpr int kMostGlancesToSettle = 15;
// Looking on every frame would take most of a run's time.
constexpr float kGlanceSeconds = 0.05f;

// Empty when the node was destroyed first.
Task<std::optional<Vec2>> Reach(Handle<Node> node) {
  // A handle that is dead on entry throws, while a node that dies during the wait gives an empty
  // result and so no touch.
  if (!node) throw DeadHandle();
  const std::string path = node->Path();
  for (int moving = 0; node; co_await RealSeconds(kGlanceSeconds)) {
    const Vec2 center = CenterOf(*node);
    if (!TouchPoint(*node)) {
      const Node* cover = node->activeInTree() ? HitTest(center) : nullptr;
      Get<Script>().waitingFor = path + " to take a touch" + (cover ? " (on top: " + cover->Path() + ")" : "");
      continue;
    }
    co_await NextFrame();
    // Settled means under half a pixel of movement in one frame; the 16th glance that still sees
    // movement passes anyway.
    const bool settled = node && (glm::distance(CenterOf(*node), center) < 0.5f || ++moving > kMostGlancesToSettle);
    // Asks again because the frame in between may have covered or disabled the node.
    if (settled && TouchPoint(*node)) co_return TouchPoint(*node);
  }
  co_return std::nullopt;
}

}  // namespace

Vec2 CenterOf(const Node& node) { return LocalToScreen(node, node.rect().center()); }

std::optional<Vec2> TouchPoint(const Node& node) {
  const auto* control = node.Get<Control>();
  if (!node.activeInTree() || (control && !control->TakesInput())) return std::nullopt;
  const View view;
  // Tries the middle first, then points towards the edges, so a partly covered node can still be
  // touched.
  for (const float y : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
    for (const float x : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
      const Vec2 point = LocalToScreen(node, node.rect().At({x, y}));
      const auto hits = view.HitTargetsAt(point);
      if (!hits.empty() && hits.front()->IsWithin(node)) return point;
    }
  }
  return std::nullopt;
}

Routine WaitFor(std::string what, std::function<bool()> condition) {
  Get<Script>().waitingFor = std::move(what);
  co_await Until(std::move(condition));
}

Routine FollowUntil(std::string what, std::function<bool()> done, std::function<std::vector<int>()> look) {
  Get<Script>().waitingFor = std::move(what);
  // The first look is the baseline, so only later changes count as moving on.
  std::vector<int> seen = look();
  co_await Until([&] {
    if (done()) return true;
    if (std::vector<int> now = look(); now != seen) {
      seen = std::move(now);
      Get<Script>().onMovedOn.Emit();
    }
    return false;
  });
}

Task<Handle<Node>> See(std::string path) {
  co_await WaitFor(path, [&] { return FindNode(path) != nullptr; });
  co_return FindNode(path);
}

Routine Tap(Handle<Node> node) { co_await Hold(node, kTapSeconds); }

Routine Tap(std::string path) { co_await Tap(co_await See(std::move(path))); }

Routine Hold(Handle<Node> node, float seconds) {
  if (const auto point = co_await Reach(node)) co_await Stroke({*point}, seconds);
}

Routine Drag(Handle<Node> node, Handle<Node> target) {
  // The touch may land off the middle, so the finger travels the distance between the middles:
  // from 110 with middles at 100 and 300, it ends at 310.
  if (const auto point = co_await Reach(node)) co_await Stroke({*point, *point + CenterOf(*target) - CenterOf(*node)});
}

Routine DragBy(Handle<Node> node, Vec2 pixels) {
  if (const auto point = co_await Reach(node)) co_await Stroke({*point, *point + pixels});
}

Routine TapAt(Vec2 point) { co_await Stroke({point}, kTapSeconds); }

Routine Stroke(std::vector<Vec2> points, float rest) {
  // Lifts the finger even when the routine is stopped half-way, as it is by a scene change.
  struct Finger {
    Input& input;
    Vec2 at;
    ~Finger() { input.PointerUp(at); }
  };

  Get<Script>().waitingFor = "the game to answer a touch";
  Get<Script>().onTouch.Emit();
  {
    Finger finger{Get<Input>(), points.at(0)};
    finger.input.PointerDown(finger.at);
    for (const Vec2& next : points) {
      while (finger.at != next) {
        co_await NextFrame();
        const float left = glm::distance(finger.at, next);
        // A stretch of 70 pixels takes steps of 30, 30 and 10; the last lands exactly on the
        // point, which ends the loop.
        finger.at = left <= kPixelsPerFrame ? next : glm::mix(finger.at, next, kPixelsPerFrame / left);
        finger.input.PointerMove(finger.at);
      }
    }
    co_await RealSeconds(rest);
  }
  co_await RealSeconds(kTapSeconds);
}

void Snapshot(std::string_view label) { Get<Script>().onSnapshot.Emit(label); }

void Finish() { Get<Script>().done = true; }

}  // namespace tumbo::demo
