// Poses of hand-written exports against a second, plain working-out of what the editor shows: the same keys, read
// straight from the tables below, through matrices in double precision.
#include <numbers>

#include "engine/base/strings.h"

#include "engine/io/bundle.h"
#include "engine/skeleton/skeleton_reader.h"
#include "engine/skeleton/skeleton_view.h"
#include "tests/support/engine/engine_test.h"

namespace tumbo {
namespace {

// kTerms bounds the error in the axes of a bone's matrix, kUnits the error in its origin and in
// colour channels.
constexpr double kUnits = 1e-3, kTerms = 1e-4;

// The curve shapes the stretch from this key to the next, so on a last key it has no effect.
struct Key {
  double time;
  std::vector<double> values;    // One for each channel.
  std::string curve = "linear";  // Or "stepped" or "bezier".
  std::vector<double> controls;  // For a Bézier, four for each channel: (time, value) twice.
};

// One timeline of one bone. Its keys must be in rising order of time, because ValueAt searches
// them forwards, and each key needs as many values as Channels gives names for the kind.
struct Line {
  std::string bone, kind;
  std::vector<Key> keys;
};

// The bone's pose before any timeline acts on it, with angles in degrees. The defaults give an
// identity matrix in Local.
struct Setup {
  double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
};

struct Bone {
  std::string name, parent, inherit;
  Setup setup;
  bool olderSpelling = false;  // `transform` in place of `inherit`.
};

// The order matters twice: a parent must stand before its children, since Expected works down the
// list, and the index of a bone here is also its index in the engine's transforms. The toe hangs
// from a bone that does not inherit plainly, which checks that the result of such a mode is passed
// on to a child.
const std::vector<Bone> kBones = {
    {"root", "", "normal", {}},
    // Turns, stretches unevenly and mirrors.
    {"hip", "root", "normal", {.x = 10, .y = 5, .rotation = 30, .scaleX = -1.5, .scaleY = 0.6, .shearX = 8}},
    {"normal", "hip", "normal", {.x = 20, .y = -4, .rotation = 15, .scaleX = 1.2, .scaleY = 0.8, .shearY = -7}},
    {"onlyTranslation", "hip", "onlyTranslation", {.x = 20, .y = -4, .rotation = 15, .scaleX = 1.2, .shearX = 5}},
    {"noRotationOrReflection",
     "hip",
     "noRotationOrReflection",
     {.x = 12, .y = 6, .rotation = -25, .scaleY = 1.3},
     true},
    {"noScale", "hip", "noScale", {.x = -8, .y = 3, .rotation = 40, .scaleX = 0.7, .shearX = -6, .shearY = 4}},
    {"noScaleOrReflection", "hip", "noScaleOrReflection", {.x = 5, .y = 9, .rotation = 70, .scaleY = 2}, true},
    {"toe", "noScale", "normal", {.x = 6, .rotation = -30}},
};

// Each line has a Bézier, a stepped and a linear key.
const std::vector<Line> kLines = {
    {"hip", "rotate", {{0, {0}, "bezier", {0.3, 80, 0.5, -40}}, {0.8, {60}}, {1.2, {90}, "stepped"}, {1.6, {10}}}},
    {"hip",
     "scale",
     {{0, {1, 1}, "bezier", {0.2, 1.5, 0.4, 0.4, 0.1, 1, 0.3, 2}},
      {0.6, {0.8, 1.2}},
      {1, {0.5, 1.8}, "stepped"},
      {1.6, {-1, 1}}}},
    {"hip",
     "translate",
     {{0.2, {0, 0}},
      {0.7, {10, 5}, "stepped"},
      {1, {30, -10}, "bezier", {1.2, 0, 1.5, 40, 1.1, -10, 1.3, 5}},
      {1.6, {0, 0}}}},
    {"normal",
     "shear",
     {{0, {0, 0}, "bezier", {0.3, 40, 0.6, 40, 0.1, -30, 0.8, 10}},
      {0.9, {5, 5}, "stepped"},
      {1.2, {20, -10}},
      {1.6, {0, 0}}}},
    {"onlyTranslation",
     "translatex",
     {{0, {0}}, {0.5, {15}, "bezier", {0.7, 30, 0.9, -5}}, {1.1, {-3}, "stepped"}, {1.6, {-10}}}},
    {"onlyTranslation",
     "translatey",
     {{0, {5}, "stepped"}, {0.4, {5}}, {1.1, {-5}, "bezier", {1.2, 10, 1.4, -20}}, {1.6, {2}}}},
    {"noRotationOrReflection",
     "scalex",
     {{0, {1}, "bezier", {0.3, 3, 0.6, -1}}, {0.8, {0.5}, "stepped"}, {1.2, {1.5}}, {1.6, {0.5}}}},
    {"noRotationOrReflection",
     "scaley",
     {{0.3, {1}}, {1, {-0.5}, "bezier", {1.1, 2, 1.2, 0}}, {1.3, {0.7}, "stepped"}, {1.5, {2}}}},
    {"noScale", "shearx", {{0, {0}}, {1, {25}, "bezier", {1.1, 60, 1.2, 60}}, {1.3, {10}, "stepped"}, {1.6, {0}}}},
    {"noScale", "sheary", {{0, {0}, "stepped"}, {0.7, {-15}, "bezier", {0.8, 20, 1, 20}}, {1.1, {5}}, {1.6, {-5}}}},
    {"noScaleOrReflection",
     "rotate",
     {{0, {0}, "bezier", {0.1, -200, 0.9, 200}}, {1, {300}, "stepped"}, {1.3, {200}}, {1.6, {360}}}},
    {"toe",
     "translate",
     {{0, {0, 0}, "bezier", {0.2, 10, 0.6, 0, 0.2, 0, 0.6, 10}},
      {0.8, {4, -4}},
      {1.2, {6, 2}, "stepped"},
      {1.6, {0, 0}}}},
};

// Every key on the rgba line is a Bézier on all four channels, or stepped, or linear.
const std::vector<Key> kColourKeys = {
    {0, {1, 1, 1, 1}, "bezier", {0.3, 0, 0.5, 1, 0.3, 1, 0.5, 0, 0.2, 0.5, 0.6, 0.5, 0.4, 1, 0.6, 0.2}},
    {0.8, {0.2, 0.4, 0.6, 0.4}, "stepped"},
    {1.2, {0.8, 0.6, 0.2, 1}},
    {1.6, {0, 0, 1, 0.6}},
};
// The first value is 0, so the wing is fully clear at time zero; the test of a slot keyed clear
// depends on it.
const std::vector<Key> kAlphaKeys = {
    {0, {0}, "bezier", {0.4, 1.2, 0.6, -0.2}}, {1, {1}, "stepped"}, {1.3, {0.2}}, {1.6, {0.5}}};

// The latest key time in the tables above. The loop test wraps its clock by it, so it has to
// follow them if they change.
constexpr double kDuration = 1.6;

// Two hex digits for each channel, which must lie between 0 and 1: {0.2, 0.4, 0.6, 0.4} becomes
// 51, 102, 153, 102 and so "33669966".
std::string Hex(const std::vector<double>& rgba) {
  std::string hex;
  for (const double channel : rgba) hex += fmt::format("{:02x}", static_cast<int>(std::lround(channel * 255)));
  return hex;
}

// Colours travel as bytes, so the plain working-out uses what the file holds.
double Byte(double channel) { return std::lround(channel * 255) / 255.0; }

// The object stays open until the return, so that the curve can be added after the values. A
// linear key writes no curve at all. A Bézier writes its controls as one flat list, all four
// numbers of the first channel before those of the second. For a colour the channel names are not
// used.
std::string KeyJson(const Key& key, const std::vector<std::string>& channels, bool colour) {
  std::string json = fmt::format(R"({{"time": {})", key.time);
  if (colour) {
    json += fmt::format(R"(, "color": "{}")", Hex(key.values));
  } else {
    for (size_t i = 0; i < channels.size(); ++i) json += fmt::format(R"(, "{}": {})", channels[i], key.values[i]);
  }
  if (key.curve == "stepped") json += R"(, "curve": "stepped")";
  if (key.curve == "bezier") json += fmt::format(R"(, "curve": [{}])", fmt::join(key.controls, ", "));
  return json + "}";
}

std::string KeysJson(const std::vector<Key>& keys, const std::vector<std::string>& channels, bool colour = false) {
  std::vector<std::string> parts;
  for (const Key& key : keys) parts.push_back(KeyJson(key, channels, colour));
  return fmt::format("[{}]", fmt::join(parts, ", "));
}

// The names under which a key's values are written, in the order of Key::values. The endings x and
// y catch the single-axis kinds such as translatex and sheary; what remains is translate, scale
// and shear, with two values each.
std::vector<std::string> Channels(const std::string& kind) {
  if (kind == "rotate" || kind.ends_with('x') || kind.ends_with('y')) return {"value"};
  return {"x", "y"};
}

// Written as the editor writes: 4.2 spells the inheritance `inherit`, 4.1 `transform`.
std::string SkeletonJson(const std::string& extra = "") {
  std::vector<std::string> bones, lines;
  for (const Bone& bone : kBones) {
    const Setup& s = bone.setup;
    std::string json = fmt::format(
        R"({{"name": "{}", "x": {}, "y": {}, "rotation": {}, "scaleX": {}, "scaleY": {}, "shearX": {}, "shearY": {})",
        bone.name, s.x, s.y, s.rotation, s.scaleX, s.scaleY, s.shearX, s.shearY);
    if (!bone.parent.empty()) json += fmt::format(R"(, "parent": "{}")", bone.parent);
    // Plain inheritance is left unwritten, so the root, hip, normal and toe also check what the
    // reader assumes without the field.
    if (bone.inherit != "normal") {
      json += fmt::format(R"(, "{}": "{}")", bone.olderSpelling ? "transform" : "inherit", bone.inherit);
    }
    bones.push_back(json + "}");
  }
  // Gathers the lines of a bone under one name, since a JSON object should hold each name once:
  // the hip has three lines, which become three entries of a single object.
  std::map<std::string, std::vector<std::string>> byBone;
  for (const Line& line : kLines) {
    byBone[line.bone].push_back(fmt::format(R"("{}": {})", line.kind, KeysJson(line.keys, Channels(line.kind))));
  }
  for (const auto& [bone, kinds] : byBone)
    lines.push_back(fmt::format(R"("{}": {{{}}})", bone, fmt::join(kinds, ", ")));
  // Doubled braces stand for single ones in a format string. The extra animations follow "move"
  // directly, so a non-empty `extra` must begin with a comma. The wing's sequence counts 3 frames
  // from 1 with two digits, which gives the regions wing01 to wing03, and its setup index 1 means
  // wing02. The slot order is relied on too: skin is slot 0 and wing is slot 1.
  return fmt::format(R"({{
    "skeleton": {{"spine": "4.2.11"}},
    "bones": [{}],
    "slots": [{{"name": "skin", "bone": "toe", "attachment": "dot"}},
              {{"name": "wing", "bone": "normal", "attachment": "wing"}}],
    "skins": [{{"name": "default", "attachments": {{
      "skin": {{"dot": {{"width": 2, "height": 2}}}},
      "wing": {{"wing": {{"width": 4, "height": 4, "sequence": {{"count": 3, "start": 1, "digits": 2, "setup": 1}}}}}}}}}}],
    "animations": {{
      "move": {{"bones": {{{}}},
                "slots": {{"skin": {{"rgba": {}}}, "wing": {{"alpha": {}}}}}}}{}
    }}
  }})",
                     fmt::join(bones, ", "), fmt::join(lines, ", "), KeysJson(kColourKeys, {}, true),
                     KeysJson(kAlphaKeys, {"value"}), extra);
}

