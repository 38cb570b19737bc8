#include "engine/skeleton/pose.h"

#include <cmath>

namespace tumbo {

Pose Pose::Setup(const SkeletonData& data) {
  Pose pose;
  for (const auto& bone : data.bones) pose.bones.push_back(bone.setup);
  for (const auto& slot : data.slots) {
    pose.drawOrder.push_back(static_cast<int>(pose.slots.size()));
    pose.slots.push_back({slot.color, slot.attachment});
  }
  return pose;
}

void Pose::Apply(const SkeletonData& data, const SkeletonAnimation& animation, float time) {
  for (const auto& line : animation.bones) {
    const auto value = line.values.At(time);
    if (!value) continue;
    const float setup = data.bones[line.bone].setup.*line.field;
    bones[line.bone].*line.field = line.multiplies ? setup * *value : setup + *value;
  }
  for (const auto& line : animation.colors) {
    if (const auto value = line.values.At(time)) slots[line.slot].color.*line.channel = *value;
  }
  for (const auto& key : animation.attachments) {
    if (key.time <= time) slots[key.slot].attachment = key.attachment;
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
    bone.rotation = old.rotation + std::remainder(bone.rotation - old.rotation, 360.f) * kept;
  }
  for (size_t i = 0; i < slots.size(); ++i) slots[i].color = Mix(earlier.slots[i].color, slots[i].color, kept);
}

std::vector<Affine> Pose::BoneTransforms(const SkeletonData& data) const {
  std::vector<Affine> transforms;
  transforms.reserve(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const int parent = data.bones[i].parent;
    transforms.push_back(parent < 0 ? bones[i].ToAffine() : transforms[parent] * bones[i].ToAffine());
  }
  return transforms;
}

}  // namespace tumbo
