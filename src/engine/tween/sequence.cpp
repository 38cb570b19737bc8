/*
 * Plays several motions as one. A Timeline is itself a motion: adding a tween moves its ownership
 * out of the Tweens service into a list sorted by start, and from then on time reaches it through
 * the timeline's Show. Waits and calls are bare motions that go the same way. Adding ends at the
 * first tick.
 */
#include <algorithm>
#include <ranges>

#include "engine/tween/motion.h"

namespace tumbo {
namespace {

class Timeline final : public Motion {
 public:
  explicit Timeline(tween::Target owner) : Motion(std::move(owner), 0) { ease = Ease::Linear; }

  // Null, with a warning, when it is too late to add anything.
  static Timeline* Open(const Handle<Motion>& motion) {
    if (motion && !motion->hasTicked()) return static_cast<Timeline*>(motion.get());
    LogWarning("a sequence that has started takes nothing more");
    return nullptr;
  }

  // After an append of 1 s and a join of 2 s, both at 0, the next append starts at 2, and so does
  // a join after it.
  void Append(const Handle<Motion>& step) { Insert(lastAppendedAt = duration, step); }
  void Join(const Handle<Motion>& step) { Insert(lastAppendedAt, step); }

  void Insert(double start, const Handle<Motion>& step) {
    if (!step || step == this) return;
    auto taken = Get<Tweens>().Release(*step);
    if (!taken) return;
    // The step's delay and loops count as they are now, which is why its settings come before
    // handing it over. An endless step makes the timeline endless.
    duration = std::max(duration, start + taken->length());
    // Among equal starts the newcomer goes last, so such steps stay in the order they were added.
    steps.insert(std::ranges::upper_bound(steps, start, {}, &Step::start), {start, std::move(taken)});
  }

  Handle<Motion> MakeStep(float seconds, std::function<void()> call = {}) {
    auto step = std::make_unique<Motion>(target, seconds);
    if (call && target) step->onComplete = {*target, std::move(call)};
    const Handle<Motion> handle = *step;
    Get<Tweens>().Start(std::move(step));
    return handle;
  }

  void Kill() override {
    Motion::Kill();
    for (const Step& step : steps) step.motion->Kill();
  }

 private:
  struct Step {
    double start;
    std::unique_ptr<Motion> motion;
  };

  // Steps that share a value must have the last word in the order in which they are passed.
  void Show(double time) override {
    // Times up to 0 pass unbent, so that a time before the start still rewinds the steps.
    if (time > 0 && ease != Ease::Linear) time = Eased(ease, Progress(time)) * duration;
    const double from = std::exchange(cursor, time);
    if (time >= from) {
      for (const Step& step : steps) {
        // The cursor differs once a callback has moved the sequence, and the rest of this walk is
        // then out of date.
        if (step.start <= time && cursor == time) step.motion->Seek(time - step.start);
      }
    } else {
      // Going back from 1.5 to 0.5, a step at 1 is rewound first, with -0.5, and the step at 0
      // then sets the value they share.
      for (const Step& step : steps | std::views::reverse) {
        if (step.start <= from && cursor == time) step.motion->Seek(time - step.start);
      }
    }
  }

  std::vector<Step> steps;
  double lastAppendedAt = 0;
  double cursor = -1;
};

}  // namespace

TweenSequence TweenSequence::Append(const Tween& tween) const {
  if (auto* timeline = Timeline::Open(motion)) timeline->Append(tween.motion);
  return *this;
}

TweenSequence TweenSequence::Join(const Tween& tween) const {
  if (auto* timeline = Timeline::Open(motion)) timeline->Join(tween.motion);
  return *this;
}

TweenSequence TweenSequence::Insert(float atSeconds, const Tween& tween) const {
  if (auto* timeline = Timeline::Open(motion)) timeline->Insert(std::max(atSeconds, 0.f), tween.motion);
  return *this;
}

TweenSequence TweenSequence::Wait(float seconds) const {
  if (auto* timeline = Timeline::Open(motion)) timeline->Append(timeline->MakeStep(seconds));
  return *this;
}

TweenSequence TweenSequence::Call(std::function<void()> call) const {
  // A step of no length completes when time reaches it. Rewinding makes it ready again without
  // calling.
  if (auto* timeline = Timeline::Open(motion)) timeline->Append(timeline->MakeStep(0, std::move(call)));
  return *this;
}

TweenSequence TweenSequence::CallAt(float atSeconds, std::function<void()> call) const {
  if (auto* timeline = Timeline::Open(motion)) {
    timeline->Insert(std::max(atSeconds, 0.f), timeline->MakeStep(0, std::move(call)));
  }
  return *this;
}

TweenSequence tween::Sequence(Target owner) {
  auto timeline = std::make_unique<Timeline>(std::move(owner));
  const TweenSequence sequence(*timeline);
  Get<Tweens>().Start(std::move(timeline));
  return sequence;
}

}  // namespace tumbo
