/*
 * Turns a skeleton's JSON and its atlas into SkeletonData. ReadSkeleton parses the document,
 * settles on an atlas and lets a Reader fill the data in an order where later parts can look up
 * earlier ones by name. Helpers report bad input by throwing, and ReadSkeleton alone catches, logs
 * and returns the reason as a Failure. Features that cannot play do not stop the load; they are
 * gathered and named in a single warning. Loading by bundle path also hands out a skeleton again
 * while someone still holds it.
 */
#include "engine/skeleton/skeleton_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <set>

#include "engine/base/log.h"
#include "engine/io/bundle.h"
#include "engine/io/sax_builder.h"
#include "engine/scene/engine.h"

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

// ReadBoneTimeline tells scaling by the start of the name, so a row added here whose name begins
// with `scale` will multiply the setup value, and any other will add to it.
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

// The order matters: a channel's place here is also the number by which ReadChannel finds its part
// of a curve.
constexpr float Color::* kChannels[] = {&Color::r, &Color::g, &Color::b, &Color::a};

constexpr std::pair<std::string_view, SkeletonData::Inherit> kInherits[] = {
    {"normal", SkeletonData::Inherit::Normal},
    {"onlyTranslation", SkeletonData::Inherit::OnlyTranslation},
    {"noRotationOrReflection", SkeletonData::Inherit::NoRotationOrReflection},
    {"noScale", SkeletonData::Inherit::NoScale},
    {"noScaleOrReflection", SkeletonData::Inherit::NoScaleOrReflection},
};

constexpr std::pair<std::string_view, SequenceLine::Mode> kSequenceModes[] = {
    {"hold", SequenceLine::Mode::Hold},
    {"once", SequenceLine::Mode::Once},
    {"loop", SequenceLine::Mode::Loop},
    {"pingpong", SequenceLine::Mode::Pingpong},
    {"onceReverse", SequenceLine::Mode::OnceReverse},
    {"loopReverse", SequenceLine::Mode::LoopReverse},
    {"pingpongReverse", SequenceLine::Mode::PingpongReverse},
};

// More frames than any sequence an animator would draw.
constexpr int kLongestSequence = 10000;

// What the warning calls each thing that plays without: attachment types, constraints, blends and timelines.
constexpr std::pair<std::string_view, std::string_view> kFeatures[] = {
    {"mesh", "meshes"},
    {"linkedmesh", "meshes"},
    {"deform", "meshes"},
    {"clipping", "clipping"},
    {"boundingbox", "bounding boxes"},
    {"point", "points"},
    {"path", "path constraints"},
    {"ik", "IK constraints"},
    {"transform", "transform constraints"},
    {"physics", "physics constraints"},
    {"dark", "two-colour tint"},
    {"rgba2", "two-colour tint"},
    {"rgb2", "two-colour tint"},
};

// Several raw names may share one phrase, so a mesh and a deform timeline together give a single
// "meshes" in the warning. A name outside the table still gets reported, as "foo" would be by "foo
// keys".
std::string Feature(const std::string& raw) {
  const auto found = std::ranges::find(kFeatures, raw, &std::pair<std::string_view, std::string_view>::first);
  return found == std::end(kFeatures) ? raw + " keys" : std::string(found->second);
}

// Ends up in the catch of ReadSkeleton, so code after a call may rely on the check having passed.
[[noreturn]] void Refuse(const std::string& reason) { throw std::runtime_error(reason); }

// Null when it is absent, which loops as an empty list.
const Json& Member(const Json& object, const char* key) {
  // Static, because callers get a reference that must outlive this call. A value that is not an
  // object has no members to find, so it also reads as lacking the key.
  static const Json kAbsent;
  const auto found = object.find(key);
  return found == object.end() ? kAbsent : *found;
}

