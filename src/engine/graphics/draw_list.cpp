#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <cstring>

namespace tumbo {
namespace {

uint8_t Byte(float channel) { return static_cast<uint8_t>((channel > 0 ? std::min(channel, 1.f) : 0) * 255 + 0.5f); }

}  // namespace

int DrawList::Bind(const TextureRef& texture) {
  const auto startBatch = [&] { runs.push_back({pass, maskDepth, {}, static_cast<int>(points.size()), 0}); };
  if (runs.empty() || runs.back().pass != pass || runs.back().maskDepth != maskDepth) startBatch();
  if (!texture) return -1;
  const auto& bound = runs.back().textures;
  const auto slot = std::ranges::find(bound, texture, &Binding::texture);
  if (slot != bound.end()) return static_cast<int>(slot - bound.begin());
  if (bound.size() == kTexturesPerBatch) startBatch();
  runs.back().textures.push_back({texture, texture->version()});
  return static_cast<int>(runs.back().textures.size()) - 1;
}

void DrawList::Triangles(const TextureRef& texture, std::span<const Corner> corners, Blend blend) {
  const auto slot = static_cast<float>(Bind(texture));
  for (const Corner& corner : corners) {
    const Vec2 at = transform * corner.position;
    const Color c = corner.color * tint;
    const float coverage = blend == Blend::Additive ? 0 : c.a;
    points.push_back({at.x,
                      at.y,
                      corner.uv.x,
                      1 - corner.uv.y,
                      slot,
                      {Byte(c.r * c.a), Byte(c.g * c.a), Byte(c.b * c.a), Byte(coverage)}});
  }
  runs.back().count += static_cast<int>(corners.size());
}

void DrawList::Quad(const TextureRef& texture, const std::array<Corner, 4>& c, Blend blend) {
  Triangles(texture, std::array{c[0], c[1], c[2], c[0], c[2], c[3]}, blend);
}

void DrawList::Box(const TextureRef& texture, Rect box, Rect area, Color color) {
  const Vec2 pixels = texture ? texture->size() : Vec2{1, 1};
  const auto corner = [&](Vec2 at) { return Corner{box.At(at), area.At(at) / pixels, color}; };
  Quad(texture, {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})});
}

void DrawList::Clear(Vec2 size, Color background) {
  extent = size;
  clearColor = background;
  points.clear();
  runs.clear();
}

bool DrawList::SamePicture(const DrawList& other) const {
  return extent == other.extent && clearColor == other.clearColor && runs == other.runs &&
         (points.empty() || std::memcmp(points.data(), other.points.data(), points.size() * sizeof(Vertex)) == 0);
}

}  // namespace tumbo
