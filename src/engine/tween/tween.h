// Tweens: values that glide to a goal over scaled seconds.
//
//   co_await tween::RotateBy(node(), {0, 90, 0}, 0.2f);
//   tween::Scale(star, 1.2f, 0.3f).Ease(Ease::OutBack).Loops(2, Yoyo).OnComplete(*this, [this] { Praise(); });
//   pulse = tween::Sequence(*this).Append(tween::Fade(hand, 0, 0.5f)).Wait(1).Call([this] { Remind(); }).Loops(3);
//
// A tween runs from the moment it is made, reads its start value when its delay is over, lands exactly, and dies with
// its target. A target is given as a reference, a pointer or a handle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/ease.h"

namespace tumbo {

class Graphic;
class Motion;
class Text;

// What a further pass does: jump back to the start, or run the other way.
enum LoopMode { FromStart, Yoyo };
inline constexpr int kForever = -1;

// A weak handle on a tween: free to copy, keep or drop, and harmless once the tween is over. Awaiting it goes on when
// the tween has completed or was killed.
class Tween {
 public:
  Tween() = default;
  explicit Tween(Handle<Motion> motion) : motion(std::move(motion)) {}

  // Settings, to be chained right after making the tween. The default ease is OutQuad; a sequence's is Linear.
  Tween Ease(tumbo::Ease ease) const;
  Tween Delay(float seconds) const;
  // Each way of a yoyo counts as one pass.
  Tween Loops(int passes, LoopMode mode = FromStart) const;
  // Makes the goal an offset from the start. Relative tweens on one value add up.
  Tween Relative(bool relative = true) const;
  Tween IgnoreTimeScale() const;
  // A name for tween::Kill, Pause and Resume.
  Tween Id(std::string id) const;
  Tween OnStart(const Object& owner, std::function<void()> call) const;
  Tween OnUpdate(const Object& owner, std::function<void()> call) const;
  // Never called for a tween that is killed.
  Tween OnComplete(const Object& owner, std::function<void()> call) const;

  void Pause() const;
  void Resume() const;
  // Plays a tween that is not over yet from its start, delay included.
  void Restart() const;
  // Stops it where it stands.
  void Kill() const;
  // Jumps to the end and calls OnComplete. An endless tween is only killed.
  void Complete() const;

  bool IsDone() const;
  bool IsPlaying() const;

 protected:
  friend class TweenSequence;

  Handle<Motion> motion;
};

// Tweens, gaps and calls on one timeline. It takes them until it first ticks, so build it in one go, and give it its
// settings last. Give a tween its own settings before handing it over.
class TweenSequence : public Tween {
 public:
  using Tween::Tween;

  // After everything so far.
  TweenSequence Append(const Tween& tween) const;
  // Together with what was appended last.
  TweenSequence Join(const Tween& tween) const;
  TweenSequence Insert(float atSeconds, const Tween& tween) const;
  TweenSequence Wait(float seconds) const;
  // Calls belong to the sequence's owner, and are made on every forward pass.
  TweenSequence Call(std::function<void()> call) const;
  TweenSequence CallAt(float atSeconds, std::function<void()> call) const;
};

namespace tween {

using Target = Handle<const Object>;

// It dies with `owner`, which is also its target for Kill, Pause and Resume.
TweenSequence Sequence(Target owner);

// Any number: `show` gets each value on the way, for as long as `target` lives.
Tween Value(Target target, float from, float to, float seconds, std::function<void(float)> show);

// The anchored position.
Tween Move(Handle<Node> node, Vec2 to, float seconds);
Tween MoveX(Handle<Node> node, float to, float seconds);
Tween MoveY(Handle<Node> node, float to, float seconds);
Tween MoveBy(Handle<Node> node, Vec2 offset, float seconds);
// The pivot's place in the parent's space.
Tween MoveLocal(Handle<Node> node, Vec2 to, float seconds);
Tween MoveLocalX(Handle<Node> node, float to, float seconds);
Tween MoveLocalY(Handle<Node> node, float to, float seconds);
// The pivot's place in the world.
Tween MoveWorld(Handle<Node> node, Vec2 to, float seconds);
Tween MoveWorldX(Handle<Node> node, float to, float seconds);
Tween MoveWorldY(Handle<Node> node, float to, float seconds);

Tween Scale(Handle<Node> node, float to, float seconds);
Tween Scale(Handle<Node> node, Vec2 to, float seconds);
Tween ScaleX(Handle<Node> node, float to, float seconds);
Tween ScaleY(Handle<Node> node, float to, float seconds);
// Takes the shortest way round, on each axis.
Tween Rotate(Handle<Node> node, Vec3 to, float seconds);
// Turns by the whole angle, however large.
Tween RotateBy(Handle<Node> node, Vec3 degrees, float seconds);
Tween Size(Handle<Node> node, Vec2 to, float seconds);
// Both anchors.
Tween Anchors(Handle<Node> node, Vec2 to, float seconds);

Tween Tint(Handle<Graphic> graphic, Color to, float seconds);
Tween Fade(Handle<Graphic> graphic, float alpha, float seconds);
// The group alpha of a node and all below it.
Tween FadeGroup(Handle<Node> node, float alpha, float seconds);
// Writes `full` character by character. Tags take no time.
Tween Type(Handle<Text> text, std::string full, float seconds);

// Swings out by `amount` and dies down to where it began, even when it begins in the middle of another punch or
// shake. `vibrato` is swings per second; `elasticity` is how far it swings to the other side, from 0 to 1.
Tween PunchPosition(Handle<Node> node, Vec2 amount, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Handle<Node> node, Vec2 amount, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Handle<Node> node, Vec3 amount, float seconds, int vibrato = 10, float elasticity = 1);

struct ShakeStyle {
  int vibrato = 10;
  float randomness = 90;  // Degrees by which a swing may stray from straight back.
  bool snap = false;      // Swings to whole units only.
};
// Like a punch, in random directions.
Tween Shake(Handle<Node> node, float strength, float seconds, ShakeStyle style = {});

struct PathStyle {
  bool world = false;   // The points are in the world, not in the parent's space.
  float lookAhead = 0;  // Above 0, the node's x axis points at the spot this share of the path further on.
};
// From where the node stands through `points`, along a Catmull-Rom curve. Progress is measured by distance.
Tween Path(Handle<Node> node, std::vector<Vec2> points, float seconds, PathStyle style = {});

// By target: a node for what moves it, a graphic for its colour, the owner for a sequence.
void Kill(const Target& target);
void Pause(const Target& target);
void Resume(const Target& target);
void Restart(const Target& target);
void Complete(const Target& target);
bool IsTweening(const Target& target);

void Kill(std::string_view id);
void Pause(std::string_view id);
void Resume(std::string_view id);

void KillAll();

}  // namespace tween
}  // namespace tumbo
