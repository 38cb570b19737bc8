#include "engine/skeleton/skeleton_reader.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

#include "engine/base/log.h"
#include "engine/io/bundle.h"

namespace tumbo {
namespace {

using Json = nlohmann::ordered_json;

// Far deeper than any export, and shallow enough for the stack.
constexpr int kDeepestNesting = 32;

// A bone timeline drives one field from `value`, or two from `x` and `y`.
struct BoneTimeline {
  std::string_view name;
  float BonePlacement::* first;
  float BonePlacement::* second = nullptr;
};

constexpr BoneTimeline kBoneTimelines[] = {
    {"rotate", &BonePlacement::rotation},
    {"translate", &BonePlacement::x, &BonePlacement::y},
    {"translatex", &BonePlacement::x},
    {"translatey", &BonePlacement::y},
    {"scale", &BonePlacement::scaleX, &BonePlacement::scaleY},
    {"scalex", &BonePlacement::scaleX},
    {"scaley", &BonePlacement::scaleY},
    {"shear", &BonePlacement::shearX, &BonePlacement::shearY},
    {"shearx", &BonePlacement::shearX},
    {"sheary", &BonePlacement::shearY},
};

constexpr float Color::* kChannels[] = {&Color::r, &Color::g, &Color::b, &Color::a};

[[noreturn]] void Refuse(const std::string& reason) { throw std::runtime_error(reason); }

// Null when it is absent, which loops as an empty list.
const Json& Member(const Json& object, const char* key) {
  static const Json kAbsent;
  const auto found = object.find(key);
  return found == object.end() ? kAbsent : *found;
}

template <class T>
T Read(const Json& object, const char* key, T fallback) {
  const Json& member = Member(object, key);
  return member.is_null() ? fallback : member.get<T>();
}

float Bounded(const Json& number) {
  constexpr double kLargest = 1e9;
  return static_cast<float>(std::clamp(number.get<double>(), -kLargest, kLargest));
}

float Number(const Json& object, const char* key, float fallback = 0) {
  const Json& member = Member(object, key);
  return member.is_null() ? fallback : Bounded(member);
}

int Integer(const Json& object, const char* key, int fallback = 0) {
  return static_cast<int>(std::clamp(Read<double>(object, key, fallback), double{INT_MIN}, double{INT_MAX}));
}

std::string String(const Json& object, const char* key, std::string fallback = {}) {
  return Read(object, key, std::move(fallback));
}

Color ReadColor(const Json& object) {
  std::string hex = String(object, "color", "ffffffff");
  if (hex.size() == 6) hex += "ff";
  uint32_t rgba = 0;
  const char* end = hex.data() + hex.size();
  if (hex.size() != 8 || std::from_chars(hex.data(), end, rgba, 16).ptr != end) Refuse("bad colour " + hex);
  return Color::Hex(rgba >> 8).WithAlpha((rgba & 255) / 255.f);
}

BonePlacement ReadPlacement(const Json& json) {
  return {Number(json, "x"),         Number(json, "y"),      Number(json, "rotation"), Number(json, "scaleX", 1),
          Number(json, "scaleY", 1), Number(json, "shearX"), Number(json, "shearY")};
}

SkeletonEvent ReadEvent(const Json& json, const SkeletonEvent& defaults) {
  return {defaults.name, Number(json, "time"), Integer(json, "int", defaults.intValue),
          Number(json, "float", defaults.floatValue), String(json, "string", defaults.text)};
}

// One channel of a timeline, whose curves hold four numbers for each channel.
KeyedValue ReadChannel(const Json& keys, size_t channel, const std::function<float(const Json&)>& value) {
  KeyedValue values;
  for (const Json& json : keys) {
    KeyedValue::Key key{Number(json, "time"), value(json), KeyedValue::Curve::Linear};
    const Json& curve = Member(json, "curve");
    if (curve == "stepped") key.curve = KeyedValue::Curve::Stepped;
    if (curve.is_array()) {
      const auto at = [&](size_t i) { return Bounded(curve.at(channel * 4 + i)); };
      key.curve = KeyedValue::Curve::Bezier;
      key.controls = {Vec2(at(0), at(1)), Vec2(at(2), at(3))};
    }
    values.keys.push_back(key);
  }
  std::ranges::stable_sort(values.keys, {}, &KeyedValue::Key::time);
  return values;
}

// Skipped timelines count too, so that an animation is as long as its animator made it.
float LatestKeyTime(const Json& json) {
  if (!json.is_structured()) return 0;
  float latest = Member(json, "time").is_number() ? Number(json, "time") : 0;
  for (const Json& member : json) latest = std::max(latest, LatestKeyTime(member));
  return latest;
}

template <class T>
int IndexOf(const std::vector<T>& list, const std::string& name, const std::string& kind) {
  const T* found = NameOrIndex(name).In(list);
  if (!found) Refuse("unknown " + kind + " " + name);
  return static_cast<int>(found - list.data());
}

// Throws at the first thing that makes no sense.
class Reader {
 public:
  Reader(SkeletonData& data, const Atlas& atlas) : data(data), atlas(atlas) {}

