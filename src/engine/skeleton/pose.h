// How a skeleton stands at one moment.
#pragma once

#include "engine/skeleton/skeleton_data.h"

namespace tumbo {

struct Pose {
  struct Slot {
    Color color;
    std::string_view attachment;  // Into the skeleton's data; empty shows nothing.
    // The frame of a sequence that a key chose, in the skin that the key named; otherwise the setup frame shows.
    int sequenceSkin = -1, sequenceFrame = -1;
  };

  std::vector<BonePlacement> bones;
  std::vector<Slot> slots;
  std::vector<int> drawOrder;

  static Pose Setup(const SkeletonData& data);
  // The same in place, in the room that the pose already has.
  void SetUp(const SkeletonData& data);

  // Overwrites whatever `animation` has keyed by `time`.
  void Apply(const SkeletonData& data, const SkeletonAnimation& animation, float time);
  // Keeps the share `kept` of this pose and takes the rest from `earlier`. Attachments and order cannot blend, and
  // stay.
  void FadeInOver(const Pose& earlier, float kept);

  // From each bone's space to the skeleton's.
  std::vector<Affine> BoneTransforms(const SkeletonData& data) const;
  void BoneTransforms(const SkeletonData& data, std::vector<Affine>& transforms) const;
};

}  // namespace tumbo