// Frame n of the wing starts at pixel 8 * (n + 1) of the page, so the sequence test can tell from
// a vertex which frame was drawn. The page size has to match the bitmap that Files encodes.
constexpr std::string_view kAtlas = R"(
page.png
size: 64,64
dot
  bounds: 0,0,8,8
wing01
  bounds: 8,0,8,8
wing02
  bounds: 16,0,8,8
wing03
  bounds: 24,0,8,8
)";

// Stands in for a folder on disk. Only the JSON differs between tests; a name outside these three
// fails as a missing file would.
Result<std::string> Files(const std::string& name, const std::string& json) {
  if (name == "toy.json") return json;
  if (name == "toy.atlas") return std::string(kAtlas);
  if (name == "page.png") return EncodePng(Bitmap(64, 64, kWhite));
  return Failure{"no such file"};
}

SkeletonRef Load(const std::string& json) {
  return *ReadSkeleton("toy", [&](const std::string& name) { return Files(name, json); });
}

// ---- The plain working-out ----

// A key's value, by straight lines through the key, the Bézier's points at a tenth, two tenths ... nine tenths of
// its parameter, and the next key.
std::optional<double> ValueAt(const std::vector<Key>& keys, size_t channel, double time) {
  // No value before the first key, which lets Animated leave the setup pose alone: the hip's
  // translation, for example, begins at 0.2.
  if (keys.empty() || time < keys[0].time) return std::nullopt;
  // Ends at the last key that is not later than `time`. A key counts from its very moment, so at
  // 0.8 the hip's rotation reads that key's 60.
  size_t k = 0;
  while (k + 1 < keys.size() && keys[k + 1].time <= time) ++k;
  const Key& key = keys[k];
  // The last key holds its value from then on, and a stepped one holds it up to the next key.
  if (k + 1 == keys.size() || key.curve == "stepped") return key.values[channel];
  const Key& next = keys[k + 1];
  std::vector<std::pair<double, double>> points = {{key.time, key.values[channel]}};
  if (key.curve == "bezier") {
    // Four controls belong to each channel. For channel 1 of the hip's scale, c starts at index 4
    // and reads 0.1, 1, 0.3, 2: time and value of the first control point, then of the second.
    const double* c = &key.controls[channel * 4];
    for (int i = 1; i <= 9; ++i) {
      const double t = i / 10.0, u = 1 - t;
      // The weights of a cubic Bézier, which add up to 1. Halfway along the first alpha key they
      // are 0.125, 0.375, 0.375, 0.125, so the time is 0.15 + 0.225 + 0.125 = 0.5 and the value
      // 0.45 - 0.075 + 0.125 = 0.5.
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      points.emplace_back(w0 * key.time + w1 * c[0] + w2 * c[2] + w3 * next.time,
                          w0 * key.values[channel] + w1 * c[1] + w2 * c[3] + w3 * next.values[channel]);
    }
  }
  points.emplace_back(next.time, next.values[channel]);
  for (size_t i = 1; i < points.size(); ++i) {
    const auto [t0, v0] = points[i - 1];
    const auto [t1, v1] = points[i];
    // The first piece that ends at or after `time` is the one to read. Two points at the same time
    // would divide by zero, so the earlier value is taken. Between the hip's rotation keys 60 at
    // 0.8 and 90 at 1.2, time 1.0 gives 60 + 30 * 0.2 / 0.4 = 75.
    if (t1 >= time) return t1 > t0 ? v0 + (v1 - v0) * (time - t0) / (t1 - t0) : v0;
  }
  // With ordered keys the loop has already returned, because the last point is the next key and
  // that lies after `time`.
  return points.back().second;
}

