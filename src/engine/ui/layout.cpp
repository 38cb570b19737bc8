#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/graphics/graphic.h"
#include "engine/scene/engine.h"

namespace tumbo {
namespace {

int Depth(const Node& node) { return node.parent() ? Depth(*node.parent()) + 1 : 0; }

class LayoutService : public Service {
 public:
  std::vector<Handle<SizeFitter>> fitters;
  std::vector<Handle<Layout>> layouts;

  void Tick(Phase phase) override {
    if (phase == Phase::Layout) Run(SceneRoot());
  }

  // Sizes travel up the tree, then places travel down.
  void Run(const Node& top) {
    for (SizeFitter* fitter : Due(fitters, top, -1)) fitter->Fit();
    for (Layout* layout : Due(layouts, top, 1)) layout->ArrangeIfChanged();
  }

 private:
  template <class T>
  static std::vector<T*> Due(std::vector<Handle<T>>& all, const Node& top, int direction) {
    std::erase_if(all, [](const auto& handle) { return !handle; });
    std::vector<T*> due;
    for (const auto& handle : all) {
      if (handle->isLive() && handle->node().IsWithin(top)) due.push_back(handle.get());
    }
    std::ranges::sort(due, {}, [&](const T* each) { return direction * Depth(each->node()); });
    return due;
  }
};

Vec2 Extent(const std::vector<Rect>& boxes) {
  Vec2 extent;
  for (const Rect& box : boxes) extent = glm::max(extent, Vec2{box.max().x, -box.min.y});
  return extent;
}

Vec2 Total(const Insets& padding) { return {padding.left + padding.right, padding.bottom + padding.top}; }

Vec2 Largest(const std::vector<Node*>& nodes) {
  Vec2 largest;
  for (const Node* node : nodes) largest = glm::max(largest, node->rect().size);
  return largest;
}

}  // namespace

void Layout::OnCreate() { Get<LayoutService>().layouts.push_back(*this); }

std::vector<Node*> Layout::ActiveChildren() const {
  std::vector<Node*> children;
  for (const auto& child : node().children()) {
    if (child->active() && !child->isDoomed()) children.push_back(child.get());
  }
  return children;
}

Vec2 Layout::PreferredSize() const { return Extent(Pack(ActiveChildren())) + Total(padding); }

Layout::Seats Layout::Plan() const {
  const auto children = ActiveChildren();
  const auto boxes = Pack(children);
  const Vec2 extent = Extent(boxes);
  const Vec2 spare = node().rect().size - Total(padding) - extent;
  const Vec2 topLeft = node().rect().min + Vec2{padding.left, padding.bottom + extent.y} + spare * align;
  Seats seats;
  for (size_t i = 0; i < boxes.size(); ++i)
    seats.emplace_back(children[i], Rect{topLeft + boxes[i].min, boxes[i].size});
  return seats;
}

void Layout::Arrange() {
  arranged = Plan();
  for (const auto& [child, seat] : arranged) {
    child->anchorMin = child->anchorMax = {0.5f, 0.5f};
    child->size = seat.size;
    child->position = seat.At(child->pivot) - node().rect().center();
  }
}

void Layout::ArrangeIfChanged() {
  if (Plan() != arranged) Arrange();
}

std::vector<Rect> Row::Pack(const std::vector<Node*>& children) const {
  const float height = Largest(children).y;
  std::vector<Rect> boxes;
  float x = 0;
  for (const Node* child : children) {
    const Vec2 size = child->rect().size;
    boxes.push_back({{x, (height - size.y) * align.y - height}, size});
    x += size.x + spacing.x;
  }
  return boxes;
}

std::vector<Rect> Column::Pack(const std::vector<Node*>& children) const {
  const float width = Largest(children).x;
  std::vector<Rect> boxes;
  float y = 0;
  for (const Node* child : children) {
    const Vec2 size = child->rect().size;
    boxes.push_back({{(width - size.x) * align.x, y - size.y}, size});
    y -= size.y + spacing.y;
  }
  return boxes;
}

std::vector<Rect> Grid::Pack(const std::vector<Node*>& children) const {
  constexpr float kRoundingSlack = 0.01f;
  const int count = static_cast<int>(children.size());
  const Vec2 pitch = cell + spacing;
  const float room = node().rect().size.x - Total(padding).x + spacing.x + kRoundingSlack;
  const int fitting = static_cast<int>(room / std::max(pitch.x, 1.f));
  const int across = std::max(1, columns > 0 ? columns : rows > 0 ? (count + rows - 1) / rows : fitting);
  std::vector<Rect> boxes;
  for (int i = 0; i < count; ++i) boxes.push_back({Vec2(i % across, -(i / across)) * pitch - Vec2{0, cell.y}, cell});
  return boxes;
}

void SizeFitter::OnCreate() { Get<LayoutService>().fitters.push_back(*this); }

void SizeFitter::Fit() {
  const auto preferred = [this] {
    if (const auto* layout = node().Get<Layout>()) return layout->PreferredSize();
    const auto* graphic = node().Get<Graphic>();
    return graphic ? graphic->PreferredSize() : node().rect().size;
  };
  // The width goes first, since the height of wrapped text follows from it.
  if (width) node().SetRectSize({preferred().x, node().rect().size.y});
  if (height) node().SetRectSize({node().rect().size.x, preferred().y});
}

void LayOutNow(Node& node) { Get<LayoutService>().Run(node); }

}  // namespace tumbo
