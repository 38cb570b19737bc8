/*
 * Flattens the scene tree into lists of graphics, masks and cameras, then draws from them or finds
 * what lies under a point. Retake fills and sorts the lists; after that, drawing runs forward
 * through passes and items, and hit tests run backward through the same two. Each mask holds the
 * index of the one around it, and both uses follow those links outward.
 */
#include "engine/graphics/view.h"

#include <algorithm>
#include <ranges>
#include <typeinfo>

#include "engine/graphics/group.h"
#include "engine/graphics/still_layers.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

// Much cheaper than a dynamic_cast, for the classes that nothing derives from.
template <class T>
const T* Exactly(const Component& component) {
  return &typeid(component) == &typeid(T) ? static_cast<const T*>(&component) : nullptr;
}

}  // namespace

View::View() { Retake(); }

void View::Retake() {
  items.clear();
  masks.clear();
  passes.clear();
  Walk(SceneRoot(), {});
  // Sorted in place: a stable sort would take a buffer every frame.
  std::ranges::sort(items, {}, [](const Item& item) { return std::pair(item.order, item.sequence); });
  // Scenes have a few cameras at most.
  for (auto at = passes.begin(); at != passes.end(); ++at) {
    // An insertion sort: each camera moves in front of the first one with a greater depth, and
    // equal depths keep the order walked. Depths 0, 2, 1 become 0, 1, 2.
    std::rotate(std::ranges::upper_bound(passes.begin(), at, (*at)->depth, {}, &Camera::depth), at, at + 1);
  }
  // The null pass comes last, so overlay canvases are drawn over what the cameras see, and
  // passes.front() exists even without a camera.
  passes.push_back(nullptr);
}

// The context comes by value, so what a node changes in it reaches its descendants but not its
// siblings.
void View::Walk(const Node& node, Context context) {
  context.world = context.world * node.TransformIn(context.rect);
  context.rect = node.RectIn(context.rect);
  const Graphic* graphic = nullptr;
  const Mask* mask = nullptr;
  for (const auto& part : node.components()) {
    if (!part->isLive()) continue;
    if (const auto* canvas = Exactly<Canvas>(*part)) {
      context.order = canvas->sortingOrder;
      if (node.parent() == &SceneRoot()) context.overlay = !canvas->camera;
    } else if (const auto* group = Exactly<Group>(*part)) {
      context.alpha *= group->alpha;
      context.blocksPointer &= group->blocksPointer;
    } else if (const auto* camera = Exactly<Camera>(*part)) {
      passes.push_back(camera);
    } else if (Exactly<Mask>(*part)) {
      mask = Exactly<Mask>(*part);
    } else if (!graphic) {
      graphic = dynamic_cast<const Graphic*>(part.get());
    }
  }
  if (graphic) {
    Item& item = items.emplace_back(Item{context, graphic});
    item.order += graphic->sortingOrder;
    item.sequence = static_cast<int>(items.size());
    // Zero alpha makes DrawPass skip the item, while hit tests, which don't look at alpha, can
    // still find it.
    if (mask && !mask->showGraphic) item.alpha = 0;
  }
  if (mask) {
    // context.mask is still the outer mask here, which links the two. Only the children get the
    // new index: the node's own item was stored before, so its mask does not cut it.
    masks.push_back({context, graphic, mask->cornerRadius});
    context.mask = static_cast<int>(masks.size()) - 1;
  }
  for (const auto& child : node.children()) {
    if (child->active()) Walk(*child, context);
  }
}

bool View::Shows(const Item& item, const Camera* camera) const {
  return camera ? !item.overlay && camera->Sees(item.graphic->node().layer) : item.overlay;
}

void View::Draw(DrawList& list) const {
  for (const Camera* camera : passes) DrawPass(list, camera);
}