// Columns (a, c) and (b, d): where the bone's x and y axes point; (x, y): its origin.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;
};

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Applies q first and p second, so a parent goes on the left. The origin of q is carried along the
// axes of p and then moved by p's origin; swapping the arguments gives another result.
Matrix Times(const Matrix& p, const Matrix& q) {
  return {p.a * q.a + p.b * q.c, p.a * q.b + p.b * q.d,       p.c * q.a + p.d * q.c,
          p.c * q.b + p.d * q.d, p.a * q.x + p.b * q.y + p.x, p.c * q.x + p.d * q.y + p.y};
}

Matrix Turn(double radians) { return {std::cos(radians), -std::sin(radians), std::sin(radians), std::cos(radians)}; }

// Each axis has its own angle and length: x points along rotation + shearX, y along rotation + 90
// + shearY. For the bone "normal" at setup that is 15 and 98 degrees. A negative scale turns its
// axis round, which is how a bone mirrors.
Matrix Local(const Setup& s) {
  return {std::cos(Radians(s.rotation + s.shearX)) * s.scaleX,
          std::cos(Radians(s.rotation + 90 + s.shearY)) * s.scaleY,
          std::sin(Radians(s.rotation + s.shearX)) * s.scaleX,
          std::sin(Radians(s.rotation + 90 + s.shearY)) * s.scaleY,
          s.x,
          s.y};
}

