// One frame as triangles, batched and ready for the GPU. Two equal lists give the same picture.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "engine/graphics/texture.h"

namespace tumbo {

enum class Blend { Normal, Additive };

// A corner of a triangle in its graphic's own space. uv runs from the texture's bottom left.
struct Corner {
  Vec2 position;
  Vec2 uv;
  Color color;
};

class DrawList {
 public:
  static constexpr int kTexturesPerBatch = 4;

  struct Vertex {
    float x, y, u, v, slot;
    std::array<uint8_t, 4> color;  // Premultiplied; an alpha of 0 makes it additive.
  };

  // A mask's shape is drawn into the stencil once to enter it and once more to leave it.
  enum class Pass { Paint, EnterMask, LeaveMask };

  struct Binding {
    TextureRef texture;
    int version = 0;
    bool operator==(const Binding&) const = default;
  };

  // The textures of a batch, held in place: a frame makes dozens of batches, and none of them allocates.
  class Bindings {
   public:
    const Binding* begin() const { return slots.data(); }
    const Binding* end() const { return slots.data() + count; }
    Binding* begin() { return slots.data(); }
    Binding* end() { return slots.data() + count; }
    size_t size() const { return count; }
    const Binding& operator[](size_t slot) const { return slots[slot]; }
    Binding& operator[](size_t slot) { return slots[slot]; }
    void push_back(Binding binding) { slots[count++] = std::move(binding); }
    bool operator==(const Bindings& other) const { return std::ranges::equal(*this, other); }

   private:
    std::array<Binding, kTexturesPerBatch> slots;
    size_t count = 0;
  };

  struct Batch {
    Pass pass;
    int maskDepth;
    Bindings textures;
    int first, count;
    bool operator==(const Batch&) const = default;
  };

  // The renderer sets these before a graphic draws itself.
  Affine transform;
  Color tint;
  Pass pass = Pass::Paint;
  int maskDepth = 0;

  // Three corners a triangle. No texture draws plain colour.
  void Triangles(const TextureRef& texture, std::span<const Corner> corners, Blend blend = Blend::Normal);
  // Four corners, going round.
  void Quad(const TextureRef& texture, const std::array<Corner, 4>& corners, Blend blend = Blend::Normal);
  // `area` is in the texture's pixels.
  void Box(const TextureRef& texture, Rect box, Rect area, Color color = kWhite);

  // Tells that a graphic shows only `area` of the texture, in its pixels, for as long as its shape stays, wherever it
  // moves: a picture cut to cover its rectangle does. The rest need not go up unless something else shows it.
  void ShowsOnly(const TextureRef& texture, Rect area);

  // Until the matching PopClip, triangles are cut to this rounded rectangle, which goes through `transform`.
  void PushClip(Rect box, float cornerRadius);
  void PopClip();

  void Clear(Vec2 size, Color background);
  bool SamePicture(const DrawList& other) const;

  Vec2 size() const { return extent; }
  Color background() const { return clearColor; }
  const std::vector<Vertex>& vertices() const { return points; }
  const std::vector<Batch>& batches() const { return runs; }
  // The pictures that an opaque sheet over the whole screen hid, each once.
  const std::vector<Binding>& covered() const { return hidden; }
  // What ShowsOnly was told, with `area` as the corners' u and v.
  struct Part {
    TextureRef texture;
    Rect area;
  };
  const std::vector<Part>& parts() const { return shownParts; }

 private:
  // Keeps the points whose Depth is not negative.
  struct Edge {
    Vec2 inward;
    float offset;
    float Depth(Vec2 point) const { return inward.x * point.x + inward.y * point.y - offset; }
  };

  bool CoversScreen(const TextureRef& texture, const std::array<Corner, 4>& corners, Blend blend) const;
  void Emit(const Corner& onScreen, float slot, Blend blend);
  // Cuts `polygon` down to what the clips keep.
  void Cut();
  // Makes the last batch one that can draw `texture`, and gives its slot there; -1 for no texture.
  int Bind(const TextureRef& texture);

  Vec2 extent;
  Color clearColor;
  std::vector<Vertex> points;
  std::vector<Batch> runs;
  std::vector<Binding> hidden;
  std::vector<Part> shownParts;
  std::vector<Edge> edges;
  std::vector<size_t> clipStarts;
  std::vector<Corner> polygon, kept;
};

}  // namespace tumbo