  std::set<std::string> skipped;

  void ReadAll(const Json& json) {
    const Json& setup = Member(json, "skeleton");
    data.bounds = {{Number(setup, "x"), Number(setup, "y")}, {Number(setup, "width"), Number(setup, "height")}};
    for (const Json& bone : Member(json, "bones")) ReadBone(bone);
    if (data.bones.empty()) Refuse("no bones");
    for (const Json& slot : Member(json, "slots")) ReadSlot(slot);
    for (const Json& skin : Member(json, "skins")) ReadSkin(skin);
    for (const auto& [name, event] : Member(json, "events").items()) data.events.push_back(ReadEvent(event, {name}));
    for (const auto& [name, animation] : Member(json, "animations").items()) ReadAnimation(name, animation);
    for (const char* constraint : {"ik", "transform", "path"}) {
      if (json.contains(constraint)) skipped.insert(constraint);
    }
  }

 private:
  int SlotIndex(const std::string& name) const { return IndexOf(data.slots, name, "slot"); }

  // Parents come first, which also rules out cycles.
  void ReadBone(const Json& json) {
    const std::string parent = String(json, "parent");
    const int parentIndex = parent.empty() ? -1 : IndexOf(data.bones, parent, "parent bone");
    data.bones.push_back({String(json, "name"), parentIndex, ReadPlacement(json)});
    if (const auto mode = String(json, "transform", "normal"); mode != "normal") skipped.insert(mode);
  }

  void ReadSlot(const Json& json) {
    const std::string blend = String(json, "blend", "normal");
    if (blend != "normal" && blend != "additive") skipped.insert(blend);
    data.slots.push_back({String(json, "name"), IndexOf(data.bones, String(json, "bone"), "bone"), ReadColor(json),
                          String(json, "attachment"), blend == "additive" ? Blend::Additive : Blend::Normal});
  }

  void ReadSkin(const Json& json) {
    auto& skin = data.skins.emplace_back(String(json, "name"));
    skin.regions.resize(data.slots.size());
    for (const auto& [slot, attachments] : Member(json, "attachments").items()) {
      for (const auto& [key, attachment] : attachments.items()) {
        const std::string type = attachment.contains("sequence") ? "sequence" : String(attachment, "type", "region");
        if (type == "region") {
          skin.regions[SlotIndex(slot)][key] = ReadRegion(key, attachment);
        } else {
          skipped.insert(type);
        }
      }
    }
  }

  SkeletonData::Region ReadRegion(const std::string& key, const Json& json) const {
    const std::string name = String(json, "path", String(json, "name", key));
    const auto found = atlas.find(name);
    if (found == atlas.end()) Refuse("the atlas lacks " + name);
    const AtlasRegion& picture = found->second;
    const Affine toBone = ReadPlacement(json).ToAffine();
    const Vec2 size(Number(json, "width"), Number(json, "height"));
    const auto corner = [&](int index, Vec2 at) {
      return Corner{toBone * ((picture.kept.At(at) - 0.5f) * size), picture.uvs[index], ReadColor(json)};
    };
    return {picture.page, {corner(0, {0, 0}), corner(1, {1, 0}), corner(2, {1, 1}), corner(3, {0, 1})}};
  }

  void ReadAnimation(const std::string& name, const Json& json) {
    auto& animation = data.animations.emplace_back(name, LatestKeyTime(json));
    for (const auto& [bone, timelines] : Member(json, "bones").items()) {
      const int index = IndexOf(data.bones, bone, "bone");
      for (const auto& [kind, keys] : timelines.items()) ReadBoneTimeline(animation, index, kind, keys);
    }
    for (const auto& [slot, timelines] : Member(json, "slots").items()) {
      for (const auto& [kind, keys] : timelines.items()) ReadSlotTimeline(animation, SlotIndex(slot), kind, keys);
    }
    for (const Json& key : Member(json, "drawOrder")) {
      animation.drawOrders.push_back({Number(key, "time"), ReadDrawOrder(Member(key, "offsets"))});
    }
    for (const Json& key : Member(json, "events")) {
      animation.events.push_back(ReadEvent(key, data.events[IndexOf(data.events, String(key, "name"), "event")]));
    }
    if (json.contains("attachments")) skipped.insert("deform");
    std::ranges::stable_sort(animation.attachments, {}, &SkeletonAnimation::AttachmentKey::time);
    std::ranges::stable_sort(animation.drawOrders, {}, &SkeletonAnimation::DrawOrderKey::time);
    std::ranges::stable_sort(animation.events, {}, &SkeletonEvent::time);
  }