// Lays the timelines over the setup pose. Scales multiply and everything else adds: at 0.8 the
// hip's rotation is 30 + 60 = 90, and its scaleX is -1.5 * 0.65 = -0.975, as 0.65 lies halfway
// between the keys 0.8 and 0.5.
Setup Animated(const Bone& bone, double time) {
  Setup s = bone.setup;
  for (const Line& line : kLines) {
    if (line.bone != bone.name) continue;
    const auto at = [&](size_t channel) { return ValueAt(line.keys, channel, time); };
    // A timeline that has not begun must change nothing, hence 0 for a sum here and 1 for a
    // product below.
    const auto add = [&](double& field, size_t channel) { field += at(channel).value_or(0); };
    const auto times = [&](double& field, size_t channel) { field *= at(channel).value_or(1); };
    if (line.kind == "rotate") add(s.rotation, 0);
    if (line.kind == "translate") add(s.x, 0), add(s.y, 1);
    if (line.kind == "translatex") add(s.x, 0);
    if (line.kind == "translatey") add(s.y, 0);
    if (line.kind == "shear") add(s.shearX, 0), add(s.shearY, 1);
    if (line.kind == "shearx") add(s.shearX, 0);
    if (line.kind == "sheary") add(s.shearY, 0);
    if (line.kind == "scale") times(s.scaleX, 0), times(s.scaleY, 1);
    if (line.kind == "scalex") times(s.scaleX, 0);
    if (line.kind == "scaley") times(s.scaleY, 0);
  }
  return s;
}

