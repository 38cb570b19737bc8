/*
 * Builds tweens from the engine's factories and puts one common set of options on them. A typical
 * function here makes a single tween and passes it through Steady, which applies the caller's
 * settings and a linear ease. DoLocalMove and DoMove go round Steady, so they take no loops or
 * delay. AnchorMove makes no tween at all: it shifts the node once for each call and has to be
 * called again in every frame.
 */
#include "util/kiv_tween.h"

#include "engine/scene/clock.h"

namespace tumbo::KivTool {
namespace {

constexpr float kPathLookAhead = 0.8f;

// Sets all four options each time, so a default TweenSettings still means an absolute goal, one
// run, no delay and a linear ease.
Tween Steady(const Tween& tween, TweenSettings settings) {
  return tween.Relative(settings.isRelative)
      .Loops(settings.loopNum)
      .Delay(static_cast<float>(settings.delayNum))
      .Ease(Ease::Linear);
}

}  // namespace

// The length of `vector2` counts towards the speed, as it is not normalized: (3, 4) at speed 10
// covers 50 world units a second, or 1 unit in a frame of 0.02 seconds.
void AnchorMove(Node& object, Vec2 vector2, float speed) {
  // Its axes give the direction; its scale has no say in the distance.
  const Affine world = object.worldTransform();
  // A node scaled to zero has an axis of length zero, and normalizing that would divide by zero.
  // Such an axis stays zero and adds nothing to the movement.
  const auto unit = [](Vec2 axis) { return axis == Vec2(0) ? axis : glm::normalize(axis); };
  const Affine turn{unit(world.x), unit(world.y)};
  object.SetWorldPosition(world.origin + turn.Direction(vector2 * speed * DeltaTime()));
}

Tween DoAnchorMove(Handle<Node> object, Vec2 vector2, float second, TweenSettings settings) {
  return Steady(tween::Move(object, vector2, second), settings);
}

Tween DoLocalMove(Handle<Node> object, Vec2 vector2, float second, bool isRelative) {
  return tween::MoveLocal(object, vector2, second).Relative(isRelative);
}

Tween DoMove(Handle<Node> object, Vec2 vector2, float second, bool isRelative) {
  return tween::MoveWorld(object, vector2, second).Relative(isRelative);
}

// The relative flag works twice: it picks RotateBy over Rotate here, and Steady then sets it on
// the tween too.
Tween DoRotate(Handle<Node> object, Vec3 vector3, float second, TweenSettings settings) {
  return Steady(settings.isRelative ? tween::RotateBy(object, vector3, second) : tween::Rotate(object, vector3, second),
                settings);
}

Tween DOScale(Handle<Node> object, Vec2 scale, float second, TweenSettings settings) {
  return Steady(tween::Scale(object, scale, second), settings);
}

Tween DOColor(Handle<Graphic> graphic, Color color, float second, TweenSettings settings) {
  return Steady(tween::Tint(graphic, color, second), settings);
}

Tween DOFade(Handle<Graphic> graphic, float alpha, float second, TweenSettings settings) {
  return Steady(tween::Fade(graphic, alpha, second), settings);
}

Tween DOText(Handle<Text> text, std::string textString, float second, int delayNum) {
  return Steady(tween::Type(text, std::move(textString), second), {.delayNum = delayNum});
}

Tween DOPunchPosition(Handle<Node> object, Vec2 amount, float second, int times, TweenSettings settings) {
  return Steady(tween::PunchPosition(object, amount, second, times), settings);
}

Tween DOPunchRotation(Handle<Node> object, Vec3 amount, float second, int times, TweenSettings settings) {
  return Steady(tween::PunchRotation(object, amount, second, times), settings);
}

Tween DOPunchScale(Handle<Node> object, Vec2 amount, float second, int times, TweenSettings settings) {
  return Steady(tween::PunchScale(object, amount, second, times), settings);
}

// `second` comes before `range` here but after it in tween::Shake. Both are floats, so a swapped
// pair would still compile.
Tween DOShakePosition(Handle<Node> object, float second, float range, int times, int directionValue,
                      bool toHomePosition, TweenSettings settings) {
  const tween::ShakeStyle style{times, static_cast<float>(directionValue), toHomePosition};
  return Steady(tween::Shake(object, range, second, style), settings);
}

Tween DOLocalPath(Handle<Node> object, std::vector<Vec2> m_Paths, float second) {
  return Steady(tween::Path(object, std::move(m_Paths), second, {.lookAhead = kPathLookAhead}), {});
}

}  // namespace tumbo::KivTool