template <class T>
T Read(const Json& object, const char* key, T fallback) {
  // An explicit null counts as absent and gives the fallback. A member of the wrong type makes get
  // throw, which refuses the whole skeleton.
  const Json& member = Member(object, key);
  return member.is_null() ? fallback : member.get<T>();
}

// Keeps huge numbers from turning into infinity as floats, and leaves room to multiply two of
// them: 1e9 times 1e9 is 1e18, far below the float limit.
float Bounded(const Json& number) {
  constexpr double kLargest = 1e9;
  return static_cast<float>(std::clamp(number.get<double>(), -kLargest, kLargest));
}

float Number(const Json& object, const char* key, float fallback = 0) {
  const Json& member = Member(object, key);
  return member.is_null() ? fallback : Bounded(member);
}

// Goes through double so that a fraction or an oversized number can be read at all: 2.7 becomes 2.
// The clamp must come before the cast, which is undefined for a value that does not fit an int.
int Integer(const Json& object, const char* key, int fallback = 0) {
  return static_cast<int>(std::clamp(Read<double>(object, key, fallback), double{INT_MIN}, double{INT_MAX}));
}

std::string String(const Json& object, const char* key, std::string fallback = {}) {
  return Read(object, key, std::move(fallback));
}

// Takes RRGGBB, which is opaque, or RRGGBBAA. For "ff000080" the upper 24 bits give the colour
// ff0000 and the lowest byte gives an alpha of 128 / 255, about 0.5. Parsing must use up all 8
// digits, so a stray character is refused rather than cutting the number short.
Color ReadColor(const Json& object) {
  std::string hex = String(object, "color", "ffffffff");
  if (hex.size() == 6) hex += "ff";
  uint32_t rgba = 0;
  const char* end = hex.data() + hex.size();
  if (hex.size() != 8 || std::from_chars(hex.data(), end, rgba, 16).ptr != end) Refuse("bad colour " + hex);
  return Color::Hex(rgba >> 8).WithAlpha((rgba & 255) / 255.f);
}

// The values are matched to the fields of BonePlacement by position, so both must keep the same
// order. Pictures use it too, for their place within a bone.
BonePlacement ReadPlacement(const Json& json) {
  return {Number(json, "x"),         Number(json, "y"),      Number(json, "rotation"), Number(json, "scaleX", 1),
          Number(json, "scaleY", 1), Number(json, "shearX"), Number(json, "shearY")};
}

// Serves twice: a definition is read over blank defaults that hold only its name, and a key in an
// animation is read over its definition. A key thus overrides just the members it states, and its
// name comes from the definition.
SkeletonEvent ReadEvent(const Json& json, const SkeletonEvent& defaults) {
  return {defaults.name,
          Number(json, "time"),
          Integer(json, "int", defaults.intValue),
          Number(json, "float", defaults.floatValue),
          String(json, "string", defaults.text),
          String(json, "audio", defaults.audio),
          Number(json, "volume", defaults.volume),
          Number(json, "balance", defaults.balance)};
}