  void ReadBoneTimeline(SkeletonAnimation& animation, int bone, const std::string& kind, const Json& keys) {
    const auto timeline = std::ranges::find(kBoneTimelines, kind, &BoneTimeline::name);
    if (timeline == std::end(kBoneTimelines)) {
      skipped.insert(kind);
      return;
    }
    const bool scales = kind.starts_with("scale");
    const auto add = [&](float BonePlacement::* field, size_t channel, const char* name) {
      const auto value = [&](const Json& key) { return Number(key, name, scales ? 1 : 0); };
      animation.bones.push_back({bone, field, scales, ReadChannel(keys, channel, value)});
    };
    add(timeline->first, 0, timeline->second ? "x" : "value");
    if (timeline->second) add(timeline->second, 1, "y");
  }

  void ReadSlotTimeline(SkeletonAnimation& animation, int slot, const std::string& kind, const Json& keys) {
    if (kind == "attachment") {
      for (const Json& key : keys) animation.attachments.push_back({Number(key, "time"), slot, String(key, "name")});
    } else if (kind == "alpha") {
      const auto value = [](const Json& key) { return Number(key, "value"); };
      animation.colors.push_back({slot, &Color::a, ReadChannel(keys, 0, value)});
    } else if (kind == "rgba") {
      for (size_t channel = 0; channel < std::size(kChannels); ++channel) {
        const auto value = [&](const Json& key) { return ReadColor(key).*kChannels[channel]; };
        animation.colors.push_back({slot, kChannels[channel], ReadChannel(keys, channel, value)});
      }
    } else {
      skipped.insert(kind);
    }
  }

  // The slots that were moved take their places, and the others fill the gaps in their setup order.
  std::vector<int> ReadDrawOrder(const Json& offsets) const {
    constexpr int kGap = -1;
    std::vector<int> order(data.slots.size(), kGap), unmoved(data.slots.size());
    std::iota(unmoved.begin(), unmoved.end(), 0);
    for (const Json& move : offsets) {
      const int slot = SlotIndex(String(move, "slot"));
      const auto place = static_cast<size_t>(int64_t{slot} + Integer(move, "offset"));
      if (place >= order.size() || order[place] != kGap || !std::erase(unmoved, slot)) Refuse("bad draw order");
      order[place] = slot;
    }
    auto next = unmoved.begin();
    for (int& slot : order) {
      if (slot == kGap) slot = *next++;
    }
    return order;
  }

  SkeletonData& data;
  const Atlas& atlas;
};

bool RefuseDeepNesting(int depth, Json::parse_event_t, Json&) {
  if (depth > kDeepestNesting) Refuse("nested too deeply");
  return true;
}

template <class T>
T Required(Result<T> result) {
  if (!result) Refuse(result.failure().reason);
  return *std::move(result);
}

}  // namespace

Result<SkeletonRef> ReadSkeleton(const std::string& name, const FileSource& files) {
  try {
    const Json json = Json::parse(Required(files(name + ".json")), RefuseDeepNesting);
    const Atlas atlas = Required(ReadAtlas(Required(files(name + ".atlas")), files));
    const auto data = std::make_shared<SkeletonData>(name);
    Reader reader(*data, atlas);
    reader.ReadAll(json);
    if (!reader.skipped.empty()) LogWarning("skeleton {} plays without: {}", name, fmt::join(reader.skipped, ", "));
    return SkeletonRef(data);
  } catch (const std::exception& error) {
    LogError("cannot load skeleton {}: {}", name, error.what());
    return Failure{error.what()};
  }
}

SkeletonRef LoadSkeleton(const Bundle& bundle, const std::string& name) {
  const auto skeleton = ReadSkeleton(name, [&](const std::string& file) { return bundle.ReadEntry(file); });
  return skeleton ? *skeleton : nullptr;
}

}  // namespace tumbo
