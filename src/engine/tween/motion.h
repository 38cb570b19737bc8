// The machinery behind Tween: a clock with delay and loops that can be set to any time, and the service that runs them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"

namespace tumbo {

// On its own it only lets time pass; subclasses show something meanwhile.
class Motion : public Object {
 public:
  Motion(tween::Target target, double duration) : target(std::move(target)), duration(std::max(duration, 0.0)) {}

  const tween::Target target;
  Ease ease = Ease::OutQuad;
  double delay = 0;
  int passes = 1;
  LoopMode loopMode = FromStart;
  bool relative = false, ignoresTimeScale = false, paused = false;
  std::string id;
  Callback<> onStart, onUpdate, onComplete;

  // From the start of the delay to the end of the last pass; infinite when there is no last.
  double length() const;
  bool isDead() const { return killed || !target; }
  bool isOver() const { return complete || isDead(); }
  bool hasTicked() const { return ticked; }

  void Advance(double seconds) { Seek(elapsed + seconds); }
  // Goes to `time`, by way of the end of every pass in between. A time before the start makes it ready to play again.
  void Seek(double time);
  void Restart();
  virtual void Kill() { killed = true; }

 protected:
  // Once, when the delay is over.
  virtual void Begin() {}
  // Shows the state `time` seconds into a pass. It is negative just before a pass starts afresh.
  virtual void Show(double /*time*/) {}

  float Progress(double time) const;

  double duration;  // Of one pass.

 private:
  bool RunsBackward() const { return loopMode == Yoyo && pass % 2 == 1; }
  void ShowInPass(double time);
  void GoToPass(int wanted);

  double elapsed = 0;
  int pass = 0;
  bool ticked = false, begun = false, complete = false, killed = false;
};

class Tweens : public Service {
 public:
  Tween Start(std::unique_ptr<Motion> motion);
  // Hands a tween over to a sequence. Null when another sequence has it.
  std::unique_ptr<Motion> Release(const Motion& motion);
  // The tweens that are not over, without those inside sequences.
  std::vector<Tween> Matching(const std::function<bool(const Motion&)>& matches) const;

  void Tick(Phase phase) override;

 private:
  std::vector<std::unique_ptr<Motion>> motions;
};

template <class T, class... Args>
Tween StartMotion(Args&&... args) {
  return Get<Tweens>().Start(std::make_unique<T>(std::forward<Args>(args)...));
}

}  // namespace tumbo