// One channel of a timeline, whose curves hold four numbers for each channel.
KeyedValue ReadChannel(const Json& keys, size_t channel, const std::function<float(const Json&)>& value) {
  // Works in two passes, because a Bézier needs the key that follows it, and which one follows is
  // known only after sorting.
  KeyedValue values;
  for (const Json& json : keys) {
    KeyedValue::Key key{Number(json, "time"), value(json), KeyedValue::Curve::Linear};
    const Json& curve = Member(json, "curve");
    // An absent curve is null, which equals no string, so the key stays linear.
    if (curve == "stepped") key.curve = KeyedValue::Curve::Stepped;
    if (curve.is_array()) {
      // Channel 1, such as the y of a translation, reads numbers 4 to 7. A curve too short for its
      // channel makes `at` throw, which refuses the skeleton.
      const auto at = [&](size_t i) { return Bounded(curve.at(channel * 4 + i)); };
      key.curve = KeyedValue::Curve::Bezier;
      // Its two control points, which lead to the next key; the samples wait until that key is known.
      key.samples[0] = Vec2(at(0), at(1));
      key.samples[1] = Vec2(at(2), at(3));
    }
    values.keys.push_back(key);
  }
  // Stable, so that keys with equal times keep their order in the file, and KeyedValue::At then
  // takes the last of them.
  std::ranges::stable_sort(values.keys, {}, &KeyedValue::Key::time);
  for (size_t i = 0; i < values.keys.size(); ++i) {
    KeyedValue::Key& key = values.keys[i];
    if (key.curve != KeyedValue::Curve::Bezier) continue;
    // With no key to lead to, the last one just holds its value. Marking it stepped also makes
    // sure that the raw control points in its samples are never read as points of a curve.
    if (i + 1 == values.keys.size()) {
      key.curve = KeyedValue::Curve::Stepped;
      continue;
    }
    const KeyedValue::Key& next = values.keys[i + 1];
    // Replaces the control points with the real samples. Sample takes its points by value, so it
    // does not matter that two of them come from the array being overwritten.
    key.samples = KeyedValue::Sample({key.time, key.value}, key.samples[0], key.samples[1], {next.time, next.value});
  }
  return values;
}

// Skipped timelines count too, so that an animation is as long as its animator made it.
float LatestKeyTime(const Json& json) {
  // Visits every nested list and object, so timelines whose last keys are at 0.5 and 1.2 give 1.2.
  // The recursion is as deep as the document, which ParseDocument limits.
  if (!json.is_structured()) return 0;
  float latest = Member(json, "time").is_number() ? Number(json, "time") : 0;
  for (const Json& member : json) latest = std::max(latest, LatestKeyTime(member));
  return latest;
}

// Gives a place rather than a pointer, since a place stays right when the list grows. It never
// returns a missing item, so callers can index with the result directly. With equal names the
// first wins.
template <class T>
int IndexOf(const std::vector<T>& list, const std::string& name, const std::string& kind) {
  const T* found = NameOrIndex(name).In(list);
  if (!found) Refuse("unknown " + kind + " " + name);
  return static_cast<int>(found - list.data());
}

// The atlas names of a sequence's frames: its name, then the frame number padded with zeros.
std::vector<std::string> SequenceNames(const std::string& name, const Json& sequence) {
  // The name "run" with count 3, start 1 and digits 2 gives run01, run02 and run03. Padding only
  // widens: frame 100 would still be run100.
  const int count = Integer(sequence, "count"), start = Integer(sequence, "start", 1);
  const int digits = std::clamp(Integer(sequence, "digits"), 0, 9);
  // The last comparison keeps start + i from overflowing, and the limit on count stops a small
  // file from asking for a huge list.
  if (count < 1 || count > kLongestSequence || start < 0 || start > INT_MAX - count) Refuse("bad sequence of " + name);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) names.push_back(fmt::format("{}{:0{}}", name, start + i, digits));
  return names;
}

// Every atlas region that the skeleton's pictures name.
std::set<std::string, std::less<>> RegionNames(const Json& json) {
  // Has to pick types and names just as ReadSkin and ReadRegion do: path first, then name, then
  // the attachment's key. If the two drift apart, FindAtlas may settle on an atlas in which
  // ReadPicture then misses a region.
  std::set<std::string, std::less<>> names;
  for (const Json& skin : Member(json, "skins")) {
    for (const auto& [slot, attachments] : Member(skin, "attachments").items()) {
      for (const auto& [key, attachment] : attachments.items()) {
        if (String(attachment, "type", "region") != "region") continue;
        const std::string name = String(attachment, "path", String(attachment, "name", key));
        const Json& sequence = Member(attachment, "sequence");
        if (sequence.is_null()) {
          names.insert(name);
        } else {
          std::ranges::copy(SequenceNames(name, sequence), std::inserter(names, names.end()));
        }
      }
    }
  }
  return names;
}

