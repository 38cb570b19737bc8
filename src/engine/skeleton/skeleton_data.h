// What an animator made: bones, slots, skins, events and animations. It never changes once loaded, and any number of
// views share it.
#pragma once

#include <array>
#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/draw_list.h"

namespace tumbo {

// Names an animation or a skin: by its name, or by its place in the stored order.
struct NameOrIndex {
  std::string name;
  int index = -1;

  NameOrIndex(std::string name) : name(std::move(name)) {}
  NameOrIndex(std::string_view name) : name(name) {}
  NameOrIndex(const char* name) : name(name) {}
  NameOrIndex(std::integral auto index) : name("#" + std::to_string(index)), index(static_cast<int>(index)) {}

  // Null when `list` has no such item.
  template <class T>
  const T* In(const std::vector<T>& list) const {
    if (index >= 0) return static_cast<size_t>(index) < list.size() ? &list[index] : nullptr;
    for (const T& item : list) {
      if (item.name == name) return &item;
    }
    return nullptr;
  }
};

// Where something sits in its parent bone.
struct BonePlacement {
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;

  Affine ToAffine() const;
};

// One number over time.
struct KeyedValue {
  enum class Curve { Linear, Stepped, Bezier };

  struct Key {
    float time, value;
    Curve curve;                   // Leads to the next key.
    std::array<Vec2, 2> controls;  // Of a Bézier, as (time, value).
  };

  std::vector<Key> keys;

  // Empty before the first key.
  std::optional<float> At(float time) const;
};

struct SkeletonEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string text;
};

struct SkeletonAnimation {
  struct BoneLine {
    int bone;
    float BonePlacement::* field;
    bool multiplies;  // The setup value; otherwise it adds to it.
    KeyedValue values;
  };

  struct ColorLine {
    int slot;
    float Color::* channel;
    KeyedValue values;
  };

  struct AttachmentKey {
    float time;
    int slot;
    std::string attachment;
  };

  struct DrawOrderKey {
    float time;
    std::vector<int> slots;
  };

  std::string name;
  float duration = 0;
  std::vector<BoneLine> bones;
  std::vector<ColorLine> colors;
  // These three are sorted by time.
  std::vector<AttachmentKey> attachments;
  std::vector<DrawOrderKey> drawOrders;
  std::vector<SkeletonEvent> events;
};

struct SkeletonData {
  struct Bone {
    std::string name;
    int parent = -1;  // Always an earlier bone.
    BonePlacement setup;
  };

  struct Slot {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachment;
    Blend blend = Blend::Normal;
  };

  // A picture, in the space of its slot's bone.
  struct Region {
    TextureRef texture;
    std::array<Corner, 4> corners;
  };

  struct Skin {
    std::string name;
    std::vector<std::map<std::string, Region, std::less<>>> regions;  // By slot, then by attachment.
  };

  std::string name;
  Rect bounds;  // Of the setup pose.
  // All in stored order, by which games index them.
  std::vector<Bone> bones;
  std::vector<Slot> slots;
  std::vector<Skin> skins;
  std::vector<SkeletonEvent> events;
  std::vector<SkeletonAnimation> animations;

  std::vector<std::string> AnimationNames() const;
  std::vector<std::string> SkinNames() const;
  std::vector<std::string> EventNames() const;
  bool Has(const NameOrIndex& animation) const { return animation.In(animations) != nullptr; }
  // Seconds; 0 for an animation that it lacks.
  float Duration(const NameOrIndex& animation) const;
};

using SkeletonRef = std::shared_ptr<const SkeletonData>;

}  // namespace tumbo
