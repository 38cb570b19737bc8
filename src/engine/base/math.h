// Vectors, rectangles, colours and flat transforms. y is up and angles are degrees, counter-clockwise.
#pragma once

#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace tumbo {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;

// An upright rectangle, from its bottom-left corner.
struct Rect {
  Vec2 min;
  Vec2 size;

  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // The point at `fraction` of the way across and up.
  Vec2 At(Vec2 fraction) const { return min + size * fraction; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  bool operator==(const Rect&) const = default;
};

// Distances inward from the four sides of a rectangle.
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;

  static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
  bool operator==(const Insets&) const = default;
};

// Channels run from 0 to 1 and alpha is not premultiplied. The default is opaque white, which tints nothing.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  static constexpr Color Hex(uint32_t rgb) { return Bytes(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255); }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{1, 1, 1, 0};

inline Color Mix(Color from, Color to, float t) {
  return {glm::mix(from.r, to.r, t), glm::mix(from.g, to.g, t), glm::mix(from.b, to.b, t), glm::mix(from.a, to.a, t)};
}

// Maps one plane onto another: where the two unit axes and the origin land.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin;

  Vec2 Direction(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  Vec2 operator*(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
  Affine operator*(const Affine& inner) const { return {Direction(inner.x), Direction(inner.y), *this * inner.origin}; }
  bool operator==(const Affine&) const = default;

  // Negative for a mirror image.
  float Determinant() const { return x.x * y.y - x.y * y.x; }

  // Empty when the plane is squashed flat.
  std::optional<Affine> Inverse() const {
    const float determinant = Determinant();
    if (glm::abs(determinant) < 1e-12f) return std::nullopt;
    Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant};
    inverse.origin = -inverse.Direction(origin);
    return inverse;
  }
};

}  // namespace tumbo