// Throws at the first thing that makes no sense.
class Reader {
 public:
  // Holds both by reference, so they must outlive the reader. When a read throws, `data` is left
  // half filled and must not be used.
  Reader(SkeletonData& data, const Atlas& atlas) : data(data), atlas(atlas) {}

  // A set, so that each feature is named once however often it occurs.
  std::set<std::string> skipped;

  void Skip(const std::string& raw) { skipped.insert(Feature(raw)); }

  void ReadAll(const Json& json) {
    // The order below is needed: slots look up bones, skins are sized by the slots, and animations
    // look up bones, slots, skins and events.
    const Json& setup = Member(json, "skeleton");
    data.bounds = {{Number(setup, "x"), Number(setup, "y")}, {Number(setup, "width"), Number(setup, "height")}};
    for (const Json& bone : Member(json, "bones")) ReadBone(bone);
    if (data.bones.empty()) Refuse("no bones");
    for (const Json& slot : Member(json, "slots")) ReadSlot(slot);
    for (const Json& skin : Member(json, "skins")) ReadSkin(skin);
    // The definitions, which hold the defaults for the event keys of the animations.
    for (const auto& [name, event] : Member(json, "events").items()) data.events.push_back(ReadEvent(event, {name}));
    for (const auto& [name, animation] : Member(json, "animations").items()) ReadAnimation(name, animation);
    for (const char* constraint : {"ik", "transform", "path", "physics"}) {
      // Both an absent list and an empty one count as empty, so a skeleton without constraints
      // brings no warning.
      if (!Member(json, constraint).empty()) Skip(constraint);
    }
  }

 private:
  int SlotIndex(const std::string& name) const { return IndexOf(data.slots, name, "slot"); }

  // Parents come first, which also rules out cycles.
  void ReadBone(const Json& json) {
    // The lookup runs before this bone is added, so a bone that names itself or a later one as its
    // parent is refused. A bone without a parent gets -1.
    const std::string parent = String(json, "parent");
    const int parentIndex = parent.empty() ? -1 : IndexOf(data.bones, parent, "parent bone");
    // Its older name is `transform`.
    const std::string mode = String(json, "inherit", String(json, "transform", "normal"));
    const auto inherit = std::ranges::find(kInherits, mode, &std::pair<std::string_view, SkeletonData::Inherit>::first);
    if (inherit == std::end(kInherits)) Refuse("unknown inheritance " + mode);
    data.bones.push_back({String(json, "name"), parentIndex, ReadPlacement(json), inherit->second});
  }

  void ReadSlot(const Json& json) {
    const std::string blend = String(json, "blend", "normal");
    // Other blends are drawn as normal ones, and the warning says so.
    if (blend != "normal" && blend != "additive") skipped.insert(blend + " blending");
    if (json.contains("dark")) Skip("dark");
    data.slots.push_back({String(json, "name"), IndexOf(data.bones, String(json, "bone"), "bone"), ReadColor(json),
                          String(json, "attachment"), blend == "additive" ? Blend::Additive : Blend::Normal});
  }

  void ReadSkin(const Json& json) {
    auto& skin = data.skins.emplace_back(String(json, "name"));
    // Every slot gets a map, even one without pictures in this skin, so that regions can be
    // indexed by any slot that SlotIndex returns.
    skin.regions.resize(data.slots.size());
    for (const auto& [slot, attachments] : Member(json, "attachments").items()) {
      for (const auto& [key, attachment] : attachments.items()) {
        const std::string type = String(attachment, "type", "region");
        if (type == "region") {
          skin.regions[SlotIndex(slot)][key] = ReadRegion(key, attachment);
        } else {
          Skip(type);
        }
      }
    }
  }

