// A skeleton on a node, with its origin at the node's pivot. It stands still while it is hidden or disabled.
//
//   auto& mascot = node.Add<SkeletonView>(LoadSkeleton(bundle, "action_SkeletonData"));
//   co_await mascot.Play("open");
//   mascot.Loop("idle");
#pragma once

#include "engine/graphics/graphic.h"
#include "engine/skeleton/animation_state.h"

namespace tumbo {

class SkeletonView : public Graphic, public AnimationState {
 public:
  explicit SkeletonView(SkeletonRef data = {}) { SetData(std::move(data)); }

  // Shows another skeleton, or none, and re-initialises.
  void SetData(SkeletonRef data) { Reset(std::move(data)); }
  // Back to the setup pose in the chosen skin, with nothing playing and no listeners.
  void Reinitialize() { SetData(data()); }

  // Shows at once and lasts through re-initialising; a name can be given before the skeleton is. What the skin lacks
  // comes from the skin "default".
  void SetSkin(const NameOrIndex& skin);
  const std::string& skin() const { return skinName; }

  // The box around the setup pose, in the node's space.
  Rect Bounds() const;
  // Makes that box the node's rectangle, and so its hit area. The skeleton stays where it is.
  void FitToBounds();
  // In the node's space; empty for a bone that it lacks.
  std::optional<Vec2> BonePosition(const NameOrIndex& bone) const;

  void Draw(DrawList& list, const Rect& rect) const override;
  Vec2 PreferredSize() const override { return Bounds().size; }

 protected:
  void OnCreate() override;

 private:
  using RegionVisitor = std::function<void(const TextureRef&, const std::array<Corner, 4>&, Blend)>;

  // What `pose` shows, from back to front, in the node's space.
  void VisitRegions(const Pose& pose, const RegionVisitor& visit) const;

  std::string skinName;
  // Kept from frame to frame for their room.
  mutable Pose drawn;
  mutable std::vector<Affine> transforms;
};

}  // namespace tumbo
