/*
 * Keeps created skeleton views moving and turns their poses into textured quads. A view registers
 * with the Skeletons service when it is created, and the service advances it in its own phase.
 * Drawing samples the current pose, places each shown slot's picture by its bone and hands the
 * quads to the draw list. Bounds can run the same walk over the setup pose, so both follow the
 * same rules for skins and visibility.
 */
#include "engine/skeleton/skeleton_view.h"

#include "engine/scene/clock.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

class Skeletons : public Service {
 public:
  // A view that is gone leaves a null handle, which the next Tick erases, so views need not sign
  // off.
  std::vector<Handle<SkeletonView>> views;

  void Tick(Phase phase) override {
    if (phase != Phase::Skeletons) return;
    std::erase(views, nullptr);
    const float seconds = DeltaTime();
    // By index and count: a listener may add more views, which wait for the next frame.
    for (size_t i = 0, count = views.size(); i < count; ++i) {
      if (views[i] && views[i]->isLive()) views[i]->Advance(seconds);
    }
  }
};

const SkeletonData::Region* FindRegion(const SkeletonData::Skin* skin, int slot, std::string_view attachment) {
  if (!skin) return nullptr;
  const auto found = skin->regions[slot].find(attachment);
  return found == skin->regions[slot].end() ? nullptr : &found->second;
}

}  // namespace

void SkeletonView::OnCreate() { Get<Skeletons>().views.emplace_back(*this); }

void SkeletonView::SetSkin(const NameOrIndex& skin) {
  const SkeletonData::Skin* found = data() ? skin.In(data()->skins) : nullptr;
  if (data() && !found) LogError("skeleton {} has no skin {}", data()->name, skin.name);
  // An unknown name is kept as well: VisitRegions then finds no chosen skin and takes everything
  // from "default".
  skinName = found ? found->name : skin.name;
}

void SkeletonView::VisitRegions(const Pose& pose, const RegionVisitor& visit) const {
  const SkeletonData& skeleton = *data();
  const auto* chosen = NameOrIndex(skinName).In(skeleton.skins);
  const auto* fallback = NameOrIndex("default").In(skeleton.skins);
  pose.BoneTransforms(skeleton, transforms);
  const std::vector<Affine>& bones = transforms;
  for (const int slot : pose.drawOrder) {
    const Pose::Slot& shown = pose.slots[slot];
    const auto* skin = chosen;
    const auto* region = FindRegion(skin, slot, shown.attachment);
    if (!region) region = FindRegion(skin = fallback, slot, shown.attachment);
    if (!region || shown.color.a <= 0) continue;
    // A sequence frame counts for the skin it was keyed in. When the picture came from the other
    // skin, the region's own picture is shown instead.
    const bool keyed = shown.sequenceSkin >= 0 && &skeleton.skins[shown.sequenceSkin] == skin;
    const SkeletonData::Picture& picture = keyed ? region->Frame(shown.sequenceFrame) : *region;
    std::array<Corner, 4> corners = picture.corners;
    for (Corner& corner : corners) {
      corner.position = bones[skeleton.slots[slot].bone] * corner.position;
      corner.color = corner.color * shown.color;
    }
    visit(picture.texture, corners, skeleton.slots[slot].blend);
  }
}

void SkeletonView::Draw(DrawList& list, const Rect&) const {
  if (!data()) return;
  CurrentPose(drawn);
  VisitRegions(drawn, [&](const auto&... quad) { list.Quad(quad...); });
}

Rect SkeletonView::Bounds() const {
  if (!data()) return {};
  if (data()->bounds.size.x > 0 && data()->bounds.size.y > 0) return data()->bounds;
  // An export may leave the bounds out.
  std::optional<Vec2> low, high;
  VisitRegions(Pose::Setup(*data()), [&](const TextureRef&, const std::array<Corner, 4>& corners, Blend) {
    for (const Corner& corner : corners) {
      // The first corner meets itself through value_or, so the box starts at a real point and not
      // at zero. With nothing visible both stay empty, and so does the result.
      low = glm::min(low.value_or(corner.position), corner.position);
      high = glm::max(high.value_or(corner.position), corner.position);
    }
  });
  return low ? Rect{*low, *high - *low} : Rect{};
}

void SkeletonView::FitToBounds() {
  const Rect bounds = Bounds();
  if (bounds.size.x <= 0 || bounds.size.y <= 0) return;
  const Vec2 origin = node().localPosition();
  node().SetRectSize(bounds.size);
  // The pivot is the share of the box at which the skeleton's origin lies: a box from (-50, -20)
  // of size (200, 100) gives (0.25, 0.2). The local position is saved before size and pivot change
  // and put back last.
  node().pivot = -bounds.min / bounds.size;
  node().SetLocalPosition(origin);
}

std::optional<Vec2> SkeletonView::BonePosition(const NameOrIndex& bone) const {
  const SkeletonData::Bone* found = data() ? bone.In(data()->bones) : nullptr;
  if (!found) return std::nullopt;
  return CurrentPose().BoneTransforms(*data())[found - data()->bones.data()].origin;
}

}  // namespace tumbo