  SkeletonData::Region ReadRegion(const std::string& key, const Json& json) const {
    // The same order of names as in RegionNames.
    const std::string name = String(json, "path", String(json, "name", key));
    SkeletonData::Region region;
    const Json& sequence = Member(json, "sequence");
    if (sequence.is_null()) {
      // Fills only the Picture part and leaves `frames` empty, by which ReadAttachmentTimelines
      // tells a plain picture from a sequence.
      static_cast<SkeletonData::Picture&>(region) = ReadPicture(name, json);
      return region;
    }
    // All frames share the placement, size and colour of the attachment; only their atlas regions
    // differ.
    for (const std::string& frame : SequenceNames(name, sequence)) region.frames.push_back(ReadPicture(frame, json));
    // Without `setup` this is frame 0, which exists because SequenceNames refuses a count below 1.
    static_cast<SkeletonData::Picture&>(region) = region.Frame(Integer(sequence, "setup"));
    return region;
  }

  // The atlas gives the page and the texture coordinates, while the JSON gives the size and the
  // place. Each corner is worked out in the space of the bone here, once, so nothing of the
  // attachment's own placement has to be kept.
  SkeletonData::Picture ReadPicture(const std::string& name, const Json& json) const {
    const auto found = atlas.find(name);
    if (found == atlas.end()) Refuse("the atlas lacks " + name);
    const AtlasRegion& picture = found->second;
    const Affine toBone = ReadPlacement(json).ToAffine();
    const Vec2 size(Number(json, "width"), Number(json, "height"));
    const auto corner = [&](int index, Vec2 at) {
      // Subtracting a half puts the origin in the middle of the picture: with a size of 100 by 50,
      // a corner at (0, 0) becomes (-50, -25) before `toBone` turns and moves it.
      return Corner{toBone * ((picture.kept.At(at) - 0.5f) * size), picture.uvs[index], ReadColor(json)};
    };
    return {picture.page, {corner(0, {0, 0}), corner(1, {1, 0}), corner(2, {1, 1}), corner(3, {0, 1})}};
  }

  void ReadAnimation(const std::string& name, const Json& json) {
    // The length comes from the raw JSON before anything is read, as skipped timelines leave no
    // keys behind to measure.
    auto& animation = data.animations.emplace_back(name, LatestKeyTime(json));
    for (const auto& [bone, timelines] : Member(json, "bones").items()) {
      const int index = IndexOf(data.bones, bone, "bone");
      for (const auto& [kind, keys] : timelines.items()) ReadBoneTimeline(animation, index, kind, keys);
    }
    for (const auto& [slot, timelines] : Member(json, "slots").items()) {
      for (const auto& [kind, keys] : timelines.items()) ReadSlotTimeline(animation, SlotIndex(slot), kind, keys);
    }
    for (const Json& key : Member(json, "drawOrder")) {
      // A key without `offsets` moves nothing, and so brings back the setup order.
      animation.drawOrders.push_back({Number(key, "time"), ReadDrawOrder(Member(key, "offsets"))});
    }
    for (const Json& key : Member(json, "events")) {
      // The definition fills in whatever the key leaves out; an event that was never defined is
      // refused.
      animation.events.push_back(ReadEvent(key, data.events[IndexOf(data.events, String(key, "name"), "event")]));
    }
    for (const auto& [skin, slots] : Member(json, "attachments").items()) {
      for (const auto& [slot, attachments] : slots.items()) {
        for (const auto& [key, timelines] : attachments.items()) {
          ReadAttachmentTimelines(animation, skin, SlotIndex(slot), key, timelines);
        }
      }
    }
    for (const char* skippedKind : {"deform", "ik", "transform", "path", "physics"}) {
      if (!Member(json, skippedKind).empty()) Skip(skippedKind);
    }
    // Attachment keys were gathered slot by slot, so their times are mixed until now. Stable
    // sorting keeps keys of the same time in the order of the file.
    std::ranges::stable_sort(animation.attachments, {}, &SkeletonAnimation::AttachmentKey::time);
    std::ranges::stable_sort(animation.drawOrders, {}, &SkeletonAnimation::DrawOrderKey::time);
    std::ranges::stable_sort(animation.events, {}, &SkeletonEvent::time);
  }