// What each mode keeps of the parent `p`, as it reads in words.
Matrix World(const Matrix& p, const Bone& bone, const Setup& s) {
  const std::string& mode = bone.inherit;
  Matrix world;
  // The one mode that takes the parent's matrix whole, origin included. The others work out just
  // the axes and get their origin at the end.
  if (mode == "normal") return Times(p, Local(s));
  if (mode == "onlyTranslation") world = Local(s);
  if (mode == "noRotationOrReflection") {
    // The parent's stretch along its x axis and across it, turned neither way and unmirrored.
    const double angle = std::atan2(p.c, p.a), along = std::hypot(p.a, p.c);
    // The determinant is the area that the two axes span; divided by the length of one, it gives
    // the width across it. With axes (2, 0) and (1, 3) that is 6 / 2 = 3, so the parent's skew is
    // lost, and the absolute value loses its mirroring. The parent's x axis must not have zero
    // length.
    const double across = std::abs(p.a * p.d - p.b * p.c) / along;
    // Read from the right: the local pose is turned so that the parent's x axis lies level,
    // stretched, and turned back. The two turns cancel, which leaves the stretch in its direction
    // without any rotation.
    world = Times(Times(Times(Turn(angle), Matrix{along, 0, 0, across}), Turn(-angle)), Local(s));
  }
  if (mode == "noScale" || mode == "noScaleOrReflection") {
    // The direction in which the bone's rotation points once the parent has carried it. Only the
    // angle is used, so the parent's scale drops out of the length but still bends the direction.
    const double hx = p.a * std::cos(Radians(s.rotation)) + p.b * std::sin(Radians(s.rotation));
    const double hy = p.c * std::cos(Radians(s.rotation)) + p.d * std::sin(Radians(s.rotation));
    const double heading = std::atan2(hy, hx);
    // A negative determinant means that the parent mirrors. At setup the hip does, through its
    // scaleX of -1.5; at 1.6 its key of -1 makes that 1.5, so both cases come up within one
    // animation.
    const bool mirrored = mode == "noScale" && p.a * p.d - p.b * p.c < 0;
    Matrix frame = Turn(heading);
    if (mirrored) frame.b = -frame.b, frame.d = -frame.d;
    Setup unturned = s;
    // The heading already contains the rotation, so leaving it in would turn the bone twice. The
    // bone's own scale and shear still apply.
    unturned.rotation = 0;
    world = Times(frame, Local(unturned));
  }
  // Whatever a mode drops from the axes, the bone still sits where the full parent matrix puts it.
  world.x = p.a * s.x + p.b * s.y + p.x;
  world.y = p.c * s.x + p.d * s.y + p.y;
  return world;
}

std::map<std::string, Matrix> Expected(double time) {
  std::map<std::string, Matrix> worlds;
  for (const Bone& bone : kBones) {
    const Setup s = Animated(bone, time);
    // The parent's entry must already be filled: operator[] on a missing name would silently
    // supply an identity matrix.
    worlds[bone.name] = bone.parent.empty() ? Local(s) : World(worlds[bone.parent], bone, s);
  }
  return worlds;
}

