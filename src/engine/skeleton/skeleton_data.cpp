/*
 * Works out what a loaded skeleton shows at a given moment. Numbers and sequence frames are found
 * alike: a binary search takes the last key at or before the time, which needs keys sorted by
 * time, and that key decides how to go on from there. Béziers are cut into points by Sample
 * beforehand, so At only has to walk straight lines.
 */
#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tumbo {
namespace {

// Frame times do not add up exactly, and a frame that is due now should show now.
constexpr double kFrameSlack = 1e-4;

Vec2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

// On the straight line through `from` and `to`, at `time`.
float Between(Vec2 from, Vec2 to, float time) {
  // Points that share a time, or run backwards, give the first value rather than a division by
  // zero.
  return to.x > from.x ? from.y + (to.y - from.y) * (time - from.x) / (to.x - from.x) : from.y;
}

// Counts on through a pingpong: up from the first frame to the last, down again, and so on.
int Bounce(int step, int count) {
  // With 4 frames the period is 6, so steps 0 to 6 give 0, 1, 2, 3, 2, 1, 0. A single frame has no
  // period and stays at 0.
  const int period = 2 * count - 2;
  if (period <= 0) return 0;
  step %= period;
  return step < count ? step : period - step;
}

template <class T>
std::vector<std::string> NamesOf(const std::vector<T>& list) {
  std::vector<std::string> names;
  for (const T& item : list) names.push_back(item.name);
  return names;
}

}  // namespace

Affine BonePlacement::ToAffine() const {
  return {Heading(rotation + shearX) * scaleX, Heading(rotation + 90 + shearY) * scaleY, {x, y}};
}

std::array<Vec2, KeyedValue::kBezierSamples> KeyedValue::Sample(Vec2 from, Vec2 first, Vec2 second, Vec2 to) {
  std::array<Vec2, kBezierSamples> samples;
  for (int i = 0; i < kBezierSamples; ++i) {
    // The 9 samples sit at t = 0.1 to 0.9; both ends are left out, since At already has them as
    // keys.
    const double t = (i + 1) / double{kBezierSamples + 1}, rest = 1 - t;
    const auto along = [&](float a, float b, float c, float d) {
      return static_cast<float>(rest * rest * (rest * a + 3 * t * b) + t * t * (3 * rest * c + t * d));
    };
    samples[i] = {along(from.x, first.x, second.x, to.x), along(from.y, first.y, second.y, to.y)};
  }
  return samples;
}

std::optional<float> KeyedValue::At(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return std::nullopt;
  const Key& key = next[-1];
  if (next == keys.end() || key.curve == Curve::Stepped) return key.value;
  Vec2 from(key.time, key.value);
  if (key.curve == Curve::Bezier) {
    for (const Vec2& sample : key.samples) {
      if (sample.x >= time) return Between(from, sample, time);
      from = sample;
    }
  }
  return Between(from, {next->time, next->value}, time);
}

std::optional<int> SequenceLine::At(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return std::nullopt;
  const Key& key = next[-1];
  int step = key.index;
  if (key.mode != Mode::Hold && key.delay > 0) {
    // A key at 1 s with index 2 and a delay of 0.1 reaches step 5 at 1.3 s, even if the division
    // gives 2.99999. The cap keeps the cast within an int.
    step += static_cast<int>(std::min((time - key.time) / key.delay + kFrameSlack, double{INT_MAX / 2}));
  }
  step = std::max(step, 0);
  const int last = std::max(count - 1, 0);
  switch (key.mode) {
    case Mode::Hold:
    case Mode::Once:
      return std::min(step, last);
    case Mode::Loop:
      return step % (last + 1);
    case Mode::Pingpong:
      return Bounce(step, count);
    case Mode::OnceReverse:
      return std::max(last - step, 0);
    case Mode::LoopReverse:
      return last - step % (last + 1);
    case Mode::PingpongReverse:
      // Half a period ahead, so that it starts on the last frame and counts down first.
      return Bounce(step + last, count);
  }
  return step;
}

std::vector<std::string> SkeletonData::AnimationNames() const { return NamesOf(animations); }
std::vector<std::string> SkeletonData::SkinNames() const { return NamesOf(skins); }
std::vector<std::string> SkeletonData::EventNames() const { return NamesOf(events); }

float SkeletonData::Duration(const NameOrIndex& animation) const {
  const SkeletonAnimation* found = animation.In(animations);
  return found ? found->duration : 0;
}

}  // namespace tumbo