  void ReadBoneTimeline(SkeletonAnimation& animation, int bone, const std::string& kind, const Json& keys) {
    // Makes one line for each field that the timeline drives: "translate" gives a line for x from
    // channel 0 and another for y from channel 1, each with its own curves.
    const auto timeline = std::ranges::find(kBoneTimelines, kind, &BoneTimeline::name);
    if (timeline == std::end(kBoneTimelines)) return Skip(kind);
    const bool scales = kind.starts_with("scale");
    const auto add = [&](float BonePlacement::* field, size_t channel, const char* name) {
      // A value left out must change nothing, which is 1 where the line multiplies the setup value
      // and 0 where it adds to it.
      const auto value = [&](const Json& key) { return Number(key, name, scales ? 1 : 0); };
      animation.bones.push_back({bone, field, scales, ReadChannel(keys, channel, value)});
    };
    // Timelines of one field keep their number under `value`, those of two under `x` and `y`.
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
      // Splits the colour into four lines that can be evaluated on their own. Each pass reads the
      // same hex colours but other parts of the curves: blue is channel 2 and takes numbers 8 to
      // 11.
      for (size_t channel = 0; channel < std::size(kChannels); ++channel) {
        const auto value = [&](const Json& key) { return ReadColor(key).*kChannels[channel]; };
        animation.colors.push_back({slot, kChannels[channel], ReadChannel(keys, channel, value)});
      }
    } else {
      Skip(kind);
    }
  }

  void ReadAttachmentTimelines(SkeletonAnimation& animation, const std::string& skinName, int slot,
                               const std::string& key, const Json& timelines) {
    // The skin is looked up even if its timelines turn out to be skipped, so an unknown name is
    // refused either way.
    const int skin = IndexOf(data.skins, skinName, "skin");
    const auto& regions = data.skins[skin].regions[slot];
    const auto region = regions.find(key);
    for (const auto& [kind, keys] : timelines.items()) {
      if (kind != "sequence") {
        Skip(kind);
      } else if (region != regions.end() && !region->second.frames.empty()) {
        animation.sequences.push_back(ReadSequenceLine(skin, slot, key, region->second, keys));
      }
      // Otherwise it belongs to an attachment that is skipped, and is named with it.
    }
  }

  static SequenceLine ReadSequenceLine(int skin, int slot, const std::string& key, const SkeletonData::Region& region,
                                       const Json& keys) {
    // Stores the number of frames with the line, so that SequenceLine::At can wrap and clamp
    // without the skin at hand.
    SequenceLine line{skin, slot, key, static_cast<int>(region.frames.size()), {}};
    for (const Json& json : keys) {
      const std::string mode = String(json, "mode", "hold");
      const auto found =
          std::ranges::find(kSequenceModes, mode, &std::pair<std::string_view, SequenceLine::Mode>::first);
      if (found == std::end(kSequenceModes)) Refuse("unknown sequence mode " + mode);
      line.keys.push_back({Number(json, "time"), found->second, Integer(json, "index"), Number(json, "delay")});
    }
    // SequenceLine::At searches by halves and needs the keys in order of time.
    std::ranges::stable_sort(line.keys, {}, &SequenceLine::Key::time);
    return line;
  }

  // The slots that were moved take their places, and the others fill the gaps in their setup order.
  std::vector<int> ReadDrawOrder(const Json& offsets) const {
    // With slots 0 to 3 and slot 0 moved by 2, the order is first gap, gap, 0, gap; then 1, 2 and
    // 3 fill the gaps and give 1, 2, 0, 3.
    constexpr int kGap = -1;
    std::vector<int> order(data.slots.size(), kGap), unmoved(data.slots.size());
    std::iota(unmoved.begin(), unmoved.end(), 0);
    for (const Json& move : offsets) {
      const int slot = SlotIndex(String(move, "slot"));
      // Added in 64 bits, so that a huge offset cannot overflow. A negative place becomes a very
      // large size_t, which the first check below catches along with places past the end.
      const auto place = static_cast<size_t>(int64_t{slot} + Integer(move, "offset"));
      // Refuses a place taken twice and a slot moved twice: the second time, erase finds nothing
      // left to remove.
      if (place >= order.size() || order[place] != kGap || !std::erase(unmoved, slot)) Refuse("bad draw order");
      order[place] = slot;
    }
    auto next = unmoved.begin();
    for (int& slot : order) {
      // Every accepted move filled one place and removed one slot, so there are as many gaps as
      // unmoved slots and `next` cannot run past the end.
      if (slot == kGap) slot = *next++;
    }
    return order;
  }

  SkeletonData& data;
  const Atlas& atlas;
};