class PoseTest : public EngineTest {
 protected:
  // `time` has to lie within a single pass, since the tables know nothing of looping. `when` only
  // labels the failures.
  void ExpectPoseAt(double time, const std::string& when) {
    const Pose pose = view.CurrentPose();
    const auto transforms = pose.BoneTransforms(*view.data());
    const auto expected = Expected(time);
    for (size_t i = 0; i < kBones.size(); ++i) {
      const Matrix& e = expected.at(kBones[i].name);
      const Affine& got = transforms[i];
      const std::string where = fmt::format("{} at {} ({})", kBones[i].name, time, when);
      // The engine's x axis is the first column, (a, c), and its y axis the second, (b, d), which
      // is why c is compared before b.
      EXPECT_NEAR(got.x.x, e.a, kTerms) << where;
      EXPECT_NEAR(got.x.y, e.c, kTerms) << where;
      EXPECT_NEAR(got.y.x, e.b, kTerms) << where;
      EXPECT_NEAR(got.y.y, e.d, kTerms) << where;
      EXPECT_NEAR(got.origin.x, e.x, kUnits) << where;
      EXPECT_NEAR(got.origin.y, e.y, kUnits) << where;
    }
    const Color colour = pose.slots[0].color;
    const float channels[] = {colour.r, colour.g, colour.b, colour.a};
    for (size_t channel = 0; channel < 4; ++channel) {
      // The key values are rounded before the interpolation, as the reader sees them; the Bézier
      // controls are written as plain numbers and stay as they are.
      std::vector<Key> bytes = kColourKeys;
      for (Key& key : bytes) std::ranges::transform(key.values, key.values.begin(), Byte);
      EXPECT_NEAR(channels[channel], ValueAt(bytes, channel, time).value(), kUnits) << "colour at " << time;
    }
    EXPECT_NEAR(pose.slots[1].color.a, ValueAt(kAlphaKeys, 0, time).value(), kUnits) << "alpha at " << time;
  }

  SkeletonView& view = SceneRoot().AddChild("Toy").Add<SkeletonView>(Load(SkeletonJson()));
};

TEST_F(PoseTest, EveryInheritanceAndTimelineKindPosesAsWorkedOutAtAnyTime) {
  // Some times fall exactly on keys, such as 0.8 and 1.2, where a step or a new curve begins.
  // Others lie between keys, and 0.05 comes before several lines have started.
  for (const double time :
       {0.0, 0.05, 0.23, 0.37, 0.5, 0.64, 0.7, 0.8, 0.91, 1.0, 1.1, 1.19, 1.2, 1.3, 1.33, 1.58, 1.6}) {
    view.Play("move").Seek(static_cast<float>(time));
    ExpectPoseAt(time, "sought");
  }
}

TEST_F(PoseTest, ALoopPosesTheSameInItsLaterPassesWhenSteppedFrameByFrame) {
  view.Loop("move");
  // Sixty frames a second for three passes and a half; each pose is at the clock's own time, with no slack ahead.
  for (int frame = 1; frame <= 336; ++frame) {
    RunFrames(1);
    // Every seventh frame is enough to land at varied points of the loop. Frame 96 is added
    // because it is 1.6 s, the very end of the first pass.
    if (frame % 7 != 0 && frame != 96) continue;
    // Rounded, so that a frame that falls on a key does not land a hair short of it.
    const double inPass = std::round(std::fmod(frame / 60.0, kDuration) * 1e9) / 1e9;
    // The end of a pass is the start of the next, so a remainder that rounds to the full 1.6 is
    // compared with time 0. The two differ: the hip's rotation line has 0 at the start and 10 at
    // the end.
    ExpectPoseAt(std::abs(inPass - kDuration) < 1e-9 ? 0 : inPass, fmt::format("frame {}", frame));
  }
}

TEST_F(PoseTest, AtTimeZeroASlotKeyedClearShowsNothing) {
  view.Play("move");
  RunFrames(0);
  EXPECT_EQ(view.CurrentPose().slots[1].color.a, 0);
  DrawList list;
  view.Draw(list, {});
  // One rectangle is two triangles, 6 vertices. The skin is opaque at time zero and accounts for
  // them, so the clear wing has added none.
  EXPECT_EQ(list.vertices().size(), 6u);
}

