/*
 * Builds a skeleton's pose in steps: the setup pose first, then animations written over it, then
 * perhaps a blend with an earlier pose, and at the end a transform for each bone. Bones and slots
 * are matched by index throughout, so the poses and the data used together must belong to the same
 * skeleton.
 */
#include "engine/skeleton/pose.h"

#include <cmath>
#include <tuple>

namespace tumbo {
namespace {

using Inherit = SkeletonData::Inherit;

// Shorter axes than this have no direction to speak of.
constexpr float kShortestAxis = 1e-2f, kShortestHeading = 1e-5f;

Vec2 Heading(float radians) { return {std::cos(radians), std::sin(radians)}; }
Vec2 Across(Vec2 axis) { return {-axis.y, axis.x}; }

// The parent always carries the bone's origin; how much of its turn, stretch and mirror the bone takes depends on
// `inherit`.
Affine InParent(const Affine& parent, BonePlacement bone, Inherit inherit) {
  Affine own;
  switch (inherit) {
    case Inherit::Normal:
      return parent * bone.ToAffine();
    case Inherit::OnlyTranslation:
      own = bone.ToAffine();
      break;
    case Inherit::NoRotationOrReflection: {
      // The parent's stretch along its x axis and across it, without the turn or a mirror.
      const float length = glm::length(parent.x);
      Affine stretch;
      float turn;
      if (length > kShortestAxis) {
        turn = std::atan2(parent.x.y, parent.x.x);
        // The second axis is set square to the first and as long as the parent's area divided by
        // its x axis. Taking the absolute determinant is what removes a mirror.
        stretch = {parent.x, Across(parent.x) * (std::abs(parent.Determinant()) / (length * length))};
      } else {
        // The x axis has all but collapsed, so the turn is worked out from the y axis instead.
        turn = glm::radians(90.f) - std::atan2(parent.y.y, parent.y.x);
        stretch = {{0, 0}, {-parent.y.x, parent.y.y}};
      }
      // Takes off in advance the turn that `stretch` still contains. Under an unstretched parent
      // turned by 90 degrees, a bone at 30 is set to -60 and comes out at 30 again.
      bone.rotation -= glm::degrees(turn);
      own = stretch * bone.ToAffine();
      break;
    }
    case Inherit::NoScale:
    case Inherit::NoScaleOrReflection: {
      // Where the parent turns the bone's heading, unstretched; a mirror stays only for NoScale.
      Vec2 heading = parent.Direction(Heading(glm::radians(bone.rotation)));
      // A heading that is all but zero stays as it is, since dividing by its length would blow it
      // up.
      if (const float length = glm::length(heading); length > kShortestHeading) heading /= length;
      const bool mirrored = inherit == Inherit::NoScale && parent.Determinant() < 0;
      // Under a parent that mirrors x, a bone at 0 degrees heads for (-1, 0). NoScale makes its
      // other axis (0, 1), still mirrored; NoScaleOrReflection makes it (0, -1), a plain half
      // turn.
      const Affine turned{heading, Across(heading) * (mirrored ? -1.f : 1.f)};
      // `heading` already contains the rotation, which would otherwise count twice. The bone's own
      // scale and shear still apply.
      bone.rotation = 0;
      own = turned * bone.ToAffine();
      break;
    }
  }
  // Replaces the origin that the products above produced, because the position follows the full
  // parent in these modes too.
  own.origin = parent * Vec2(bone.x, bone.y);
  return own;
}

}  // namespace

Pose Pose::Setup(const SkeletonData& data) {
  Pose pose;
  pose.SetUp(data);
  return pose;
}

void Pose::SetUp(const SkeletonData& data) {
  bones.clear();
  slots.clear();
  drawOrder.clear();
  for (const auto& bone : data.bones) bones.push_back(bone.setup);
  for (const auto& slot : data.slots) {
    // The size before the push is the new slot's index, so the order starts as 0, 1, 2 and so on.
    drawOrder.push_back(static_cast<int>(slots.size()));
    slots.push_back({slot.color, slot.attachment});
  }
}

void Pose::Apply(const SkeletonData& data, const SkeletonAnimation& animation, float time) {
  for (const auto& line : animation.bones) {
    const auto value = line.values.At(time);
    if (!value) continue;
    const float setup = data.bones[line.bone].setup.*line.field;
    // Counts from the setup value, not from what the pose holds, so a higher track replaces a
    // lower one instead of adding to it. A setup of 10 with a key of 5 gives 15, or 50 if the line
    // multiplies.
    bones[line.bone].*line.field = line.multiplies ? setup * *value : setup + *value;
  }
  for (const auto& line : animation.colors) {
    if (const auto value = line.values.At(time)) slots[line.slot].color.*line.channel = *value;
  }
  for (const auto& key : animation.attachments) {
    // Every key up to `time` is gone through and the last one listed wins. A key that names the
    // picture already shown leaves its sequence frame alone.
    if (key.time > time || slots[key.slot].attachment == key.attachment) continue;
    // Another picture starts at its own setup frame.
    slots[key.slot] = {slots[key.slot].color, key.attachment};
  }
  for (const auto& line : animation.sequences) {
    Slot& slot = slots[line.slot];
    // Must come after the attachment keys, as a sequence counts only while its own picture is in
    // the slot.
    if (slot.attachment != line.attachment) continue;
    if (const auto frame = line.At(time))
      std::tie(slot.sequenceSkin, slot.sequenceFrame) = std::pair(line.skin, *frame);
  }
  for (const auto& key : animation.drawOrders) {
    if (key.time <= time) drawOrder = key.slots;
  }
}

void Pose::FadeInOver(const Pose& earlier, float kept) {
  using Bone = BonePlacement;
  for (size_t i = 0; i < bones.size(); ++i) {
    Bone& bone = bones[i];
    const Bone& old = earlier.bones[i];
    for (const auto field : {&Bone::x, &Bone::y, &Bone::scaleX, &Bone::scaleY, &Bone::shearX, &Bone::shearY}) {
      bone.*field = glm::mix(old.*field, bone.*field, kept);
    }
    // Turns the short way round: from 350 to 10 degrees the difference of -340 becomes 20, so
    // halfway is 360 and not 180.
    bone.rotation = old.rotation + std::remainder(bone.rotation - old.rotation, 360.f) * kept;
  }
  for (size_t i = 0; i < slots.size(); ++i) slots[i].color = Mix(earlier.slots[i].color, slots[i].color, kept);
}

std::vector<Affine> Pose::BoneTransforms(const SkeletonData& data) const {
  std::vector<Affine> transforms;
  BoneTransforms(data, transforms);
  return transforms;
}

void Pose::BoneTransforms(const SkeletonData& data, std::vector<Affine>& transforms) const {
  transforms.clear();
  transforms.reserve(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const int parent = data.bones[i].parent;
    // Reads a transform pushed earlier in this same loop, so a parent must come before its
    // children in the data. A negative parent marks a root, whose `inherit` is not looked at.
    transforms.push_back(parent < 0 ? bones[i].ToAffine()
                                    : InParent(transforms[parent], bones[i], data.bones[i].inherit));
  }
}

}  // namespace tumbo