// How the parser's builder makes the library's documents. The library's own builder looks for every key among those
// before it, and its objects copy all they hold whenever they grow, since their keys cannot be moved: in the long
// objects of an export that costs more than all the rest of reading it.
struct DocumentTree {
  using Value = Json;
  static Json Array() { return Json::array(); }
  static Json Object() { return Json::object(); }
  static bool IsArray(const Json& value) { return value.is_array(); }
  static Json& Push(Json& array, Json item) { return array.get_ref<Json::array_t&>().emplace_back(std::move(item)); }
  static void Take(Json& object, Members<Json> members) {
    auto& taken = object.get_ref<Json::object_t&>();
    // Room for all members at once, so that the object does not grow, and copy, while they are
    // appended. Appending also keeps them in the order they were given.
    taken.reserve(members.size());
    for (auto& [key, member] : members) taken.emplace_back(std::move(key), std::move(member));
  }
  static Json Unsigned(uint64_t number) { return number; }
  static bool Binary(Json::binary_t& bytes, Json& into) {
    into = std::move(bytes);
    return true;
  }
};

// The limit on nesting protects what later walks the document by recursion, as LatestKeyTime does.
// A failed parse is refused with the builder's reason, so no partial document gets out.
Json ParseDocument(const std::string& text) {
  SaxBuilder<DocumentTree> builder(kDeepestNesting);
  if (!Json::sax_parse(text, &builder)) Refuse(builder.tooDeep ? "nested too deeply" : builder.error);
  return std::move(builder.root);
}

// Leads from results to exceptions: a failure is thrown with its reason, and a success is moved
// out.
template <class T>
T Required(Result<T> result) {
  if (!result) Refuse(result.failure().reason);
  return *std::move(result);
}

// The skeleton's own atlas, else the first of `atlases` that holds every region it names; as the file's name and text.
std::pair<std::string, std::string> FindAtlas(const std::string& name, const Json& json, const FileSource& files,
                                              const std::vector<std::string>& atlases) {
  // The skeleton's own atlas is taken without comparing names; a region that it lacks is refused
  // later, by ReadPicture. With no others to try, the failure to read it becomes the reason given.
  auto own = files(name + ".atlas");
  if (own || atlases.empty()) return {name + ".atlas", Required(std::move(own))};
  const auto needed = RegionNames(json);
  for (const std::string& file : atlases) {
    auto text = files(file);
    // An atlas that cannot be read is passed over, as a later one may still fit.
    if (!text) continue;
    const auto held = AtlasRegionNames(*text);
    // One atlas must hold them all, as the pictures are never gathered from several. If two would
    // do, the order of `atlases` decides.
    if (std::ranges::all_of(needed, [&](const std::string& region) { return held.contains(region); })) {
      return {file, *std::move(text)};
    }
  }
  Refuse("no atlas holds all of its pictures");
}

// What LoadSkeleton read from bundle files, while it is in use.
struct SharedSkeletons {
  // Weak, so that the map does not keep a skeleton alive after its last user lets go.
  std::map<std::string, std::weak_ptr<const SkeletonData>> byFile;
};

}  // namespace