// The frame that each mode shows `steps` delays after its key, from the frames 0, 1, 2.
int FrameAfter(const std::string& mode, int steps) {
  // Going there and back over three frames repeats after four steps, because the end frames are
  // shown once each: 0, 1, 2, 1.
  const int up[] = {0, 1, 2, 1}, down[] = {2, 1, 0, 1};
  if (mode == "hold") return 1;
  if (mode == "once") return std::min(steps, 2);
  if (mode == "loop") return steps % 3;
  if (mode == "pingpong") return up[steps % 4];
  if (mode == "onceReverse") return std::max(2 - steps, 0);
  if (mode == "loopReverse") return 2 - steps % 3;
  // Left for pingpongReverse, but a misspelt mode would end up here as well.
  return down[steps % 4];
}

class SequenceTest : public EngineTest {};

TEST_F(SequenceTest, ARegionShowsTheFrameThatEachModeChoosesAndItsSetupFrameBeforeTheFirstKey) {
  const std::string kModes[] = {"hold", "once", "loop", "pingpong", "onceReverse", "loopReverse", "pingpongReverse"};
  // Each mode becomes an animation of its own, named after it, so that Play can take the mode's
  // name.
  std::string extra;
  for (const std::string& mode : kModes) {
    // A still key makes the animation long enough to show the later frames.
    extra += fmt::format(
        R"(, "{}": {{"bones": {{"root": {{"rotate": [{{"time": 2}}]}}}}, "attachments": {{"default": {{"wing": {{"wing": {{"sequence": [
      {{"time": 0.2, "mode": "{}", "index": 1, "delay": 0.1}}]}}}}}}}}}})",
        mode, mode);
  }
  auto& view = SceneRoot().AddChild("Toy").Add<SkeletonView>(Load(SkeletonJson(extra)));
  EXPECT_FALSE(Logged("plays without"));
  for (const std::string& mode : kModes) {
    for (const double time : {0.0, 0.15, 0.2, 0.3, 0.45, 0.6, 0.7, 0.95, 1.3}) {
      view.Play(mode).Seek(static_cast<float>(time));
      DrawList list;
      view.Draw(list, {});
      // Two rectangles, drawn in slot order: the skin has vertices 0 to 5 and the wing 6 to 11.
      // The loop below reads from 6 on this account, so another count must stop the test.
      ASSERT_EQ(list.vertices().size(), 12u);
      float left = 1;
      for (size_t i = 6; i < 12; ++i) left = std::min(left, list.vertices()[i].u);
      // The key itself holds index 1, hence the added 1. The tiny addend matters at 0.3, where
      // (0.3 - 0.2) / 0.1 comes out just below 1. At 0.45 two delays have passed, so the step is 3
      // and pingpong shows frame 1.
      const int frame = time < 0.2 ? 1 : FrameAfter(mode, 1 + static_cast<int>(std::floor((time - 0.2) / 0.1 + 1e-9)));
      // Texture coordinates run from 0 to 1 across 64 pixels. Frame 1 should start at pixel 16,
      // the left edge of wing02.
      EXPECT_NEAR(left * 64, 8 * (frame + 1), 1e-3) << mode << " at " << time;
    }
  }
}

class WarningTest : public EngineTest {};

TEST_F(WarningTest, OneWarningNamesExactlyWhatPlaysWithout) {
  // Holds constraints, a clipping shape and a mesh beside one plain picture, and an animation that
  // keys several of them. The noScale bone is there to show that it earns no mention.
  const std::string json = R"({
    "skeleton": {"spine": "4.2.40"},
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "inherit": "noScale"}],
    "slots": [{"name": "body", "bone": "root", "attachment": "dot"}, {"name": "cut", "bone": "root"},
              {"name": "cloth", "bone": "arm", "attachment": "cloth"}],
    "ik": [{"name": "reach", "bones": ["arm"], "target": "root"}],
    "physics": [{"name": "sway", "bone": "arm", "inertia": 0.5}],
    "skins": [{"name": "default", "attachments": {
      "body": {"dot": {"width": 10, "height": 10}},
      "cut": {"mask": {"type": "clipping", "end": "cloth", "vertices": [0, 0, 1, 0, 1, 1]}},
      "cloth": {"cloth": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
                          "vertices": [0, 0, 1, 0, 1, 1], "hull": 3}}}}],
    "animations": {"sway": {"physics": {"sway": {"wind": [{"value": 2}]}},
                            "ik": {"reach": [{"mix": 0.5}]},
                            "attachments": {"default": {"cloth": {"cloth": {"deform": [{"time": 0}]}}}}}}
  })";
  const SkeletonRef skeleton = Load(json);
  ASSERT_TRUE(skeleton);
  auto& view = SceneRoot().AddChild("Toy").Add<SkeletonView>(skeleton);
  DrawList list;
  view.Draw(list, {});
  // Only the body's rectangle is drawn; the mesh contributes nothing.
  EXPECT_EQ(list.vertices().size(), 6u);
  std::vector<std::string> warnings;
  std::ranges::copy_if(log, std::back_inserter(warnings), [](const auto& line) { return Contains(line, "without"); });
  ASSERT_EQ(warnings.size(), 1u);
  // The whole ending is compared, so both the names and their order are fixed. The wind, mix and
  // deform timelines add no further names.
  EXPECT_TRUE(warnings[0].ends_with("toy plays without: IK constraints, clipping, meshes, physics constraints"))
      << warnings[0];
}