void View::DrawPass(DrawList& list, const Camera* camera) const {
  const Affine view = camera ? camera->View(list.size()) : Affine{};
  int mask = kNoMask;
  costly.clear();
  const auto drawCostly = [&] {
    if (!costly.empty()) Get<StillLayers>().Draw(list, costly);
    costly.clear();
  };
  for (const Item& item : items) {
    const float shade = item.graphic->shade;
    const Color tint = item.graphic->color * Color{shade, shade, shade, item.alpha};
    if (tint.a <= 0 || !Shows(item, camera) || item.world.Determinant() == 0) continue;
    const int revision = item.graphic->revision();
    // Gathered graphics go out before the mask changes and before a graphic of revision 0 is
    // drawn; later they would land under the wrong mask or on top of what should cover them.
    if (revision == 0 || item.mask != mask) drawCostly();
    ChangeMask(list, view, std::exchange(mask, item.mask), item.mask);
    if (revision != 0) {
      costly.push_back({item.graphic, revision, item.rect, view * item.world, tint});
      continue;
    }
    list.transform = view * item.world;
    list.tint = tint;
    item.graphic->Draw(list, item.rect);
  }
  drawCostly();
  // The next pass starts from kNoMask, so the masks still entered here have to be left.
  ChangeMask(list, view, mask, kNoMask);
}

// Crosses the mask with the higher index and recurses until both sides meet at a shared mask or at
// kNoMask, which is below every index. With masks 1 and 2 both inside 0, going from 1 to 2 leaves
// 1, finds 0 on both sides, then enters 2.
void View::ChangeMask(DrawList& list, const Affine& view, int from, int to) const {
  if (from == to) return;
  const auto cross = [&](const Item& mask, DrawList::Pass pass) {
    list.transform = view * mask.world;
    if (!mask.graphic)
      return pass == DrawList::Pass::EnterMask ? list.PushClip(mask.rect, mask.cornerRadius) : list.PopClip();
    list.pass = pass;
    list.tint = kWhite;
    mask.graphic->Draw(list, mask.rect);
    list.maskDepth += pass == DrawList::Pass::EnterMask ? 1 : -1;
    list.pass = DrawList::Pass::Paint;
  };
  // A mask is listed after the ones around it, so the later of two is never the outer one.
  if (from > to) {
    cross(masks[from], DrawList::Pass::LeaveMask);
    ChangeMask(list, view, masks[from].mask, to);
  } else {
    ChangeMask(list, view, from, masks[to].mask);
    cross(masks[to], DrawList::Pass::EnterMask);
  }
}

bool View::Covers(const Item& item, Vec2 worldPoint) const {
  const auto toLocal = item.world.Inverse();
  if (!toLocal) return false;
  const Vec2 local = *toLocal * worldPoint;
  const bool inside = item.graphic ? item.graphic->Hits(local, item.rect) : item.rect.Contains(local);
  // The recursion climbs the chain of masks, so a point outside any one of them misses the item.
  return inside && (item.mask == kNoMask || Covers(masks[item.mask], worldPoint));
}

std::vector<Node*> View::HitTargetsAt(Vec2 screenPoint) const {
  std::vector<Node*> hits;
  if (!Rect{{}, ScreenSize()}.Contains(screenPoint)) return hits;
  for (const Camera* camera : passes | std::views::reverse) {
    const Vec2 point = camera ? camera->ScreenToWorld(screenPoint) : screenPoint;
    for (const Item& item : items | std::views::reverse) {
      if (item.graphic->hitTarget && item.blocksPointer && Shows(item, camera) && Covers(item, point)) {
        hits.push_back(&item.graphic->node());
      }
    }
  }
  return hits;
}

Color View::Background() const { return passes.front() ? passes.front()->background : kBlack; }

const Camera* View::CameraOf(const Node& node) const {
  for (const Camera* camera : passes | std::views::reverse) {
    if (camera && camera->Sees(node.layer)) return camera;
  }
  return nullptr;
}

}  // namespace tumbo