Result<SkeletonRef> ReadSkeleton(const std::string& name, const FileSource& files,
                                 const std::vector<std::string>& atlases) {
  // Covers the parser, the atlas and the reader alike, so whatever they throw as a std::exception
  // comes back as a Failure, and the unfinished data is dropped with it.
  try {
    const Json json = ParseDocument(Required(files(name + ".json")));
    const auto [atlasName, atlasText] = FindAtlas(name, json, files, atlases);
    // An atlas names its pages from its own folder.
    const std::string folder = fs::path(atlasName).parent_path().string();
    // For the atlas "hero/body.atlas", the page "body.png" is asked for as "hero/body.png".
    const FileSource pages = [&](const std::string& page) {
      return files(folder.empty() ? page : folder + "/" + page);
    };
    const Atlas atlas = Required(ReadAtlas(atlasText, pages));
    const auto data = std::make_shared<SkeletonData>(name);
    Reader reader(*data, atlas);
    reader.ReadAll(json);
    if (!reader.skipped.empty()) LogWarning("skeleton {} plays without: {}", name, fmt::join(reader.skipped, ", "));
    // From here on it can only be reached as const, which is what lets many views share it.
    return SkeletonRef(data);
  } catch (const std::exception& error) {
    LogError("cannot load skeleton {}: {}", name, error.what());
    return Failure{error.what()};
  }
}

SkeletonRef LoadSkeleton(const Bundle& bundle, const std::string& name) {
  std::vector<std::string> atlases;
  // The ending is put back, because FindAtlas asks for whole file names.
  for (const std::string& asset : bundle.AssetNames({".atlas"})) atlases.push_back(asset + ".atlas");
  const auto skeleton = ReadSkeleton(name, [&](const std::string& file) { return bundle.ReadEntry(file); }, atlases);
  // The reason is dropped here, but ReadSkeleton has already logged it.
  return skeleton ? *skeleton : nullptr;
}

Result<SkeletonRef> LoadSkeleton(const fs::path& bundleFile, const std::string& name) {
  struct stat file{};
  // Asked on each call, even for a skeleton in use, since the key below is made from what the file
  // is now.
  if (stat(bundleFile.c_str(), &file) != 0) return Failure{"no such bundle"};
  // A file written anew, as a download or an unpacking does, is another file or has another time.
  const std::string key = fmt::format("{}\n{}\n{}:{}:{}.{}", bundleFile.string(), name, file.st_ino, file.st_size,
                                      file.st_mtim.tv_sec, file.st_mtim.tv_nsec);
  auto& shared = Get<SharedSkeletons>().byFile;
  // An entry may outlive its skeleton; lock then gives null, and the skeleton is read again.
  if (const auto known = shared.find(key); known != shared.end()) {
    if (SkeletonRef skeleton = known->second.lock()) return skeleton;
  }
  const auto bundle = Bundle::Open(bundleFile);
  if (!bundle) return bundle.failure();
  SkeletonRef skeleton = LoadSkeleton(*bundle, name);
  // Clears out entries whose skeletons are gone. Otherwise each new version of a bundle would
  // leave one behind, as its key never comes up again.
  std::erase_if(shared, [](const auto& entry) { return entry.second.expired(); });
  // A failed load is not remembered, so the next call tries again.
  if (skeleton) shared[key] = skeleton;
  return skeleton;
}

Work<SkeletonRef> LoadSkeletonOnWorker(std::shared_ptr<const Bundle> bundle, std::string name) {
  // The worker's function owns the name and a share of the bundle, so the caller may let go of
  // both at once. It calls the overload that leaves SharedSkeletons alone, so two calls for the
  // same name read two separate skeletons.
  return OnWorker([bundle = std::move(bundle), name = std::move(name)] { return LoadSkeleton(*bundle, name); });
}

}  // namespace tumbo