class ExportBundleTest : public EngineTest {
 protected:
  // What an export folder holds: two skeletons that share one atlas.
  Result<Bundle> Zipped(const std::string& folder, bool withAtlas = true) {
    // The folder is put straight before each name, so it must be empty or end in a slash. Every
    // call writes the same zip again.
    std::vector<ZipItem> items = {{folder + "toy-ess.json", SkeletonJson()}, {folder + "toy-pro.json", SkeletonJson()}};
    if (withAtlas) items.push_back({folder + "toy.atlas", std::string(kAtlas)});
    // A decoy: it has the dot but none of the wing's frames, so it cannot serve these skeletons
    // even when it is the only atlas left.
    items.push_back({folder + "other.atlas", "page.png\nsize: 64,64\ndot\n  bounds: 0,0,8,8\n"});
    items.push_back({folder + "page.png", EncodePng(Bitmap(64, 64, kWhite))});
    if (!WriteZip(data / "export.zip", items)) return Failure{"cannot write"};
    return Bundle::Open(data / "export.zip");
  }
};

TEST_F(ExportBundleTest, SkeletonsFindTheAtlasThatHoldsTheirPictures) {
  for (const std::string folder : {"", "dragon/"}) {
    const auto bundle = Zipped(folder);
    ASSERT_TRUE(bundle);
    // Neither name matches toy.atlas, so the atlas has to be found by what it contains.
    for (const char* name : {"toy-ess", "toy-pro"}) {
      const SkeletonRef skeleton = LoadSkeleton(*bundle, folder + name);
      ASSERT_TRUE(skeleton) << folder << name;
      EXPECT_EQ(skeleton->bones.size(), kBones.size());
    }
  }
  EXPECT_FALSE(LoadSkeleton(*Zipped("", false), "toy-ess"));
  EXPECT_TRUE(Logged("no atlas holds all of its pictures"));
}

TEST_F(ExportBundleTest, AFileShowsOneReadingWhileItIsHeldAndUnchanged) {
  // Called for the file it leaves behind; the opened bundle is discarded at once.
  ASSERT_TRUE(Zipped(""));
  const fs::path file = data / "export.zip";
  const auto first = LoadSkeleton(file, "toy-ess");
  // The result may have failed or may hold a null skeleton, so both are tested before it is used
  // below.
  ASSERT_TRUE(first && *first);
  EXPECT_EQ(*LoadSkeleton(file, "toy-ess"), *first);
  // Both JSON files have the same text, so the inequality shows that the pointers are compared and
  // not the contents.
  EXPECT_NE(*LoadSkeleton(file, "toy-pro"), *first);

  // Written anew, as a second download of a level does: its skeleton is read again.
  ASSERT_TRUE(Zipped(""));
  // Watches the new reading without keeping it alive. The inner scope ends with both of its strong
  // holders gone, so only a reference kept elsewhere could stop it from expiring.
  std::weak_ptr<const SkeletonData> dropped;
  {
    const auto read = LoadSkeleton(file, "toy-ess");
    ASSERT_TRUE(read);
    const SkeletonRef again = *read;
    ASSERT_TRUE(again);
    // `first` still holds the old reading, so its address cannot have been reused and a different
    // pointer does mean a new reading.
    EXPECT_NE(again, *first);
    EXPECT_EQ(again->bones.size(), kBones.size());
    dropped = again;
  }
  EXPECT_TRUE(dropped.expired()) << "nobody holds it, so nor may the engine";
  EXPECT_FALSE(LoadSkeleton(data / "missing.zip", "toy-ess"));
}

}  // namespace
}  // namespace tumbo
