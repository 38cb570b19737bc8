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

  // The points at which a Bézier is read, between its key and the next; values in between lie on straight lines.
  static constexpr int kBezierSamples = 9;

  struct Key {
    float time, value;
    Curve curve;                                 // Leads to the next key.
    std::array<Vec2, kBezierSamples> samples{};  // Of a Bézier, as (time, value).
  };

  std::vector<Key> keys;

  // Reads a Bézier as the editor shows it, from its two control points as (time, value).
  static std::array<Vec2, kBezierSamples> Sample(Vec2 from, Vec2 first, Vec2 second, Vec2 to);

  // Empty before the first key.
  std::optional<float> At(float time) const;
};

// Which frame of a picture sequence shows, over time.
struct SequenceLine {
  enum class Mode { Hold, Once, Loop, Pingpong, OnceReverse, LoopReverse, PingpongReverse };

  struct Key {
    float time;
    Mode mode;
    int index;
    float delay;  // Seconds a frame.
  };

  int skin, slot;
  std::string attachment;
  int count;  // Frames of the sequence.
  std::vector<Key> keys;

  // Empty before the first key.
  std::optional<int> At(float time) const;
};

struct SkeletonEvent {
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string text;
  // Kept as the file has them; nothing plays them.
  std::string audio;
  float volume = 1, balance = 0;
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
  std::vector<SequenceLine> sequences;
  // These three are sorted by time.
  std::vector<AttachmentKey> attachments;
  std::vector<DrawOrderKey> drawOrders;
  std::vector<SkeletonEvent> events;
};

struct SkeletonData {
  // What a bone takes from its parent's transform.
  enum class Inherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

  struct Bone {
    std::string name;
    int parent = -1;  // Always an earlier bone.
    BonePlacement setup;
    Inherit inherit = Inherit::Normal;
  };

  struct Slot {
    std::string name;
    int bone = 0;
    Color color;
    std::string attachment;
    Blend blend = Blend::Normal;
  };

  // A picture, in the space of its slot's bone.
  struct Picture {
    TextureRef texture;
    std::array<Corner, 4> corners;
  };

  // The picture of the setup pose, and for a sequence all of its frames.
  struct Region : Picture {
    std::vector<Picture> frames;

    // A frame that the sequence lacks shows the setup picture.
    const Picture& Frame(int index) const {
      return index >= 0 && static_cast<size_t>(index) < frames.size() ? frames[index] : *this;
    }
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
