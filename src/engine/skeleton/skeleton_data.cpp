#include "engine/skeleton/skeleton_data.h"

#include <algorithm>
#include <cmath>

namespace tumbo {
namespace {

constexpr int kBezierHalvings = 20;

Vec2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

float Cubic(float a, float b, float c, float d, float t) {
  const float rest = 1 - t;
  return rest * rest * (rest * a + 3 * t * b) + t * t * (3 * rest * c + t * d);
}

float BezierAt(const KeyedValue::Key& from, const KeyedValue::Key& to, float time) {
  const auto& [first, second] = from.controls;
  float low = 0, high = 1;
  for (int i = 0; i < kBezierHalvings; ++i) {
    const float middle = (low + high) / 2;
    (Cubic(from.time, first.x, second.x, to.time, middle) <= time ? low : high) = middle;
  }
  return Cubic(from.value, first.y, second.y, to.value, low);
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

std::optional<float> KeyedValue::At(float time) const {
  const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
  if (next == keys.begin()) return std::nullopt;
  const Key& key = next[-1];
  if (next == keys.end() || key.curve == Curve::Stepped) return key.value;
  if (key.curve == Curve::Bezier) return BezierAt(key, *next, time);
  return glm::mix(key.value, next->value, (time - key.time) / (next->time - key.time));
}

std::vector<std::string> SkeletonData::AnimationNames() const { return NamesOf(animations); }
std::vector<std::string> SkeletonData::SkinNames() const { return NamesOf(skins); }
std::vector<std::string> SkeletonData::EventNames() const { return NamesOf(events); }

float SkeletonData::Duration(const NameOrIndex& animation) const {
  const SkeletonAnimation* found = animation.In(animations);
  return found ? found->duration : 0;
}

}  // namespace tumbo
