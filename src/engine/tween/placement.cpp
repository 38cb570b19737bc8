/*
 * Tweens of a node's position, scale, rotation, size and anchors, and of plain numbers. A Pair
 * says how to read and write one property; Both glides its two numbers together and Along just one
 * of them, while Turn adds the choice of direction for angles. The named functions pick the
 * property and the goal and start the motion at once, but the node's value is read when the delay
 * ends.
 */
#include <cmath>

#include "engine/tween/glide.h"

namespace tumbo::tween {
namespace {

// One of a node's pairs of numbers.
struct Pair {
  Vec2 (*read)(const Node&);
  void (*write)(Node&, Vec2);
};

template <Vec2 Node::* field>
constexpr Pair kField{[](const Node& node) { return node.*field; }, [](Node& node, Vec2 to) { node.*field = to; }};
constexpr Pair kLocal{[](const Node& node) { return node.localPosition(); },
                      [](Node& node, Vec2 to) { node.SetLocalPosition(to); }};
constexpr Pair kWorld{[](const Node& node) { return node.worldPosition(); },
                      [](Node& node, Vec2 to) { node.SetWorldPosition(to); }};
// Reads anchorMin alone, so anchors that differ at the start are joined from the first write on.
constexpr Pair kAnchors{kField<&Node::anchorMin>.read,
                        [](Node& node, Vec2 to) { node.anchorMin = node.anchorMax = to; }};

// The values double as indexes into a Vec2.
enum Axis { X, Y };

Tween Both(const Handle<Node>& node, Pair pair, Vec2 to, float seconds) {
  return StartMotion<Glide<Vec2>>(
      node, to, seconds, [=] { return pair.read(*node); }, [=](Vec2 value) { pair.write(*node, value); });
}

Tween Along(const Handle<Node>& node, Pair pair, Axis axis, float to, float seconds) {
  const auto write = [=](float value) {
    // Reading the pair afresh leaves the other axis to whatever else moves it, so MoveX and MoveY
    // can run side by side.
    Vec2 both = pair.read(*node);
    both[axis] = value;
    pair.write(*node, both);
  };
  return StartMotion<Glide<float>>(node, to, seconds, [=] { return pair.read(*node)[axis]; }, write);
}

class Turn final : public Glide<Vec3> {
 public:
  Turn(const Handle<Node>& node, Vec3 to, float seconds)
      : Glide(node, to, seconds, [=] { return node->rotation; }, [=](Vec3 value) { node->rotation = value; }) {}

 private:
  // Renames the start angle to the one nearest the goal, so that the goal is reached as it was given.
  void Begin() override {
    Glide::Begin();
    // A relative goal is an offset, to be turned in full.
    if (relative) return;
    // From 350 to 10 the difference is -340, whose remainder is 20, so the start becomes -10: the
    // same angle, but 20 degrees from the goal in place of 340.
    for (int axis = 0; axis < 3; ++axis) start[axis] = goal[axis] - std::remainder(goal[axis] - start[axis], 360.f);
  }
};

}  // namespace

Tween Value(Target target, float from, float to, float seconds, std::function<void(float)> show) {
  // Reading gives `from` back every time, so a relative glide sees no outside change and ends at
  // `from` + `to`.
  return StartMotion<Glide<float>>(std::move(target), to, seconds, [from] { return from; }, std::move(show));
}

Tween Move(Handle<Node> node, Vec2 to, float seconds) { return Both(node, kField<&Node::position>, to, seconds); }
Tween MoveX(Handle<Node> node, float to, float seconds) { return Along(node, kField<&Node::position>, X, to, seconds); }
Tween MoveY(Handle<Node> node, float to, float seconds) { return Along(node, kField<&Node::position>, Y, to, seconds); }
Tween MoveBy(Handle<Node> node, Vec2 offset, float seconds) { return Move(node, offset, seconds).Relative(); }

Tween MoveLocal(Handle<Node> node, Vec2 to, float seconds) { return Both(node, kLocal, to, seconds); }
Tween MoveLocalX(Handle<Node> node, float to, float seconds) { return Along(node, kLocal, X, to, seconds); }
Tween MoveLocalY(Handle<Node> node, float to, float seconds) { return Along(node, kLocal, Y, to, seconds); }

Tween MoveWorld(Handle<Node> node, Vec2 to, float seconds) { return Both(node, kWorld, to, seconds); }
Tween MoveWorldX(Handle<Node> node, float to, float seconds) { return Along(node, kWorld, X, to, seconds); }
Tween MoveWorldY(Handle<Node> node, float to, float seconds) { return Along(node, kWorld, Y, to, seconds); }

Tween Scale(Handle<Node> node, float to, float seconds) { return Scale(node, Vec2(to), seconds); }
Tween Scale(Handle<Node> node, Vec2 to, float seconds) { return Both(node, kField<&Node::scale>, to, seconds); }
Tween ScaleX(Handle<Node> node, float to, float seconds) { return Along(node, kField<&Node::scale>, X, to, seconds); }
Tween ScaleY(Handle<Node> node, float to, float seconds) { return Along(node, kField<&Node::scale>, Y, to, seconds); }

Tween Rotate(Handle<Node> node, Vec3 to, float seconds) { return StartMotion<Turn>(node, to, seconds); }
// Being relative keeps Turn from shortening the way: 720 makes two full turns.
Tween RotateBy(Handle<Node> node, Vec3 degrees, float seconds) { return Rotate(node, degrees, seconds).Relative(); }

Tween Size(Handle<Node> node, Vec2 to, float seconds) { return Both(node, kField<&Node::size>, to, seconds); }
Tween Anchors(Handle<Node> node, Vec2 to, float seconds) { return Both(node, kAnchors, to, seconds); }

}  // namespace tumbo::tween
